#!/usr/bin/env bash
# Runs one Windows test program in a Wine prefix of its own.
#
#   wine_prefix.sh template DIR
#       Makes the shared template prefix (32-bit) that every test prefix is copied from.
#   wine_prefix.sh run --template DIR --prefix DIR --version winxp|win7|...
#                     [--reg FILE.reg]... [--install SRC DEST]... [--before EXE ARG] [--cd DIR] [--host]
#                     -- PROGRAM [ARGS...]
#       Copies the template, sets the Windows version, imports the .reg files, copies files
#       into the prefix (DEST relative to drive_c), runs PROGRAM under wine with the test's
#       standard streams and exits with its exit code. --before runs the Windows program EXE
#       with ARG first, under a wineserver kept up (-p) to the end, so that the volatile
#       registry keys it makes last into PROGRAM's run; when it fails, PROGRAM does not run.
#       With --host, PROGRAM is a host command run with WINEPREFIX set to the prepared prefix,
#       for drivers that start wine themselves. The prefix's wineserver is stopped at the end;
#       the prefix is kept only when the test failed.
set -euo pipefail

export WINEDEBUG=-all
export WINEARCH=win32
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

make_template() {
  local dir=$1
  if [ -f "$dir/.tvkdma-template-ready" ]; then return 0; fi
  rm -rf "$dir"
  mkdir -p "$(dirname "$dir")"
  WINEPREFIX=$dir wineboot -i >"$dir.log" 2>&1 || { cat "$dir.log" >&2; return 1; }
  WINEPREFIX=$dir wineserver -w
  touch "$dir/.tvkdma-template-ready"
}

run_test() {
  local template="" prefix="" version="" cd_dir="" runner=wine
  local -a regs=() installs=() before=()
  while [ $# -gt 0 ]; do
    case $1 in
      --template) template=$2; shift 2 ;;
      --prefix) prefix=$2; shift 2 ;;
      --version) version=$2; shift 2 ;;
      --reg) regs+=("$2"); shift 2 ;;
      --install) installs+=("$2" "$3"); shift 3 ;;
      --before) before=("$2" "$3"); shift 3 ;;
      --cd) cd_dir=$2; shift 2 ;;
      --host) runner=""; shift ;;
      --) shift; break ;;
      *) echo "wine_prefix.sh: unknown option $1" >&2; return 2 ;;
    esac
  done
  [ -n "$template" ] && [ -n "$prefix" ] && [ -n "$version" ] && [ $# -gt 0 ] || {
    echo "wine_prefix.sh run: --template, --prefix, --version and a program are required" >&2; return 2; }

  rm -rf "$prefix"
  mkdir -p "$(dirname "$prefix")"
  # Hard links keep the copy cheap. Wine rewrites its registry files by replacing them, and
  # files installed below are unlinked first, so the template itself is never written.
  cp -al "$template" "$prefix"
  local reg
  for reg in "$prefix"/*.reg; do cp --remove-destination "$template/$(basename "$reg")" "$reg"; done
  export WINEPREFIX=$prefix
  local log=$prefix/setup.log
  # Volatile keys live only in the wineserver: keep it up from the first Wine call on.
  if [ ${#before[@]} -gt 0 ]; then wineserver -p >>"$log" 2>&1; fi

  # The first Wine call starts the prefix's background processes, which keep its standard
  # output: it goes to the log, never to the test's captured pipe.
  wine reg add 'HKCU\Software\Wine' /v Version /d "$version" /f >>"$log" 2>&1
  for reg in "${regs[@]}"; do
    wine regedit /S "$(winepath -w "$reg")" >>"$log" 2>&1
  done
  local i
  for ((i = 0; i < ${#installs[@]}; i += 2)); do
    local dest=$prefix/drive_c/${installs[i + 1]}
    mkdir -p "$(dirname "$dest")"
    rm -f "$dest"
    cp "${installs[i]}" "$dest"
  done

  local status=0
  if [ ${#before[@]} -gt 0 ]; then
    wine "${before[0]}" "${before[1]}" >>"$log" || status=$?
    if [ "$status" -ne 0 ]; then echo "wine_prefix.sh: $(basename "${before[0]}") failed with $status" >&2; fi
  fi
  if [ "$status" -ne 0 ]; then
    :
  elif [ -n "$cd_dir" ]; then
    mkdir -p "$prefix/drive_c/$cd_dir"
    (cd "$prefix/drive_c/$cd_dir" && ${runner:+"$runner"} "$@") || status=$?
  else
    ${runner:+"$runner"} "$@" || status=$?
  fi
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  if [ "$status" -eq 0 ]; then rm -rf "$prefix"; fi
  return "$status"
}

case ${1:-} in
  template) make_template "$2" ;;
  run) shift; run_test "$@" ;;
  *) echo "usage: wine_prefix.sh template DIR | run ... -- PROGRAM [ARGS...]" >&2; exit 2 ;;
esac
