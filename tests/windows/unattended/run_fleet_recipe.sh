#!/usr/bin/env bash
# Runs the fleet recipe as the guide for the field prints it, under Wine's cmd.exe, over logs
# that real runs of the script for installers wrote to a share: each machine runs the guide's
# line for a fleet from a caller batch file that sets its COMPUTERNAME, as a deployment tool would;
# then the recipe, as a batch file, must print exactly the names of the machines whose run
# ended with 3, one a line, and nothing on standard error.
#
#   run_fleet_recipe.sh --harness WINE_PREFIX_SH --template DIR --prefix DIR --work DIR
#                       --script SCRIPT.cmd --standin STANDIN.EXE --guide GUIDE.txt
#                       --machine NAME CODE STANDIN_EXIT_CODE REPORT...
#
# Every machine runs the script in C:\checker with the stand-in checker beside it, which prints
# REPORT (LF fixture; "none": nothing) and ends with STANDIN_EXIT_CODE; the script must end
# with CODE, so that each log holds the outcome the machine is meant to have. The share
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
  : >"$work/machine-statuses"
  while [ $# -gt 0 ]; do
    name=$1 report=$3 standin_code=$2
    shift 3
    { printf '@echo off\nset COMPUTERNAME=%s\ncd /d C:\\checker\n' "$name"; cat "$work/machine-line"; } |
      sed 's/$/\r/' >"$work/machine-$name.cmd"
    if [ "$report" = none ]; then unset CHECKER_STANDIN_OUTPUT; else export CHECKER_STANDIN_OUTPUT="Z:$report"; fi
    CHECKER_STANDIN_EXIT_CODE=$standin_code wine cmd /c "Z:$work/machine-$name.cmd" </dev/null \
      >"$work/machine-$name.stdout" 2>"$work/machine-$name.stderr"
    echo "$name $?" >>"$work/machine-statuses"
  done
  ls "$WINEPREFIX/dosdevices/unc/server/share" | LC_ALL=C sort -f >"$work/share-listing"
  wine cmd /c "Z:$work/recipe.cmd" </dev/null >"$work/stdout" 2>"$work/stderr"
  exit 0
fi

read_runner_options run_fleet_recipe.sh --machine 4 "$@"
machines=("${rows[@]}")

rm -rf "$work"
mkdir -p "$work"
# Taken from the guide at every run, so that the test runs what the guide says.
guide_block "$guide" "For a fleet, one log per machine on a share" >"$work/machine-line"
guide_block "$guide" "and later, to list the machines at risk" >"$work/recipe"
if [ "$(wc -l <"$work/machine-line")" -ne 1 ]; then
  echo "$guide: no one-line code block after the paragraph \"For a fleet, one log per machine on a share\":"
  cat "$work/machine-line"
  exit 1
fi
if [ ! -s "$work/recipe" ]; then
  echo "$guide: no code block after the paragraph \"and later, to list the machines at risk\""
  exit 1
fi
sed 's/$/\r/' "$work/recipe" >"$work/recipe.cmd"

in_prefix_machines=()
: >"$work/expected-statuses"
: >"$work/at-risk"
for ((i = 0; i < ${#machines[@]}; i += 4)); do
  name=${machines[i]} code=${machines[i + 1]}
  in_prefix_machines+=("$name" "${machines[i + 2]}" "${machines[i + 3]}")
  echo "$name $code" >>"$work/expected-statuses"
  if [ "$code" = 3 ]; then echo "$name" >>"$work/at-risk"; fi
done
bash "$harness" run --template "$template" --prefix "$prefix" --version winxp \
  --install "$script" checker/TvkDmaMemoryCheckerUnattended.cmd --install "$standin" checker/TvkDmaMemoryChecker.exe \
  --cd work --host -- bash "$0" --in-prefix "$work" "${in_prefix_machines[@]}" || exit 1

failed=0
# Each machine's run must have ended as meant, or the logs would not be the fleet's.
if differs "the machines' exit codes" "$work/expected-statuses" "$work/machine-statuses"; then failed=1; fi
cut -d' ' -f1 "$work/expected-statuses" | sed 's/$/.log/' | LC_ALL=C sort -f >"$work/expected-share-listing"
if differs "the list of logs on the share" "$work/expected-share-listing" "$work/share-listing"; then failed=1; fi
# The for loop meets the logs in the order of their names, letter case aside, as on NTFS.
LC_ALL=C sort -f "$work/at-risk" | sed 's/$/\r/' >"$work/expected-stdout"
if differs "the recipe's output" "$work/expected-stdout" "$work/stdout"; then failed=1; fi
: >"$work/expected-stderr"
if differs "the recipe's standard error" "$work/expected-stderr" "$work/stderr"; then failed=1; fi
exit "$failed"
