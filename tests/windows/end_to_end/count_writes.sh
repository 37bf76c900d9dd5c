#!/usr/bin/env bash
# Counts the system writes of one whole run of the checker, from Wine's relay trace of
# kernel32's WriteFile, and fails when there are more than the run's flush points need: the
# output is fully buffered, so text reaches the system only where the run flushes it (before
# a read, before the management tool starts, at the end). Unbuffered, or with the C runtime's
# own choice of buffering (none on a character device such as NUL), it would be a write for
# every few characters.
#
#   count_writes.sh --harness WINE_PREFIX_SH --template DIR --prefix DIR --exe CHECKER.EXE
#                   --tool HWCONTROL.EXE --reg FILE.reg --install SRC DEST --work DIR
#                   --stdout file|nul --at-most N -- [ARGS...]
#
# The checker runs in C:\checker, from a cmd.exe that redirects its standard output to a file
# or to NUL and its standard input from NUL; cmd itself and the stand-in tool (which keeps no
# record here) write nothing, so every WriteFile of the trace is the checker's.
set -uo pipefail

if [ "${1:-}" = --in-prefix ]; then
  stdout=$2 trace=$3; shift 3
  redirect='>NUL'
  [ "$stdout" = file ] && redirect='>output.txt'
  WINEDEBUG=+pid,+relay wine cmd /c "TvkDmaMemoryChecker.exe $* <NUL $redirect" 2>"$trace"
  exit $?
fi

# shellcheck source=../script_options.sh
source "$(dirname "$0")/../script_options.sh"
option_values=(harness template prefix exe tool work stdout at_most)
option_required=("${option_values[@]}")
parse_options "$@"
set -- "${script_arguments[@]}"

rm -rf "$work"
mkdir -p "$work"
trace=$work/relay-trace
unset HWCONTROL_STANDIN_RECORD
bash "$harness" run --template "$template" --prefix "$prefix" --version winxp "${harness_options[@]}" \
  --install "$exe" checker/TvkDmaMemoryChecker.exe --install "$tool" checker/hwcontrol.exe \
  --cd checker --host -- bash "$0" --in-prefix "$stdout" "$trace" "$@" || {
  echo "the run failed"
  exit 1
}

writes=$(grep -c ':Call KERNEL32.WriteFile(' "$trace")
# A trace without the run's own calls would count nothing and pass: the checker's COM start
# shows that it ran and was traced.
if ! grep -qE ':Call [A-Za-z0-9]+\.CoInitializeEx\(' "$trace"; then
  echo "the relay trace shows no run of the checker"
  exit 1
fi
echo "standard output on $stdout: $writes WriteFile calls (at most $at_most)"
if [ "$writes" -gt "$at_most" ]; then
  grep ':Call KERNEL32.WriteFile(' "$trace" | head -n 20
  exit 1
fi
exit 0
