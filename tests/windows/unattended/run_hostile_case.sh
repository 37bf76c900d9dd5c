#!/usr/bin/env bash
# Runs one hostile case of the script for installers: a caller batch file that holds the exact
# command line (so no shell stands between the awkward arguments and cmd), on a machine where
# the default options apply an update. Checks the exit code, the one verdict line, the log,
# whether the management tool started, and that no file or folder under C:\ but the log was
# created, changed or deleted (a planted program that runs leaves a file, so it shows too).
#
#   run_hostile_case.sh --harness WINE_PREFIX_SH --template DIR --prefix DIR --case FILE
#                       --work DIR --script SCRIPT.cmd --exe CHECKER.EXE --tool HWCONTROL.EXE
#                       --holder FILE_HOLDER.EXE --planted PLANTED.EXE --standin STANDIN.EXE
#                       [--reg FILE.reg]...
#                       [--install SRC DEST]...
#
# The case file: directive lines "KEY value", then a line "---", then the caller's lines (LF
# here, CR LF when written; "{u}" stands for a u umlaut: OEM code page 850 in the caller, UTF-8
# on the Unix side, and in the verdict the ANSI code page 1252 in which Wine's cmd.exe writes
# to a pipe; "{work}" for the case's work folder, as Z:). Windows paths in directives are on drive C: or on a drive of DRIVE; a directive
# line that starts with "#" says why the case expects what it does.
#   CODE n                  the script's expected exit code
#   VERDICT line            its expected standard output, one line
#   OUTPUT line             a line the caller prints after the verdict (in order)
#   STDERR line             a line expected on standard error (Wine's cmd.exe, as the caller,
#                           complains of a very long line before the script starts)
#   ENCODING utf-16         standard output is expected in UTF-16 (a caller's cmd /u)
#   LOG path                the one file the run may write; without it nothing may change
#   RUN options | none      the log must hold a direct run's output with these options, or
#                           nothing, and then the verdict
#   LOGGED line             a line the log holds after that output, in place of the verdict
#                           (in order; a verdict that could not be read back, then the next)
#   LIMIT bytes             the caller runs with that file-size limit (a full disk: writes
#                           beyond it fail); the log must be the first LIMIT bytes of what
#                           RUN and LOGGED say
#   REMOVE path             a file of the script's folder removed before the run
#   TOOL yes | no           whether the management tool must have started
#   SCRIPT_FOLDER path      where the script, the checker and the tool go (C:\checker)
#   MKDIR path              a folder made before the run
#   FILE path text          a file made before the run, holding the text and a line end
#   EMPTY path              an empty file made before the run
#   PLANT path              a planted program: a copy of PLANTED.EXE, or for .bat and .cmd a
#                           batch file that leaves a file, as the planted program does
#   HOLD path               held open by another program while the caller runs
#   STANDIN path            a copy of the stand-in checker (checker_standin_win.cc), which
#                           the caller controls through its variables
#   LINK path target        a symbolic link to a Windows path of drive C:
#   COPY path               a file of the prefix made a copy of its own (the prefix is hard
#                           linked to the template: a case that may write it must not write
#                           through); files named by LOG and FILE are made so too
#   DRIVE letter: unix-dir  a drive letter mapped to a Unix folder (e.g. one that cannot be
#                           written even by root; relative: to the prefix's dosdevices)
# Standard error must be empty: the script prints nothing but its verdict.
set -uo pipefail
# shellcheck source=../show_difference.sh
source "$(dirname "$0")/../show_difference.sh"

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

directive() { sed -n '/^---$/q; p' "$case_file" | sed -n "s/^$1 //p"; }

if [ "${1:-}" = --in-prefix ]; then
  case_file=$2 work=$3 script=$4 exe=$5 tool=$6 holder=$7 planted=$8 standin=$9
  folder=$(directive SCRIPT_FOLDER); folder=${folder:-'C:\checker'}
  unix_folder=$(unix_path "$folder")
  mkdir -p "$unix_folder"
  cp "$script" "$unix_folder/TvkDmaMemoryCheckerUnattended.cmd"
  cp "$exe" "$unix_folder/TvkDmaMemoryChecker.exe"
  cp "$tool" "$unix_folder/hwcontrol.exe"
  # Hard links into the template are broken for every file the case may write.
  while read -r path; do
    destination=$(unix_path "$path")
    if [ -f "$destination" ] && [ ! -L "$destination" ]; then
      cp -p "$destination" "$destination.copy" && mv -f "$destination.copy" "$destination"
    fi
  done < <(directive COPY; directive LOG; directive FILE | sed 's/ .*//')
  # A "drive" unc/server/share maps the share \\server\share.
  while read -r letter target; do
    mkdir -p "$(dirname "$WINEPREFIX/dosdevices/${letter,,}")"
    ln -sfn "$target" "$WINEPREFIX/dosdevices/${letter,,}"
  done < <(directive DRIVE)
  while read -r path; do rm -f "$(unix_path "$path")"; done < <(directive REMOVE)
  while read -r path; do mkdir -p "$(unix_path "$path")"; done < <(directive MKDIR)
  while read -r path text; do printf '%s\r\n' "$text" >"$(unix_path "$path")"; done < <(directive FILE)
  while read -r path; do : >"$(unix_path "$path")"; done < <(directive EMPTY)
  while read -r path; do
    destination=$(unix_path "$path")
    mkdir -p "$(dirname "$destination")"
    case ${path,,} in
      *.bat | *.cmd) printf '@echo planted>"%%~f0.ran"\r\n' >"$destination" ;;
      *) cp "$planted" "$destination" ;;
    esac
  done < <(directive PLANT)
  while read -r path; do
    destination=$(unix_path "$path")
    mkdir -p "$(dirname "$destination")"
    cp "$standin" "$destination"
  done < <(directive STANDIN)
  while read -r path target; do
    destination=$(unix_path "$path")
    mkdir -p "$(dirname "$destination")"
    ln -sfn "$(unix_path "$target")" "$destination"
  done < <(directive LINK)
  mkdir -p "$WINEPREFIX/drive_c/work"
  sed '1,/^---$/d' "$case_file" | sed "s/{u}/$u_oem/g; s|{work}|Z:$work|g; s/\$/\r/" >"$work/caller.cmd"

  snapshot >"$work/before"
  export HWCONTROL_STANDIN_RECORD="Z:$work/tool-record"
  hold=$(directive HOLD)
  limit=$(directive LIMIT)
  limited=()
  if [ -n "$limit" ]; then
    # Writes beyond the limit fail (SIGXFSZ ignored, as a full disk would make them); the Wine
    # server, which writes the registry, is started outside it and stays up.
    wineserver -p
    wine cmd /c exit 0
    trap '' XFSZ
    limited=(prlimit "--fsize=$limit")
  fi
  run_caller() {
    if [ -n "$hold" ]; then
      FILE_HOLDER_PATH=${hold//\{u\}/$u_utf8} "${limited[@]}" wine "$holder" cmd /c "Z:$work/caller.cmd"
    else
      "${limited[@]}" wine cmd /c "Z:$work/caller.cmd"
    fi
  }
  # A "y" waits on standard input: nothing may let the checker read it. Under a limit the
  # output goes through pipes, so that the limit cuts only files that the run writes.
  if [ -n "$limit" ]; then
    run_caller < <(printf 'y\r\n') 2> >(cat >"$work/stderr") | cat >"$work/stdout"
    echo "${PIPESTATUS[0]}" >"$work/status"
    trap - XFSZ
    wait
  else
    run_caller < <(printf 'y\r\n') >"$work/stdout" 2>"$work/stderr"
    echo $? >"$work/status"
  fi
  snapshot >"$work/after"
  log=$(directive LOG)
  if [ -n "$log" ] && [ -f "$(unix_path "$log")" ]; then cp "$(unix_path "$log")" "$work/log"; fi
  run=$(directive RUN)
  if [ -n "$run" ] && [ "$run" != none ]; then
    # shellcheck disable=SC2086 # the options are words
    (cd "$unix_folder" && HWCONTROL_STANDIN_RECORD="Z:$work/direct-tool-record" \
      wine "$unix_folder/TvkDmaMemoryChecker.exe" $run </dev/null >"$work/direct" 2>/dev/null)
  fi
  exit 0
fi

harness="" template="" prefix="" case_file="" work="" script="" exe="" tool="" holder="" planted="" standin=""
harness_options=()
while [ $# -gt 0 ]; do
  case $1 in
    --harness) harness=$2; shift 2 ;;
    --template) template=$2; shift 2 ;;
    --prefix) prefix=$2; shift 2 ;;
    --case) case_file=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --script) script=$2; shift 2 ;;
    --exe) exe=$2; shift 2 ;;
    --tool) tool=$2; shift 2 ;;
    --holder) holder=$2; shift 2 ;;
    --planted) planted=$2; shift 2 ;;
    --standin) standin=$2; shift 2 ;;
    --reg) harness_options+=(--reg "$2"); shift 2 ;;
    --install) harness_options+=(--install "$2" "$3"); shift 3 ;;
    *) echo "run_hostile_case.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
for required in harness template prefix case_file work script exe tool holder planted standin; do
  if [ -z "${!required}" ]; then echo "run_hostile_case.sh: --${required//_/-} is required" >&2; exit 2; fi
done

rm -rf "$work"
mkdir -p "$work"
bash "$harness" run --template "$template" --prefix "$prefix" --version winxp "${harness_options[@]}" \
  --cd work --host -- bash "$0" --in-prefix "$case_file" "$work" "$script" "$exe" "$tool" "$holder" "$planted" "$standin" || exit 1

failed=0
fail() { echo "$*"; failed=1; }
code=$(directive CODE)
verdict=$(directive VERDICT); verdict=${verdict//\{u\}/$u_ansi}
status=$(cat "$work/status")
[ "$status" = "$code" ] || fail "exit code $status, expected $code"
{ printf '%s\r\n' "$verdict"; directive OUTPUT | sed 's/$/\r/'; } >"$work/expected-stdout"
if [ "$(directive ENCODING)" = utf-16 ]; then
  iconv -f CP1252 -t UTF-16LE "$work/expected-stdout" >"$work/expected-stdout.utf-16"
  mv "$work/expected-stdout.utf-16" "$work/expected-stdout"
fi
if differs "standard output" "$work/expected-stdout" "$work/stdout"; then failed=1; fi
directive STDERR >"$work/expected-stderr"
if differs "standard error" "$work/expected-stderr" "$work/stderr"; then failed=1; fi

log=$(directive LOG)
log_entry=""
if [ -n "$log" ]; then
  log_entry=${log//\{u\}/$u_utf8}; log_entry=./${log_entry:3}; log_entry=${log_entry//\\//}
fi
changes=$(diff "$work/before" "$work/after" | sed -n 's/^[<>] //p' | grep -vF "file $log_entry " || true)
if [ -n "$changes" ]; then fail "files other than the log were created, changed or deleted:"; echo "$changes"; fi

run=$(directive RUN)
if [ -n "$run" ]; then
  if [ "$run" = none ]; then : >"$work/expected-log"; else cp "$work/direct" "$work/expected-log"; fi
  logged=$(directive LOGGED)
  if [ -n "$logged" ]; then printf '%s\n' "$logged" | sed 's/$/\r/' >>"$work/expected-log"
  else printf '%s\r\n' "$verdict" >>"$work/expected-log"; fi
  limit=$(directive LIMIT)
  if [ -n "$limit" ]; then
    head -c "$limit" "$work/expected-log" >"$work/expected-log.cut"
    mv "$work/expected-log.cut" "$work/expected-log"
  fi
  if differs "the log" "$work/expected-log" "$work/log"; then failed=1; fi
fi

tool_started=no
[ -f "$work/tool-record" ] && tool_started=yes
[ "$tool_started" = "$(directive TOOL)" ] || fail "the management tool started: $tool_started, expected $(directive TOOL)"
exit "$failed"
