#!/usr/bin/env bash
# Builds the XP executable and runs it under Wine, interactive in this terminal, on a sample
# machine: the driver's area overlaps the PCI address space (4 GB installed, PCI space at
# D0000000, area CE000000 + 64 MB). WMI is served by the test suite's locator double, and the
# hwcontrol.exe beside the checker is the test suite's stand-in, which changes nothing.
# Arguments are passed to the checker, e.g. scripts/run.sh -AutoUpdate
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install-deps.sh >&2
cmake --preset windows >/dev/null
cmake --build --preset windows --target TvkDmaMemoryChecker wmi_double hwcontrol_standin >/dev/null

build=$root/build/windows
template=$build/wine-prefixes/template
sample=$build/sample-xp
bash tests/windows/wine_prefix.sh template "$template"
tests/windows/fixtures/registry/to_utf16_reg.sh scripts/sample-xp/driver_parameters.reg "$sample/driver_parameters.reg"

export WINEDLLOVERRIDES=wbemprox=n
export TVKDMA_WMI_FIXTURE=Z:$root/scripts/sample-xp/wmi_fixture.txt
exec bash tests/windows/wine_prefix.sh run --template "$template" --prefix "$sample/prefix" --version winxp \
  --reg "$sample/driver_parameters.reg" \
  --install "$build/tests/windows/wmi_double/wbemprox.dll" windows/system32/wbem/wbemprox.dll \
  --install "$build/tests/windows/standin/hwcontrol.exe" checker/hwcontrol.exe \
  --install "$build/TvkDmaMemoryChecker.exe" checker/TvkDmaMemoryChecker.exe \
  --cd checker -- TvkDmaMemoryChecker.exe "$@"
