#!/usr/bin/env bash
# Runs one case of the run for installers under Wine: a caller batch file that holds the exact
# command line (no shell stands between the arguments and the program), on a machine that the
# registry and WMI fixtures make. Checks the exit code, standard output, standard error (empty),
# the log, whether the management tool started, and that no file or folder under C:\ but the
# log was created, changed or deleted (a planted program that runs leaves a file, so it shows
# too).
#
#   run_case.sh --harness WINE_PREFIX_SH --template DIR --prefix DIR --version winxp|win7
#               --work DIR --program EXE --checker EXE --tool HWCONTROL.EXE
#               --holder FILE_HOLDER.EXE --planted PLANTED.EXE --program-version VERSION
#               --console-pipe CONSOLE_PIPE.EXE [--reg FILE.reg]... [--install SRC DEST]...
#               --directive LINE...
#
# The program, the checker and the tool go to C:\checker; the caller runs in C:\work. The case
# is its directives, each LINE one "KEY value" (or KEY alone), in order. "{u}" stands for a u
# umlaut: OEM code page 850 in the caller, UTF-8 on the Unix side, ANSI code page 1252 in what
# the program writes.
#
# The caller:
#   CALLER line        a line of the caller's batch file, in order (CR LF when written; "{work}"
#                      stands for the case's work folder, as Z:, "{console_pipe}" for
#                      CONSOLE_PIPE.EXE, as Z:). The runner appends the line that keeps the
#                      caller's error level.
# What the run must do:
#   CODE n             its exit code
#   VERDICT words      the words of its verdict line when not those of CODE's usual verdict;
#                      "-": no verdict line (the usage text of /?)
#   RUN options        the run went through: standard output and the log hold the header line,
#                      then the checker's own output for these options and an empty input (a
#                      direct run of the checker on the same machine), then the verdict line
#   CHECKER_LINES n    ... of that output its first n lines only (an abnormal end)
#   RAN                the run went through, and its TEXT lines stand between header and verdict
#   TEXT line          such a line (in order)
#   USAGE              nothing ran: standard output begins with the usage text
#   TRIED              nothing ran: standard output begins with the header line that could not
#                      be written to the log
#   LINE line          nothing ran: a line on standard output before the verdict (in order)
#   LOG path           the log: the one file that may change. Where nothing ran, it must be
#                      empty (its header could not be written)
#   LIMIT bytes        the caller runs with that file-size limit (a full disk): the log holds
#                      the first LIMIT bytes of what it would hold, and standard output ends
#                      with the line that says the log is incomplete
#   MACHINE name       the computer's name (default TESTPC)
#   TOOL yes | no | stopped
#                      whether the management tool must have started; stopped: started, and
#                      stopped by the run (with TOOL_SLEEP: once every process of the prefix
#                      has ended, its record has no "slept" line); yes with TOOL_SLEEP: it
#                      ended by itself before the run did (its record has the line)
#   TOOL_SLEEP ms      the tool sleeps that long in the caller's run (not in the direct run)
#   STARTS n           how many times the management tool started over the runs BEFORE and
#                      the caller's
#   CONSOLE unread     the program's standard output is a pipe that nobody reads (the caller
#                      starts it through {console_pipe}): the runner's standard output stays
#                      empty, and the header line is read from the log
# After an update (3010 with its usual verdict) the line before the verdict is the tool's
# command that sets the report's area back (its size and end in MB). In VERDICT and TEXT,
# "{update}" stands for the time in the header of the first run BEFORE.
#   UPDATE_VERDICT     the verdict is CODE's about an earlier update (3010 waiting for a reboot,
#                      2 that update did not take effect), its time the first run BEFORE's
# What happens before the caller runs, in order (after what the machine holds is made):
#   BEFORE run n args  a run of the program, started as the caller starts it, with TEMP as
#                      the caller sets it; its exit code must be n
#   BEFORE reboot      Windows starts again: the Wine server ends once every program has, and
#                      a new one starts a second later at least (the machine's name set again)
#   BEFORE registry f  the registry file f (as regedit imports it) is imported
# What the machine holds before the run (Windows paths on drive C: or a drive of DRIVE):
#   MKDIR path         a folder
#   FILE path text     a file holding the text and a line end
#   EMPTY path         an empty file
#   HEADER path        an earlier log of this program
#   REMOVE path        a file of the program's folder removed
#   PLANT path         a copy of PLANTED.EXE, which leaves a file named after it when it runs
#   HOLD path          held open by another program while the caller runs
#   LINK path target   a symbolic link to a Windows path of drive C:
#   DRIVE letter: dir  a drive letter (or unc/server/share, which may hold blanks) mapped to a
#                      Unix folder (relative: to the prefix's dosdevices)
set -uo pipefail
# shellcheck source=../show_difference.sh
source "$(dirname "$0")/../show_difference.sh"
# shellcheck source=machine.sh
source "$(dirname "$0")/machine.sh"

u_utf8=$'\xc3\xbc' u_oem=$'\x81' u_ansi=$'\xfc'

# The Unix path of a Windows path on drive C: or a mapped drive; "{u}" as UTF-8.
unix_path() {
  local path=${1//\{u\}/$u_utf8} drive rest
  drive=${path:0:2} rest=${path:3}
  rest=${rest//\\//}
  if [ "${drive,,}" = c: ]; then echo "$WINEPREFIX/drive_c/$rest"; else echo "$WINEPREFIX/dosdevices/${drive,,}/$rest"; fi
}

# Every file and folder under C:\, with each file's size and time of last change.
snapshot() {
  (cd "$WINEPREFIX/drive_c" && find . \( -type d -printf 'dir  %p\n' \) -o -printf 'file %p %s %T@\n') | sort
}

# shellcheck source=../script_options.sh
source "$(dirname "$0")/../script_options.sh"
option_values=(harness template prefix version work program checker tool holder planted program_version console_pipe)
option_required=("${option_values[@]}")
directive_keys=(CALLER CODE VERDICT RUN CHECKER_LINES RAN TEXT USAGE TRIED LINE LOG LIMIT MACHINE TOOL TOOL_SLEEP
                STARTS CONSOLE UPDATE_VERDICT BEFORE MKDIR FILE EMPTY HEADER REMOVE PLANT HOLD LINK DRIVE)
# The same options reach the part that runs in the prefix, after --in-prefix.
parse_options "$@"

if [ "$in_prefix" = yes ]; then
  folder=$WINEPREFIX/drive_c/checker
  mkdir -p "$folder" "$WINEPREFIX/drive_c/work"
  cp "$program" "$folder/TvkDmaMemoryCheckerUnattended.exe"
  cp "$checker" "$folder/TvkDmaMemoryChecker.exe"
  cp "$tool" "$folder/hwcontrol.exe"
  # The prefix is hard linked to the template: a file the case may write is made a copy first.
  while read -r path; do
    destination=$(unix_path "$path")
    if [ -f "$destination" ] && [ ! -L "$destination" ]; then
      cp -p "$destination" "$destination.copy" && mv -f "$destination.copy" "$destination"
    fi
  done < <(directive LOG; directive FILE | sed 's/ .*//'; directive EMPTY; directive HEADER)
  # A "drive" unc/server/share maps the share \\server\share; the target is the last word.
  while read -r mapping; do
    letter=${mapping% *} target=${mapping##* }
    mkdir -p "$(dirname "$WINEPREFIX/dosdevices/${letter,,}")"
    ln -sfn "$target" "$WINEPREFIX/dosdevices/${letter,,}"
  done < <(directive DRIVE)
  while read -r path; do rm -f "$(unix_path "$path")"; done < <(directive REMOVE)
  while read -r path; do mkdir -p "$(unix_path "$path")"; done < <(directive MKDIR)
  while read -r path text; do printf '%s\r\n' "$text" >"$(unix_path "$path")"; done < <(directive FILE)
  while read -r path; do : >"$(unix_path "$path")"; done < <(directive EMPTY)
  while read -r path; do
    printf 'TvkDmaMemoryCheckerUnattended 0.9: run of 2020-01-01 00:00:00 UTC on OLDNAME\r\nold text\r\n' \
      >"$(unix_path "$path")"
  done < <(directive HEADER)
  while read -r path; do
    destination=$(unix_path "$path")
    mkdir -p "$(dirname "$destination")"
    cp "$planted" "$destination"
  done < <(directive PLANT)
  while read -r path target; do
    destination=$(unix_path "$path")
    mkdir -p "$(dirname "$destination")"
    ln -sfn "$(unix_path "$target")" "$destination"
  done < <(directive LINK)
  machine=$(directive MACHINE); machine=${machine:-TESTPC}
  wine reg add 'HKLM\System\CurrentControlSet\Control\ComputerName\ActiveComputerName' /v ComputerName \
    /d "$machine" /f >/dev/null 2>&1
  { directive CALLER; printf '@>"Z:%s\\status" echo %%ERRORLEVEL%%\n' "${work//\//\\}"; } |
    sed "s/{u}/$u_oem/g; s|{work}|Z:$work|g; s|{console_pipe}|Z:$console_pipe|g; s/\$/\r/" >"$work/caller.cmd"

  # The runs before the caller's, each with a record of its tool of its own.
  step=0
  while read -r kind rest; do
    step=$((step + 1))
    case $kind in
      run)
        printf '@set "TEMP=C:\\work\\temp"\r\n@"C:\\checker\\TvkDmaMemoryCheckerUnattended.exe" %s\r\n@>"Z:%s\\before-%s-status" echo %%ERRORLEVEL%%\r\n' \
          "${rest#"${rest%% *}"}" "${work//\//\\}" "$step" >"$work/before-$step.cmd"
        HWCONTROL_STANDIN_RECORD="Z:$work/before-$step-tool-record" wine cmd /c "Z:$work/before-$step.cmd" \
          </dev/null >"$work/before-$step-stdout" 2>/dev/null
        ;;
      reboot)
        wineserver -w
        sleep 1
        # The computer's name as the machine has it: Wine keeps it only while its server runs.
        wine reg add 'HKLM\System\CurrentControlSet\Control\ComputerName\ActiveComputerName' /v ComputerName \
          /d "$machine" /f >/dev/null 2>&1
        ;;
      registry) wine regedit /S "$(winepath -w "$rest")" >/dev/null 2>&1 ;;
      *) echo "run_case.sh: no step BEFORE $kind" >"$work/before-$step-failed" ;;
    esac
  done < <(directive BEFORE)

  snapshot >"$work/before"
  export HWCONTROL_STANDIN_RECORD="Z:$work/tool-record"
  tool_sleep=$(directive TOOL_SLEEP)
  if [ -n "$tool_sleep" ]; then export HWCONTROL_STANDIN_SLEEP_MS=$tool_sleep; fi
  date -u +%s >"$work/started"
  # A "y" waits on standard input: the run must never read it. Standard output and error go
  # through pipes, so that a limit cuts only the files that the run writes.
  run_caller_file "Z:$work/caller.cmd" "$(directive HOLD)" "$(directive LIMIT)" "$holder" < <(printf 'y\r\n') \
    2> >(cat >"$work/stderr") | cat >"$work/stdout"
  wait
  date -u +%s >"$work/ended"
  unset HWCONTROL_STANDIN_SLEEP_MS
  if [ -f "$work/tool-record" ]; then cp "$work/tool-record" "$work/tool-record-at-the-end"; fi
  # A tool that was not stopped goes on to the end of its sleep, and then writes its line.
  if [ "$(directive TOOL)" = stopped ]; then wineserver -w; fi
  snapshot >"$work/after"
  log=$(directive LOG)
  if [ -n "$log" ]; then
    if [ -f "$(unix_path "$log")" ]; then cp "$(unix_path "$log")" "$work/log"; fi
    # Where the log is under C:\, whatever drive or link named it: the one change allowed.
    realpath -m --relative-to="$WINEPREFIX/drive_c" "$(unix_path "$log")" >"$work/log-entry"
  fi
  run=$(directive RUN)
  if [ -n "$run" ]; then
    # shellcheck disable=SC2086 # the options are words
    (cd "$folder" && HWCONTROL_STANDIN_RECORD="Z:$work/direct-tool-record" \
      wine "$folder/TvkDmaMemoryChecker.exe" $run </dev/null >"$work/direct" 2>/dev/null)
  fi
  exit 0
fi

rm -rf "$work"
mkdir -p "$work"
bash "$harness" run --template "$template" --prefix "$prefix" --version "$version" "${harness_options[@]}" \
  --cd work --host -- bash "$0" --in-prefix "${script_words[@]}" || exit 1

failed=0
fail() { echo "$*"; failed=1; }
code=$(directive CODE)
status=$(tr -d '\r ' <"$work/status" 2>/dev/null)
[ "$status" = "$code" ] || fail "exit code ${status:-none}, expected $code"
# The runs before the caller's: each one's exit code, and the time of the first one's update.
update_time=""
step=0
while read -r kind rest; do
  step=$((step + 1))
  [ ! -f "$work/before-$step-failed" ] || fail "$(cat "$work/before-$step-failed")"
  [ "$kind" = run ] || continue
  before_status=$(tr -d '\r ' <"$work/before-$step-status" 2>/dev/null)
  [ "$before_status" = "${rest%% *}" ] || fail "run $step before the caller's: exit code ${before_status:-none}, expected ${rest%% *}"
  if [ -z "$update_time" ]; then
    update_time=$(head -n 1 "$work/before-$step-stdout" | sed -n 's/.*: run of \([0-9-]* [0-9:]*\) UTC on .*/\1/p')
  fi
done < <(directive BEFORE)
with_update_time() { sed "s/{update}/$update_time/g"; }

words=$(directive VERDICT | with_update_time)
usual_verdict=no
if [ -z "$words" ] && has_directive UPDATE_VERDICT; then
  words=$(verdict_words "$code after an update" | with_update_time) || exit 2
fi
if [ -z "$words" ]; then words=$(verdict_words "$code") || exit 2; usual_verdict=yes; fi
verdict=""
if [ "$words" != - ]; then verdict="TvkDmaMemoryCheckerUnattended: exit code $code: $words"; fi

# The header line: this program's version, a time during the run, the machine's name. Its
# line, LF ended, goes to the file $1; a header that is not one is said so.
expect_header() {
  local machine header pattern at
  machine=$(directive MACHINE); machine=${machine:-TESTPC}
  header=$(head -n 1 "$header_source" | tr -d '\r')
  pattern="^TvkDmaMemoryCheckerUnattended ${program_version//./\\.}: run of ([0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}) UTC on ${machine//\{u\}/$u_ansi}\$"
  if [[ $header =~ $pattern ]]; then
    at=$(date -u -d "${BASH_REMATCH[1]}" +%s)
    if [ "$at" -lt "$(cat "$work/started")" ] || [ "$at" -gt "$(cat "$work/ended")" ]; then
      fail "the header's time is not during the run: $header"
    fi
  else
    fail "the first line is no header of this run: $header"
  fi
  printf '%s\n' "$header" >"$1"
}

header_source=$work/stdout
blocked=no
if [ "$(directive CONSOLE)" = unread ]; then blocked=yes header_source=$work/log; fi

# What went to the log and to standard output, as LF text first.
: >"$work/expected-log"
run=$(directive RUN)
if [ -n "$run" ] || has_directive RAN; then
  expect_header "$work/expected-log"
  if [ -n "$run" ]; then
    lines=$(directive CHECKER_LINES)
    tr -d '\r' <"$work/direct" | if [ -n "$lines" ]; then head -n "$lines"; else cat; fi >>"$work/expected-log"
  fi
  directive TEXT | sed 's/{u}/'"$u_ansi"'/g' | with_update_time >>"$work/expected-log"
  if [ "$code" = 3010 ] && [ "$usual_verdict" = yes ] && [ -n "$run" ]; then
    # The guide's undo: the report's size, and its end address in MB.
    size=$(tr -d '\r' <"$work/direct" | sed -n 's/^Size of Trevok TvkDma memory: *\([0-9]*\) MB$/\1/p')
    end=$(tr -d '\r' <"$work/direct" | sed -n 's/^End address of Trevok TvkDma memory: *[0-9A-F]* (\([0-9]*\) MB)$/\1/p')
    printf 'TvkDmaMemoryCheckerUnattended: to set the area back as it was before the last update: %s\n' \
      "hwcontrol.exe modify tvkdma dmasize=${size}d  ramsize=${end}d -quiet" >>"$work/expected-log"
  fi
  [ -z "$verdict" ] || printf '%s\n' "$verdict" >>"$work/expected-log"
  sed 's/$/\r/' "$work/expected-log" >"$work/expected-stdout"
  limit=$(directive LIMIT)
  if [ -n "$limit" ]; then
    printf 'TvkDmaMemoryCheckerUnattended: the log is incomplete: a write to it failed\r\n' >>"$work/expected-stdout"
    sed 's/$/\r/' "$work/expected-log" | head -c "$limit" >"$work/expected-log.cut"
    mv "$work/expected-log.cut" "$work/expected-log"
  else
    sed 's/$/\r/' "$work/expected-log" >"$work/expected-log.crlf"
    mv "$work/expected-log.crlf" "$work/expected-log"
  fi
else
  : >"$work/expected-header"
  if has_directive TRIED; then expect_header "$work/expected-header"; fi
  {
    cat "$work/expected-header"
    if has_directive USAGE; then
      printf '%s\n' "Usage: TvkDmaMemoryCheckerUnattended [/log FILE] [-AutoUpdate]" \
        "                                     [-AutoUpdateOnlyIfOverlap]" \
        "       TvkDmaMemoryCheckerUnattended /summary FOLDER" \
        "       TvkDmaMemoryCheckerUnattended /?" \
        "The exit codes are listed in README.txt, section 10."
    fi
    directive LINE | sed 's/{u}/'"$u_ansi"'/g'
    [ -z "$verdict" ] || printf '%s\n' "$verdict"
  } | sed 's/$/\r/' >"$work/expected-stdout"
fi
# A console that took nothing: the run's text is in its log alone.
if [ "$blocked" = yes ]; then : >"$work/expected-stdout"; fi
if differs "standard output" "$work/expected-stdout" "$work/stdout"; then failed=1; fi
: >"$work/expected-stderr"
if differs "standard error" "$work/expected-stderr" "$work/stderr"; then failed=1; fi

log=$(directive LOG)
log_entry=none
if [ -n "$log" ]; then
  if differs "the log ($log)" "$work/expected-log" "$work/log"; then failed=1; fi
  log_entry=./$(cat "$work/log-entry")
fi
changes=$(diff "$work/before" "$work/after" | sed -n 's/^[<>] //p' | grep -vF "file $log_entry " || true)
if [ -n "$changes" ]; then fail "files other than the log were created, changed or deleted:"; echo "$changes"; fi

tool_started=no
[ -f "$work/tool-record" ] && tool_started=yes
expected_tool=$(directive TOOL)
slept_at_the_end=no slept=no
grep -qx slept "$work/tool-record-at-the-end" 2>/dev/null && slept_at_the_end=yes
grep -qx slept "$work/tool-record" 2>/dev/null && slept=yes
if [ "$expected_tool" = stopped ]; then
  [ "$tool_started" = yes ] || fail "the management tool started: no, expected yes (and stopped)"
  [ "$slept" = no ] || fail "the management tool was not stopped: it slept to its end"
else
  [ "$tool_started" = "$expected_tool" ] || fail "the management tool started: $tool_started, expected $expected_tool"
  if [ "$expected_tool" = yes ] && [ -n "$(directive TOOL_SLEEP)" ] && [ "$slept_at_the_end" = no ]; then
    fail "the management tool did not end by itself before the run did"
  fi
fi
starts=$(directive STARTS)
if [ -n "$starts" ]; then
  counted=$(find "$work" -maxdepth 1 \( -name tool-record -o -name 'before-*-tool-record' \) | wc -l)
  [ "$counted" = "$starts" ] || fail "the management tool started $counted times over the runs, expected $starts"
fi
exit "$failed"
