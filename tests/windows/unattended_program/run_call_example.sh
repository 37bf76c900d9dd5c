#!/usr/bin/env bash
# Runs the guide's example of a batch file that calls the run for installers, as the guide for
# the field prints it, under Wine's cmd.exe, on one machine after another: for each case the
# example must print the case's line last (after the program's own text, the verdict for the
# case's code its last line), nothing on standard error, and leave the caller's variables as
# they were (the caller runs it with "call", in its own cmd, and compares SET before and after).
# The same prefix first holds the guide's synopsis to the program's usage text.
#
#   run_call_example.sh --harness WINE_PREFIX_SH --template DIR --prefix DIR --work DIR
#                       --guide GUIDE.txt --program EXE --crashing EXE --standin EXE
#                       --checker EXE --tool HWCONTROL.EXE --double WBEMPROX.DLL
#                       --case NAME CODE PROGRAM REG WMI TOOL VERSION SETUP LINE...
#
# The program goes to the folder that the example names (a "%%" there is one "%"), with the
# checker beside it and, for TOOL yes, the stand-in tool. PROGRAM is real, crashing (the real
# program with a fault after its update began) or standin (a program that only ends with CODE,
# for the codes that no run of this example gives). REG is a .reg file or "-", WMI a fixture
# file, "-" for Wine's own or "disabled", VERSION the Windows version. SETUP "log_is_folder"
# puts a folder where the default log goes. TEMP is C:\work\temp.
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

if [ "${1:-}" = --in-prefix ]; then
  work=$2 folder=$3 program=$4 crashing=$5 standin=$6 checker=$7 tool=$8
  shift 8
  kit=$WINEPREFIX/drive_c/$folder
  mkdir -p "$kit" "$WINEPREFIX/drive_c/work/temp"
  cp "$checker" "$kit/TvkDmaMemoryChecker.exe"
  cp "$program" "$kit/TvkDmaMemoryCheckerUnattended.exe"
  wine "$kit/TvkDmaMemoryCheckerUnattended.exe" /? >"$work/usage" 2>&1
  while [ $# -gt 0 ]; do
    name=$1 code=$2 kind=$3 reg=$4 wmi=$5 with_tool=$6 version=$7 setup=$8
    shift 9
    make_machine TESTPC "$reg" "$wmi" "$version"
    cp "$(program_for "$kind" "$program" "$crashing" "$standin")" "$kit/TvkDmaMemoryCheckerUnattended.exe"
    rm -f "$kit/hwcontrol.exe"
    if [ "$with_tool" = yes ]; then cp "$tool" "$kit/hwcontrol.exe"; fi
    rm -rf "$WINEPREFIX/drive_c/work/temp/TvkDmaMemoryChecker.log"
    if [ "$setup" = log_is_folder ]; then mkdir "$WINEPREFIX/drive_c/work/temp/TvkDmaMemoryChecker.log"; fi
    windows_work=Z:${work//\//\\}
    printf '%s\r\n' '@set "TEMP=C:\work\temp"' '@set "caller_variable=kept & 100%% !"' \
      "@set >\"$windows_work\\$name.before\"" "@call \"$windows_work\\example.cmd\"" \
      "@set >\"$windows_work\\$name.after\"" >"$work/$name.caller.cmd"
    EXIT_CODE_STANDIN_CODE=$code wine 'C:\windows\system32\cmd.exe' /c "$windows_work\\$name.caller.cmd" \
      </dev/null >"$work/$name.stdout" 2>"$work/$name.stderr"
  done
  exit 0
fi

option_values=(harness template prefix work guide program crashing standin checker tool double)
option_required=("${option_values[@]}")
cases=()
other_option() {
  [ "$1" = --case ] || return 1
  cases+=("${@:2:9}")
  option_words=10
}
parse_options "$@"
if [ ${#cases[@]} -eq 0 ]; then option_error "no --case"; fi

rm -rf "$work"
mkdir -p "$work"
# Taken from the guide at every run, so that the test runs what the guide says.
start='Start it by its full path, in quotes'
guide_block "$guide" "$start" >"$work/example"
# The program's folder, from the example's line that starts it: "C:\folder\...exe"
folder=$(sed -n 's/^"[Cc]:\\\(.*\)\\TvkDmaMemoryCheckerUnattended\.exe".*/\1/p' "$work/example" | head -n 1)
if [ -z "$folder" ]; then
  echo "$guide: the code block after the paragraph \"$start\" starts no"
  echo "\"C:\\...\\TvkDmaMemoryCheckerUnattended.exe\" by its full path:"
  cat "$work/example"
  exit 1
fi
sed 's/$/\r/' "$work/example" >"$work/example.cmd"
folder=${folder//%%/%}
bash "$harness" run --template "$template" --prefix "$prefix" --version winxp --install "$double" \
  windows/system32/wbem/wbemprox.dll --cd work --host -- \
  bash "$0" --in-prefix "$work" "${folder//\\//}" "$program" "$crashing" "$standin" "$checker" "$tool" \
  "${cases[@]}" || exit 1

failed=0
# The guide's synopsis is the usage text, as the program prints it.
guide_block "$guide" "Synopsis" >"$work/synopsis"
tr -d '\r' <"$work/usage" | guide_wrap >"$work/usage-wrapped"
if differs "the guide's synopsis (the block after \"Synopsis\")" "$work/usage-wrapped" "$work/synopsis"; then failed=1; fi

for ((i = 0; i < ${#cases[@]}; i += 9)); do
  name=${cases[i]} code=${cases[i + 1]} kind=${cases[i + 2]} line=${cases[i + 8]}
  if [ "$kind" = standin ]; then
    printf '%s\r\n' "$line" >"$work/$name.expected"
  else
    # The program's text, its verdict last, then the example's line.
    verdict=$(tail -n 2 "$work/$name.stdout" | head -n 1 | tr -d '\r')
    case $verdict in
      "TvkDmaMemoryCheckerUnattended: exit code $code: "*) ;;
      *) echo "$name: the program's last line is no verdict for code $code: $verdict"; failed=1 ;;
    esac
    head -n -1 "$work/$name.stdout" >"$work/$name.expected"
    printf '%s\r\n' "$line" >>"$work/$name.expected"
  fi
  if differs "$name: the example's output" "$work/$name.expected" "$work/$name.stdout"; then failed=1; fi
  : >"$work/expected-stderr"
  if differs "$name: the example's standard error" "$work/expected-stderr" "$work/$name.stderr"; then failed=1; fi
  if differs "$name: the caller's variables (SET before and after the example)" "$work/$name.before" \
      "$work/$name.after"; then
    failed=1
  fi
done
exit "$failed"
