#!/usr/bin/env bash
# Runs the fleet recipe as the guide for the field prints it, under Wine's cmd.exe, over logs
# that real runs of the script for installers wrote to a share: each machine runs the guide's
# line for a fleet from a caller batch file that sets its COMPUTERNAME, as a deployment tool would;
# then the recipe, as a batch file, must print exactly the machines not known to be safe, one
# a line, each name with its run's code (all but 0, 4 and 5), and "none" for a stored log, and
# nothing on standard error.
#
#   run_fleet_recipe.sh --harness WINE_PREFIX_SH --template DIR --prefix DIR --work DIR
#                       --script SCRIPT.cmd --standin STANDIN.EXE --guide GUIDE.txt
#                       [--stored-log NAME FILE]... --machine NAME CODE STANDIN_EXIT_CODE REPORT...
#
# Every machine runs the script in C:\checker with the stand-in checker beside it, which prints
# REPORT (LF fixture; "none": nothing) and ends with STANDIN_EXIT_CODE; the script must end
# with CODE, so that each log holds the outcome the machine is meant to have. A stored log is
# FILE put on the share as NAME.log, as a run whose verdict was lost would leave it. The share
# \\server\share is the folder dosdevices/unc/server/share of the prefix.
set -uo pipefail
# shellcheck source=../show_difference.sh
source "$(dirname "$0")/../show_difference.sh"
# shellcheck source=../guide_blocks.sh
source "$(dirname "$0")/../guide_blocks.sh"
# shellcheck source=runner_options.sh
source "$(dirname "$0")/runner_options.sh"

if [ "${1:-}" = --in-prefix ]; then
  work=$2
  shift 2
  mkdir -p "$WINEPREFIX/dosdevices/unc/server/share" "$WINEPREFIX/drive_c/work"
  # Programs of Windows' names in the current directory, as a caller's folder may hold: the
  # guide's batch file must start Windows' own, so these must never print.
  mkdir -p "$WINEPREFIX/drive_c/work"
  for planted in cmd.bat find.bat; do printf '@echo planted %%~nx0\r\n' >"$WINEPREFIX/drive_c/work/$planted"; done
  cp "$work/stored-logs/"* "$WINEPREFIX/dosdevices/unc/server/share/" 2>/dev/null
  : >"$work/machine-statuses"
  machine=0
  while [ $# -gt 0 ]; do
    name=$1 report=$3 standin_code=$2
    shift 3
    # Each caller is named by its number: a name may hold what cmd /c would split at.
    machine=$((machine + 1))
    { printf '@echo off\nset "COMPUTERNAME=%s"\ncd /d C:\\checker\n' "$name"; cat "$work/machine-line"; } |
      sed 's/$/\r/' >"$work/machine-$machine.cmd"
    if [ "$report" = none ]; then unset CHECKER_STANDIN_OUTPUT; else export CHECKER_STANDIN_OUTPUT="Z:$report"; fi
    CHECKER_STANDIN_EXIT_CODE=$standin_code wine 'C:\windows\system32\cmd.exe' /c "Z:$work/machine-$machine.cmd" </dev/null \
      >"$work/machine-$machine.stdout" 2>"$work/machine-$machine.stderr"
    echo "$name $?" >>"$work/machine-statuses"
  done
  ls "$WINEPREFIX/dosdevices/unc/server/share" | LC_ALL=C sort -f >"$work/share-listing"
  wine 'C:\windows\system32\cmd.exe' /c "Z:$work/recipe.cmd" </dev/null >"$work/stdout" 2>"$work/stderr"
  exit 0
fi

stored_logs=() options=()
while [ $# -gt 0 ]; do
  if [ "$1" = --stored-log ]; then stored_logs+=("$2" "$3"); shift 3; else options+=("$1"); shift; fi
done
read_runner_options run_fleet_recipe.sh --machine 4 "${options[@]}"
machines=("${rows[@]}")

rm -rf "$work"
mkdir -p "$work/stored-logs"
# Taken from the guide at every run, so that the test runs what the guide says.
guide_block "$guide" "For a fleet, one log per machine on a share" >"$work/machine-line"
guide_block "$guide" "and later, to list the machines not known to be safe" >"$work/recipe"
if [ "$(wc -l <"$work/machine-line")" -ne 1 ]; then
  echo "$guide: no one-line code block after the paragraph \"For a fleet, one log per machine on a share\":"
  cat "$work/machine-line"
  exit 1
fi
if [ ! -s "$work/recipe" ]; then
  echo "$guide: no code block after the paragraph \"and later, to list the machines not known to be safe\""
  exit 1
fi
sed 's/$/\r/' "$work/recipe" >"$work/recipe.cmd"

in_prefix_machines=()
: >"$work/expected-statuses"
: >"$work/not-known-safe"
: >"$work/stored-listing"
for ((i = 0; i < ${#stored_logs[@]}; i += 2)); do
  cp "${stored_logs[i + 1]}" "$work/stored-logs/${stored_logs[i]}.log"
  echo "${stored_logs[i]}.log" >>"$work/stored-listing"
  echo "${stored_logs[i]} none" >>"$work/not-known-safe"
done
for ((i = 0; i < ${#machines[@]}; i += 4)); do
  name=${machines[i]} code=${machines[i + 1]}
  in_prefix_machines+=("$name" "${machines[i + 2]}" "${machines[i + 3]}")
  echo "$name $code" >>"$work/expected-statuses"
  case $code in 0 | 4 | 5) ;; *) echo "$name $code" >>"$work/not-known-safe" ;; esac
done
bash "$harness" run --template "$template" --prefix "$prefix" --version winxp \
  --install "$script" checker/TvkDmaMemoryCheckerUnattended.cmd --install "$standin" checker/TvkDmaMemoryChecker.exe \
  --cd work --host -- bash "$0" --in-prefix "$work" "${in_prefix_machines[@]}" || exit 1

failed=0
# Each machine's run must have ended as meant, or the logs would not be the fleet's.
if differs "the machines' exit codes" "$work/expected-statuses" "$work/machine-statuses"; then failed=1; fi
{ cut -d' ' -f1 "$work/expected-statuses" | sed 's/$/.log/'; cat "$work/stored-listing"; } | LC_ALL=C sort -f >"$work/expected-share-listing"
if differs "the list of logs on the share" "$work/expected-share-listing" "$work/share-listing"; then failed=1; fi
# The for loop meets the logs in the order of their names, letter case aside, as on NTFS.
LC_ALL=C sort -f "$work/not-known-safe" | sed 's/$/\r/' >"$work/expected-stdout"
if differs "the recipe's output" "$work/expected-stdout" "$work/stdout"; then failed=1; fi
: >"$work/expected-stderr"
if differs "the recipe's standard error" "$work/expected-stderr" "$work/stderr"; then failed=1; fi
exit "$failed"
