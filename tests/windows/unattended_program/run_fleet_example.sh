#!/usr/bin/env bash
# Runs the guide's fleet lines, as the guide for the field prints them, under Wine's cmd.exe:
# each machine runs the per-machine line for the share from a caller that sets its
# COMPUTERNAME and makes the release's folder current, as a deployment tool would; then the
# guide's summary line must write the CSV of exactly those machines, the ones not known to be
# safe first, and end with 1. Then the summary of a copy of the logs in a folder with odd
# names, among files that are no logs, an incomplete log, files that begin as logs and are of no
# known form, an empty one and a subfolder, is held to the same rules.
#
#   run_fleet_example.sh --harness WINE_PREFIX_SH --template DIR --prefix DIR --work DIR
#                        --guide GUIDE.txt --program EXE --crashing EXE --checker EXE
#                        --tool HWCONTROL.EXE --double WBEMPROX.DLL
#                        --machine NAME CODE PROGRAM REG WMI TOOL VERSION...
#
# PROGRAM, REG, WMI, TOOL and VERSION as for run_call_example.sh; each machine's run must end
# with CODE. The release's files are in C:\Kits\R&D kit; the share's folder is C:\share.
set -uo pipefail
here=$(dirname "$0")
# shellcheck source=../show_difference.sh
source "$here/../show_difference.sh"
# shellcheck source=../guide_blocks.sh
source "$here/../guide_blocks.sh"
# shellcheck source=machine.sh
source "$here/machine.sh"
# shellcheck source=../script_options.sh
source "$here/../script_options.sh"

u_utf8=$'\xc3\xbc' u_oem=$'\x81' u_ansi=$'\xfc'
odd_folder="R&D (100%) new! {u}"

if [ "${1:-}" = --in-prefix ]; then
  work=$2 share=$3 program=$4 crashing=$5 checker=$6 tool=$7
  shift 7
  windows_work=Z:${work//\//\\}
  kit=$WINEPREFIX/drive_c/Kits/R\&D\ kit
  mkdir -p "$kit" "$WINEPREFIX/drive_c/share" "$WINEPREFIX/dosdevices/unc/${share%%\\*}"
  ln -sfn ../../../drive_c/share "$WINEPREFIX/dosdevices/unc/${share%%\\*}/${share#*\\}"
  cp "$checker" "$kit/TvkDmaMemoryChecker.exe"
  number=0
  while [ $# -gt 0 ]; do
    name=$1 kind=$3 reg=$4 wmi=$5 with_tool=$6 version=$7
    shift 7
    number=$((number + 1))
    make_machine "$name" "$reg" "$wmi" "$version"
    cp "$(program_for "$kind" "$program" "$crashing" -)" "$kit/TvkDmaMemoryCheckerUnattended.exe"
    rm -f "$kit/hwcontrol.exe"
    if [ "$with_tool" = yes ]; then cp "$tool" "$kit/hwcontrol.exe"; fi
    # Each caller is named by its number: a name may hold what cmd /c would split at.
    { printf '@echo off\nset "COMPUTERNAME=%s"\ncd /d "C:\\Kits\\R&D kit"\n' "$name"
      cat "$work/machine-line"
      printf '>"%s\\status-%s" echo %%ERRORLEVEL%%\n' "$windows_work" "$number"
    } | sed 's/$/\r/' >"$work/machine-$number.cmd"
    wine 'C:\windows\system32\cmd.exe' /c "$windows_work\\machine-$number.cmd" </dev/null \
      >"$work/machine-$number.stdout" 2>"$work/machine-$number.stderr"
    echo "$name $(tr -d '\r ' <"$work/status-$number")" >>"$work/machine-statuses"
  done
  cp "$WINEPREFIX/drive_c/share/"* "$work/share/"

  make_machine ENGINEER - - winxp
  cp "$program" "$kit/TvkDmaMemoryCheckerUnattended.exe"
  { printf '@echo off\ncd /d "C:\\Kits\\R&D kit"\n'
    cat "$work/summary-line"
    printf '>"%s\\summary-status" echo %%ERRORLEVEL%%\n' "$windows_work"
  } | sed 's/$/\r/' >"$work/summary.cmd"
  wine 'C:\windows\system32\cmd.exe' /c "$windows_work\\summary.cmd" </dev/null \
    >"$work/summary.stdout" 2>"$work/summary.stderr"
  cp "$kit/fleet.csv" "$work/fleet.csv"

  # The logs again, under odd names in a folder with an odd name, among what is no log.
  odd=$WINEPREFIX/drive_c/work/${odd_folder//\{u\}/$u_utf8}
  mkdir -p "$odd/archive"
  while read -r name file; do cp "$work/share/$name.log" "$odd/${file//\{u\}/$u_utf8}"; done <"$work/odd-names"
  cp "$work/incomplete.log" "$odd/incomplete.log"
  printf 'notes\r\n' >"$odd/notes.txt"
  : >"$odd/empty.log"
  printf 'TvkDmaMemoryCheckerUnattended: exit code 0: nothing to do\r\n' >"$odd/retired script.log"
  cp "$work/too-large.log" "$odd/too large.log"
  cp "$work/incomplete.log" "$odd/archive/read too.log"
  printf '@"C:\\Kits\\R&D kit\\TvkDmaMemoryCheckerUnattended.exe" /summary "C:\\work\\%s" >"%s\\odd.stdout"\r\n' \
    "${odd_folder//%/%%}" "$windows_work" | sed "s/{u}/$u_oem/g" >"$work/odd.cmd"
  printf '@>"%s\\odd-status" echo %%ERRORLEVEL%%\r\n' "$windows_work" >>"$work/odd.cmd"
  wine 'C:\windows\system32\cmd.exe' /c "$windows_work\\odd.cmd" </dev/null 2>"$work/odd.stderr"
  exit 0
fi

option_values=(harness template prefix work guide program crashing checker tool double)
option_required=("${option_values[@]}")
machines=()
other_option() {
  [ "$1" = --machine ] || return 1
  machines+=("${@:2:7}")
  option_words=8
}
parse_options "$@"
if [ ${#machines[@]} -eq 0 ]; then option_error "no --machine"; fi

rm -rf "$work"
mkdir -p "$work/share"
# Taken from the guide at every run, so that the test runs what the guide says.
machine_start="For a fleet, one log per machine on a share"
summary_start="Later, on any Windows PC that reaches the share"
guide_block "$guide" "$machine_start" >"$work/machine-line"
guide_block "$guide" "$summary_start" >"$work/summary-line"
share=$(sed -n 's/^TvkDmaMemoryCheckerUnattended \/log "\\\\\([^"]*\)\\%COMPUTERNAME%\.log"$/\1/p' "$work/machine-line")
if [ "$(wc -l <"$work/machine-line")" -ne 1 ] || [ -z "$share" ]; then
  echo "$guide: the block after \"$machine_start\" is no one line that logs to \\\\server\\share\\%COMPUTERNAME%.log:"
  cat "$work/machine-line"
  exit 1
fi
if ! grep -qxF "TvkDmaMemoryCheckerUnattended /summary \"\\\\$share\" > fleet.csv" "$work/summary-line"; then
  echo "$guide: the block after \"$summary_start\" is not the summary of that share into fleet.csv:"
  cat "$work/summary-line"
  exit 1
fi

# The odd names of the logs' copies, and the files around them.
: >"$work/odd-names"
for ((i = 0; i < ${#machines[@]}; i += 7)); do
  printf '%s %s\n' "${machines[i]}" "{u} ${machines[i]} (100%!).log" >>"$work/odd-names"
done
header='TvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-12-24 08:00:00 UTC on CUT-OFF'
printf '%s\r\nTrevok TvkDma memory checker.\r\n---' "$header" >"$work/incomplete.log"
{ printf '%s\r\n' "$header"; head -c 70000 /dev/zero | tr '\0' 'x'; printf '\r\n'; } >"$work/too-large.log"

bash "$harness" run --template "$template" --prefix "$prefix" --version winxp --install "$double" \
  windows/system32/wbem/wbemprox.dll --cd work --host -- \
  bash "$0" --in-prefix "$work" "$share" "$program" "$crashing" "$checker" "$tool" "${machines[@]}" || exit 1

failed=0
: >"$work/expected-statuses"
for ((i = 0; i < ${#machines[@]}; i += 7)); do echo "${machines[i]} ${machines[i + 1]}" >>"$work/expected-statuses"; done
if differs "the machines' exit codes" "$work/expected-statuses" "$work/machine-statuses"; then failed=1; fi

csv_field() {
  local field=$1
  if [[ $field == *[,\;\"]* ]]; then printf '"%s"' "${field//\"/\"\"}"; else printf '%s' "$field"; fi
}
# expected_rows FILE: the rows for the machines' logs, named as FILE says (machine, file
# name), and for the incomplete log when FILE says so, sorted as the summary sorts them: the
# machines not known to be safe first, each group by name (ASCII letters in any case alike),
# then by file name.
expected_rows() {
  local name file code words time attention
  while read -r name file; do
    if [ "$name" = - ]; then
      # A row without a machine: "words|file".
      name="" code="" words=${file%%|*} time="" file=${file#*|}
    elif [ "$name" = CUT-OFF ]; then
      code="" words="incomplete log" time="2026-12-24 08:00:00"
    else
      code=$(awk -v n="$name" '$1 == n { print $2 }' "$work/expected-statuses")
      words=$(verdict_words "$code")
      time=$(head -n 1 "$work/share/$name.log" | sed -n 's/^.*: run of \(.*\) UTC on .*$/\1/p')
    fi
    case $code in 0 | 4 | 5) attention=1 ;; *) attention=0 ;; esac
    printf '%s\t%s\t%s\t%s,%s,%s,%s,%s\n' "$attention" "${name^^}" "$file" "$(csv_field "$name")" "$code" \
      "$(csv_field "$words")" "$time" "$(csv_field "$file")"
  done <"$1" | LC_ALL=C sort -t $'\t' -k1,1 -k2,2 -k3,3 | cut -f4
}
{ echo "machine,code,verdict,time of the run (UTC),log file"
  for ((i = 0; i < ${#machines[@]}; i += 7)); do echo "${machines[i]} ${machines[i]}.log"; done >"$work/share-names"
  expected_rows "$work/share-names"
} | sed 's/$/\r/' >"$work/expected-fleet.csv"
if differs "the guide's summary (fleet.csv)" "$work/expected-fleet.csv" "$work/fleet.csv"; then failed=1; fi
count=$((${#machines[@]} / 7))
printf 'TvkDmaMemoryCheckerUnattended: %s logs read, 0 other files skipped\r\n' "$count" >"$work/expected-summary.stderr"
if differs "the summary's standard error" "$work/expected-summary.stderr" "$work/summary.stderr"; then failed=1; fi
[ "$(tr -d '\r ' <"$work/summary-status")" = 1 ] || { echo "the summary's exit code: $(cat "$work/summary-status"), expected 1"; failed=1; }
: >"$work/empty"
if differs "the summary's standard output" "$work/empty" "$work/summary.stdout"; then failed=1; fi

{ echo "machine,code,verdict,time of the run (UTC),log file"
  { cat "$work/odd-names"; echo "CUT-OFF incomplete.log"; echo "CUT-OFF archive\\read too.log"
    echo "- empty log|empty.log"
    echo "- not a log of a known form: its first line is no header line of this program|retired script.log"
    echo "- not a log of a known form: larger than any log|too large.log"
  } | sed "s/{u}/$u_ansi/g" >"$work/odd-names-ansi"
  expected_rows "$work/odd-names-ansi"
} | sed 's/$/\r/' >"$work/expected-odd.csv"
if differs "the summary of \"$odd_folder\"" "$work/expected-odd.csv" "$work/odd.stdout"; then failed=1; fi
# Every file but notes.txt has a row, the subfolder's too.
printf 'TvkDmaMemoryCheckerUnattended: %s logs read, 1 other files skipped\r\n' "$((count + 5))" >"$work/expected-odd.stderr"
if differs "the odd folder's summary's standard error" "$work/expected-odd.stderr" "$work/odd.stderr"; then failed=1; fi
[ "$(tr -d '\r ' <"$work/odd-status")" = 1 ] || { echo "the odd folder's summary's exit code: $(cat "$work/odd-status"), expected 1"; failed=1; }
exit "$failed"
