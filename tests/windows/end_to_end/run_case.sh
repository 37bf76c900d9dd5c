#!/usr/bin/env bash
# Runs the checker once in a Wine prefix of its own and compares what it did with what was
# expected: its standard output byte for byte, its exit code (always 0) and, when the
# stand-in management tool is installed, whether and how the tool was started.
#
#   run_case.sh --harness WINE_PREFIX_SH --template DIR --prefix DIR --version winxp|win7
#               --exe CHECKER.EXE --stdin FILE --expected FILE --work DIR
#               [--reg FILE.reg]... [--install SRC DEST]... [--tool HWCONTROL.EXE]
#               [--tool-command LINE | --no-tool-run] [--wmi-problems] [--output-at-pause FILE]
#               [--memory-map SET_PHYSICAL_MEMORY_MAP.EXE FILE]
#               [--guide GUIDE.txt START [--guide-command START] [--guide-answer TEXT]
#               [--guide-undo START]]
#               -- [ARGS...]
#
# The checker is copied to C:\checker and run there, so that its own directory and its current
# directory are the same. --tool puts the stand-in beside it as hwcontrol.exe. The expected file
# is kept with LF line ends; the C runtime's text mode writes CR LF, so every LF of the expected
# file becomes CR LF before the comparison. --wmi-problems has the WMI double write what it
# found wrong to a file, which must stay empty. --output-at-pause is for a WMI fixture with a
# Pause line: while the double holds the checker there, its standard output so far must be
# FILE (line ends as for --expected); then the double is resumed and the run goes on.
# --memory-map: before the checker, the fixture program puts the physical memory map that FILE
# describes into the prefix's registry, where Windows keeps its own (Wine has none).
# --guide: the guide prints this run, as the console shows it, in the code block after its
# paragraph that starts with START (laid out by guide_wrap); with --guide-answer, TEXT is what
# was typed at the question, which the console shows on the line after it. --guide-command: the
# block after the guide's paragraph that starts with START is the command of this run, the
# program's name and ARGS. --guide-undo: the
# block after the guide's paragraph that starts with START is the one command line that sets
# the area of this run's report back: the tool's command line as the checker gave it, with the
# report's size and old end in megabytes.
set -uo pipefail
# shellcheck source=../show_difference.sh
source "$(dirname "$0")/../show_difference.sh"
# shellcheck source=../guide_blocks.sh
source "$(dirname "$0")/../guide_blocks.sh"

# shellcheck source=../script_options.sh
source "$(dirname "$0")/../script_options.sh"

option_values=(harness template prefix version exe stdin expected work tool output_at_pause guide_answer guide_undo
  guide_command)
option_required=(harness template prefix version exe stdin expected work)
tool_command="" expect_tool_run="" wmi_problems="" guide="" guide_start=""
other_option() {
  case $1 in
    --tool-command) tool_command=${2-}; expect_tool_run=yes; option_words=2 ;;
    --no-tool-run) expect_tool_run=no; option_words=1 ;;
    --wmi-problems) wmi_problems=yes; option_words=1 ;;
    --memory-map) harness_options+=(--before "${2-}" "Z:${3-}"); option_words=3 ;;
    --guide) guide=${2-} guide_start=${3-}; option_words=3 ;;
    *) return 1 ;;
  esac
}
parse_options "$@"
set -- "${script_arguments[@]}"

rm -rf "$work"
mkdir -p "$work"
actual=$work/stdout
record=$work/hwcontrol-record.txt
problems=$work/wmi-problems.txt
harness_options+=(--install "$exe" checker/TvkDmaMemoryChecker.exe)
if [ -n "$tool" ]; then
  harness_options+=(--install "$tool" checker/hwcontrol.exe)
  export HWCONTROL_STANDIN_RECORD="Z:$record"
fi
if [ -n "$wmi_problems" ]; then export TVKDMA_WMI_LEAK_REPORT="Z:$problems"; fi

run_checker() {
  bash "$harness" run --template "$template" --prefix "$prefix" --version "$version" "${harness_options[@]}" \
    --cd checker -- "$prefix/drive_c/checker/TvkDmaMemoryChecker.exe" "$@" <"$stdin" >"$actual"
}

# Compares a file of the checker's output with an expected one kept with LF line ends.
differs_from_lf() {
  local what=$1 expected_lf=$2 actual_file=$3
  sed 's/$/\r/' "$expected_lf" >"$work/expected-cr-lf"
  differs "$what (expected: $expected_lf)" "$work/expected-cr-lf" "$actual_file"
}

failed=0
status=0
if [ -n "$output_at_pause" ]; then
  paused=$work/wmi-paused resume=$work/wmi-resume
  export TVKDMA_WMI_PAUSED="Z:$paused" TVKDMA_WMI_RESUME="Z:$resume"
  run_checker "$@" &
  checker=$!
  # The double's pause is the handshake: no time limit here, the double's own bound ends it.
  while [ ! -e "$paused" ] && kill -0 "$checker" 2>/dev/null; do sleep 0.1; done
  if [ ! -e "$paused" ]; then
    echo "the WMI double never paused"
    failed=1
  else
    cp "$actual" "$work/stdout-at-pause"
    if differs_from_lf "standard output at the pause" "$output_at_pause" "$work/stdout-at-pause"; then failed=1; fi
  fi
  touch "$resume"
  wait "$checker" || status=$?
else
  run_checker "$@" || status=$?
fi

if differs_from_lf "standard output" "$expected" "$actual"; then failed=1; fi
if [ "$status" -ne 0 ]; then
  echo "exit code $status, expected 0"
  failed=1
fi
if [ "$expect_tool_run" = yes ]; then
  if [ ! -f "$record" ]; then
    echo "the management tool was not started"
    failed=1
  elif [ "$(sed -n 1p "$record")" != "$tool_command" ]; then
    echo "the management tool was started with:"
    echo "  [$(sed -n 1p "$record")]"
    echo "expected:"
    echo "  [$tool_command]"
    failed=1
  fi
elif [ "$expect_tool_run" = no ] && [ -f "$record" ]; then
  echo "the management tool was started, with: $(sed -n 1p "$record")"
  failed=1
fi
if [ -n "$guide" ]; then
  guide_block "$guide" "$guide_start" >"$work/guide-block"
  if [ ! -s "$work/guide-block" ]; then
    echo "$guide: no code block after the paragraph \"$guide_start\""
    failed=1
  else
    tr -d '\r' <"$actual" |
      awk -v answer="$guide_answer" '{ print } answer != "" && /\(y\/n\)$/ { print answer }' |
      guide_wrap >"$work/guide-expected"
    if differs "the guide's copy of this run ($guide)" "$work/guide-expected" "$work/guide-block"; then failed=1; fi
  fi
fi
if [ -n "$guide_command" ]; then
  guide_block "$guide" "$guide_command" >"$work/guide-command"
  echo "TvkDmaMemoryChecker${*:+ $*}" >"$work/guide-command-expected"
  if differs "the guide's command of this run ($guide)" "$work/guide-command-expected" "$work/guide-command"; then
    failed=1
  fi
fi
if [ -n "$guide_undo" ]; then
  guide_block "$guide" "$guide_undo" >"$work/guide-undo"
  size=$(tr -d '\r' <"$actual" | sed -n 's/^Size of Trevok TvkDma memory: *\([0-9]*\) MB$/\1/p')
  old_end=$(tr -d '\r' <"$actual" | sed -n 's/^End address of Trevok TvkDma memory: *[0-9A-F]* (\([0-9]*\) MB)$/\1/p')
  sed -n 1p "$record" 2>/dev/null |
    sed "s/dmasize=[0-9]*d/dmasize=${size}d/; s/ramsize=[0-9]*d/ramsize=${old_end}d/" >"$work/guide-undo-expected"
  if [ -z "$size" ] || [ -z "$old_end" ] || [ ! -s "$work/guide-undo-expected" ]; then
    echo "no report with a size and an end, or no command line of the tool, to set the area back with"
    failed=1
  elif differs "the guide's command that sets the area back ($guide)" "$work/guide-undo-expected" "$work/guide-undo"; then
    failed=1
  fi
fi
if [ -n "$wmi_problems" ] && [ -s "$problems" ]; then
  echo "the WMI double found problems:"
  cat "$problems"
  failed=1
fi
exit "$failed"
