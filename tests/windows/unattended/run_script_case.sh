#!/usr/bin/env bash
# Runs the script for installers once under Wine's cmd.exe, in a Wine prefix of its own, and
# checks what it did: its exit code, the whole verdict line for that code, which it prints
# alone (standard error stays empty) and appends to the log, and that the log holds the
# checker's whole output, the same as a direct run of the checker with the options the script
# must have given it.
#
#   run_script_case.sh --harness WINE_PREFIX_SH --template DIR --prefix DIR --version winxp|win7
#                      --script SCRIPT.cmd --code N --work DIR [--exe FILE] [--tool HWCONTROL.EXE]
#                      [--reg FILE.reg]... [--install SRC DEST]... [--log WINDOWS-PATH]
#                      [--checker-args "ARGS" | --not-run | --standin CODE OUTPUT]
#                      -- [SCRIPT ARGS...]
#
# The script goes to C:\checker, --exe beside it as TvkDmaMemoryChecker.exe (left out: the
# checker is missing), --tool beside it as hwcontrol.exe; the current directory is C:\work, so
# the script must find the checker by its own folder. --log passes "/log WINDOWS-PATH" first;
# without it the log is expected at %TEMP%\TvkDmaMemoryChecker.log. --checker-args are the options
# the script must give (default: both). --not-run: the log holds only the verdict line (with
# code 8 there is no log at all; a checker that cannot start is one that did not run);
# --standin: --exe is the stand-in checker, which prints the file OUTPUT (LF fixture, printed with
# CR LF; "none": nothing) and ends with exit code CODE, and the log holds that, then the verdict.
set -uo pipefail
# shellcheck source=../show_difference.sh
source "$(dirname "$0")/../show_difference.sh"

if [ "${1:-}" = --in-prefix ]; then
  # Inside the prepared prefix: run the script, find its log, run the checker directly.
  work=$2 log_path=$3 checker_args=$4 checker_run=$5
  shift 5
  # A "y" waits on standard input: the script must not let the checker read it.
  printf 'y\r\n' | wine cmd /c 'C:\checker\TvkDmaMemoryCheckerUnattended.cmd' "$@" >"$work/stdout" 2>"$work/stderr"
  echo $? >"$work/status"
  if [ -z "$log_path" ]; then log_path="$(wine cmd /c echo %TEMP% | tr -d '\r')\\TvkDmaMemoryChecker.log"; fi
  log_file=$(winepath -u "$log_path")
  if [ -f "$log_file" ]; then cp "$log_file" "$work/log"; fi
  if [ "$checker_run" = yes ]; then
    # shellcheck disable=SC2086 # the options are words
    wine 'C:\checker\TvkDmaMemoryChecker.exe' $checker_args </dev/null >"$work/direct" 2>/dev/null
  fi
  exit 0
fi

harness="" template="" prefix="" version="" script="" code="" work="" log_path=""
checker_args="-AutoUpdate -AutoUpdateOnlyIfOverlap" checker_run=yes standin_code="" standin_output=""
harness_options=()
while [ $# -gt 0 ]; do
  case $1 in
    --harness) harness=$2; shift 2 ;;
    --template) template=$2; shift 2 ;;
    --prefix) prefix=$2; shift 2 ;;
    --version) version=$2; shift 2 ;;
    --script) script=$2; shift 2 ;;
    --code) code=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --exe) harness_options+=(--install "$2" checker/TvkDmaMemoryChecker.exe); shift 2 ;;
    --tool) harness_options+=(--install "$2" checker/hwcontrol.exe); shift 2 ;;
    --reg) harness_options+=(--reg "$2"); shift 2 ;;
    --install) harness_options+=(--install "$2" "$3"); shift 3 ;;
    --log) log_path=$2; shift 2 ;;
    --checker-args) checker_args=$2; shift 2 ;;
    --not-run) checker_run=no; shift ;;
    --standin) checker_run=standin standin_code=$2 standin_output=$3; shift 3 ;;
    --) shift; break ;;
    *) echo "run_script_case.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
for required in harness template prefix version script code work; do
  if [ -z "${!required}" ]; then echo "run_script_case.sh: --$required is required" >&2; exit 2; fi
done
script_args=("$@")
if [ -n "$log_path" ]; then script_args=(/log "$log_path" "${script_args[@]}"); fi

rm -rf "$work"
mkdir -p "$work"
if [ "$checker_run" = standin ]; then
  export CHECKER_STANDIN_EXIT_CODE=$standin_code
  if [ "$standin_output" != none ]; then export CHECKER_STANDIN_OUTPUT="Z:$standin_output"; fi
fi
bash "$harness" run --template "$template" --prefix "$prefix" --version "$version" "${harness_options[@]}" \
  --install "$script" checker/TvkDmaMemoryCheckerUnattended.cmd --cd work --host -- \
  bash "$0" --in-prefix "$work" "$log_path" "$checker_args" "$checker_run" "${script_args[@]}" || exit 1

# The verdict for each code, as the script words it; code 8 names the log it was given.
verdict_for() {
  case $1 in
    0) echo "nothing to do" ;;
    1) echo "updated: hwcontrol.exe was run with the new settings; reboot the PC, then run this script again to confirm" ;;
    2) echo "the update failed" ;;
    3) echo "a risky layout is left as it is" ;;
    4) echo "memory is wasted and left as it is" ;;
    5) echo "not judged: driver not installed, 0 MB, or not Windows XP" ;;
    6) echo "arguments not understood" ;;
    7) echo "the checker is missing, could not be started or ended abnormally" ;;
    8) if [ -n "$log_path" ]; then echo "the log file cannot be written: $log_path"
       else echo "the log file cannot be written: neither TEMP nor SystemRoot is set"; fi ;;
    9) echo "the report could not be read back: an update may have been applied" ;;
    10) echo "not judged: a WMI query failed" ;;
    *) echo "run_script_case.sh: no verdict for code $1" >&2; exit 2 ;;
  esac
}

failed=0
status=$(cat "$work/status")
if [ "$status" != "$code" ]; then
  echo "exit code $status, expected $code"
  failed=1
fi
verdict="TvkDmaMemoryCheckerUnattended: exit code $code: $(verdict_for "$code")" || exit 2
# The verdict is the one line on standard output; standard error stays empty.
printf '%s\r\n' "$verdict" >"$work/expected-stdout"
if differs "standard output" "$work/expected-stdout" "$work/stdout"; then failed=1; fi
: >"$work/expected-stderr"
if differs "standard error" "$work/expected-stderr" "$work/stderr"; then failed=1; fi
log=$work/log
if [ "$code" = 8 ]; then
  if [ -e "$log" ]; then echo "a log was written"; failed=1; fi
else
  # What the checker printed, then the verdict line.
  case $checker_run in
    yes) cp "$work/direct" "$work/expected-log" ;;
    no) : >"$work/expected-log" ;;
    standin)
      if [ "$standin_output" = none ]; then : >"$work/expected-log"
      else sed 's/$/\r/' "$standin_output" >"$work/expected-log"; fi ;;
  esac
  printf '%s\r\n' "$verdict" >>"$work/expected-log"
  if differs "the log" "$work/expected-log" "$log"; then failed=1; fi
fi
exit "$failed"
