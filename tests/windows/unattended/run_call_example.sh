#!/usr/bin/env bash
# Runs the guide's example of a batch file that runs the script for installers, as the guide
# for the field prints it, under Wine's cmd.exe, from a current directory that is not the
# script's folder: for each case it must print exactly the line the case expects. (Wine 8's
# cmd.exe loses a batch file's exit code through "call", which XP's keeps: the example uses
# cmd /c, which keeps it in both.)
#
#   run_call_example.sh --harness WINE_PREFIX_SH --template DIR --prefix DIR --work DIR
#                       --script SCRIPT.cmd --standin STANDIN.EXE --guide GUIDE.txt
#                       --case NAME CODE STANDIN_EXIT_CODE REPORT LINE...
#
# The script goes to the folder that the example names (a full path on drive C:), with
# the stand-in checker beside it, which prints REPORT (LF fixture; "none": nothing) and ends with
# STANDIN_EXIT_CODE; the script must print its verdict for CODE, and the example then LINE. With
# REPORT "exit", a batch file that only ends with CODE stands in for the script, for the codes
# that no report gives (and one beyond those the script knows): the example prints LINE alone.
# The example runs in C:\work.
set -uo pipefail
# shellcheck source=../show_difference.sh
source "$(dirname "$0")/../show_difference.sh"
# shellcheck source=../guide_blocks.sh
source "$(dirname "$0")/../guide_blocks.sh"
# shellcheck source=runner_options.sh
source "$(dirname "$0")/runner_options.sh"

if [ "${1:-}" = --in-prefix ]; then
  work=$2 folder=$3 script=$4 standin=$5
  shift 5
  mkdir -p "$WINEPREFIX/drive_c/$folder"
  # Programs of Windows' names in the current directory, as a caller's folder may hold: the
  # guide's batch file must start Windows' own, so these must never print.
  mkdir -p "$WINEPREFIX/drive_c/work"
  for planted in cmd.bat find.bat; do printf '@echo planted %%~nx0\r\n' >"$WINEPREFIX/drive_c/work/$planted"; done
  cp "$standin" "$WINEPREFIX/drive_c/$folder/TvkDmaMemoryChecker.exe"
  while [ $# -gt 0 ]; do
    name=$1 code=$2 standin_code=$3 report=$4
    shift 4
    if [ "$report" = exit ]; then
      printf '@exit /b %s\r\n' "$code" >"$WINEPREFIX/drive_c/$folder/TvkDmaMemoryCheckerUnattended.cmd"
      unset CHECKER_STANDIN_OUTPUT
    else
      cp "$script" "$WINEPREFIX/drive_c/$folder/TvkDmaMemoryCheckerUnattended.cmd"
      if [ "$report" = none ]; then unset CHECKER_STANDIN_OUTPUT; else export CHECKER_STANDIN_OUTPUT="Z:$report"; fi
    fi
    CHECKER_STANDIN_EXIT_CODE=$standin_code wine 'C:\windows\system32\cmd.exe' /c "Z:$work/example.cmd" </dev/null \
      >"$work/$name.stdout" 2>"$work/$name.stderr"
  done
  exit 0
fi

read_runner_options run_call_example.sh --case 5 "$@"
cases=("${rows[@]}")

rm -rf "$work"
mkdir -p "$work"
# Taken from the guide at every run, so that the test runs what the guide says.
start='Run it with "cmd /c" and its full path'
guide_block "$guide" "$start" >"$work/example"
# The script's folder, from the example's line that runs it: "%cmd%" /c ""C:\folder\...cmd""
folder=$(sed -n 's/^"%cmd%" \/c ""[Cc]:\\\(.*\)\\TvkDmaMemoryCheckerUnattended\.cmd"".*/\1/p' "$work/example" | head -n 1)
if [ -z "$folder" ]; then
  echo "$guide: the code block after the paragraph \"$start\" runs no"
  echo "\"%cmd%\" /c \"\"C:\\...\\TvkDmaMemoryCheckerUnattended.cmd\"\" by its full path:"
  cat "$work/example"
  exit 1
fi
sed 's/$/\r/' "$work/example" >"$work/example.cmd"

in_prefix_cases=()
for ((i = 0; i < ${#cases[@]}; i += 5)); do in_prefix_cases+=("${cases[@]:i:4}"); done
bash "$harness" run --template "$template" --prefix "$prefix" --version winxp --cd work --host -- \
  bash "$0" --in-prefix "$work" "${folder//\\//}" "$script" "$standin" "${in_prefix_cases[@]}" || exit 1

failed=0
for ((i = 0; i < ${#cases[@]}; i += 5)); do
  name=${cases[i]} code=${cases[i + 1]} report=${cases[i + 3]} line=${cases[i + 4]}
  # The script's verdict comes first, as it prints it; a script that only ends with the code
  # prints nothing.
  if [ "$report" = exit ]; then
    printf '%s\r\n' "$line" >"$work/$name.expected"
  else
    verdict=$(sed -n 1p "$work/$name.stdout" | tr -d '\r')
    case $verdict in
      "TvkDmaMemoryCheckerUnattended: exit code $code: "*) ;;
      *) echo "$name: the script's verdict is not for code $code: $verdict"; failed=1 ;;
    esac
    printf '%s\r\n' "$verdict" "$line" >"$work/$name.expected"
  fi
  if differs "$name: the example's output" "$work/$name.expected" "$work/$name.stdout"; then failed=1; fi
  : >"$work/expected-stderr"
  if differs "$name: the example's standard error" "$work/expected-stderr" "$work/$name.stderr"; then failed=1; fi
done
exit "$failed"
