# Sourced by the runners of the run for installers' tests: the verdicts, and for the runners
# that take the guide's examples and run them, as printed, under Wine's cmd.exe, the machines
# they make one after another in one prefix.
#
#   make_machine NAME REG WMI VERSION
# Makes the prefix's machine: its computer name, the driver's registry values (the .reg file
# REG, or none for "-"), the Windows version, and WMI for the runs that follow: Wine's own for
# "-", switched off for "disabled", or the locator double with the fixture file WMI (the double
# must be installed in the prefix). Exports what the runs need of the environment.
make_machine() {
  local name=$1 reg=$2 wmi=$3 version=$4
  wine reg add 'HKLM\System\CurrentControlSet\Control\ComputerName\ActiveComputerName' /v ComputerName \
    /d "$name" /f >/dev/null 2>&1
  wine reg delete 'HKLM\SYSTEM\CurrentControlSet\Services\TvkDma0' /f >/dev/null 2>&1
  if [ "$reg" != - ]; then wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1; fi
  wine reg add 'HKCU\Software\Wine' /v Version /d "$version" /f >/dev/null 2>&1
  unset TVKDMA_WMI_FIXTURE
  case $wmi in
    -) export WINEDLLOVERRIDES="mscoree,mshtml=" ;;
    disabled) export WINEDLLOVERRIDES="wbemprox=d" ;;
    *) export WINEDLLOVERRIDES="wbemprox=n" TVKDMA_WMI_FIXTURE="Z:$wmi" ;;
  esac
}

# The program a machine runs: the real one, the real one with a fault after its update began
# ("crashing"), or the stand-in that only ends with an exit code ("standin").
#   program_for KIND REAL CRASHING STANDIN
program_for() {
  case $1 in
    real) echo "$2" ;;
    crashing) echo "$3" ;;
    standin) echo "$4" ;;
    *) echo "machine.sh: no program $1" >&2; return 2 ;;
  esac
}

# The verdict's words for an exit code, as the program words them (for 10, those of a failed
# query).
verdict_words() {
  case $1 in
    0) echo "nothing to do" ;;
    2) echo "the update failed" ;;
    3) echo "a risky layout is left as it is" ;;
    4) echo "memory is wasted and left as it is" ;;
    5) echo "nothing to judge: the driver is not installed or has 0 MB" ;;
    6) echo "arguments not understood" ;;
    7) echo "the run ended abnormally before any update" ;;
    8) echo "the log cannot be written or is not a log of this program: nothing ran" ;;
    9) echo "the run ended abnormally after an update began: it may have been applied" ;;
    10) echo "not judged: a WMI query failed" ;;
    11) echo "not judged: not Windows XP 32-bit" ;;
    # The verdicts about an earlier update, "{update}" in place of that update's time.
    "3010 after an update") echo "updated at {update} UTC, waiting for a reboot" ;;
    "2 after an update") echo "the update of {update} UTC did not take effect after a reboot" ;;
    3010) echo "updated: hwcontrol.exe was run with the new settings: reboot the PC and run this program again to confirm" ;;
    *) echo "machine.sh: no verdict for code $1" >&2; return 2 ;;
  esac
}

# Runs the caller batch file CALLER (a Windows path) under Wine's cmd, on the function's
# standard streams. HOLD: a Windows path that FILE_HOLDER.EXE holds open meanwhile (sharing what
# FILE_HOLDER_SHARING in the environment says), or empty. LIMIT: a file-size limit in bytes, or
# empty: writes beyond it fail, SIGXFSZ ignored, as a full disk would make them; the Wine
# server, which writes the registry, runs outside it and stays up.
#   run_caller_file CALLER HOLD LIMIT FILE_HOLDER.EXE
run_caller_file() {
  local caller=$1 hold=$2 limit=$3 holder=$4 limited=() status=0
  if [ -n "$limit" ]; then
    wineserver -p
    trap '' XFSZ
    limited=(prlimit "--fsize=$limit")
  fi
  if [ -n "$hold" ]; then
    FILE_HOLDER_PATH=$hold "${limited[@]}" wine "$holder" cmd /c "$caller" || status=$?
  else
    "${limited[@]}" wine cmd /c "$caller" || status=$?
  fi
  trap - XFSZ
  return "$status"
}
