#!/usr/bin/env bash
# Builds the checker, the minimal program and the WMI double, and runs the whole-run benchmark
# under Wine in a winxp prefix with the driver's values of an optimally configured machine and
# its physical memory map in the registry (memory_map.txt), which both programs read: first the
# checker against the minimal program, then both over 1,000 to 100,000 ranges.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

scripts/install-deps.sh time >&2
cmake --preset windows >/dev/null
cmake --build --preset windows --target TvkDmaMemoryChecker wmi_double minimal_run whole_run_bench \
  set_physical_memory_map >/dev/null

build=$root/build/windows
template=$build/wine-prefixes/template
bash tests/windows/wine_prefix.sh template "$template"
tests/windows/fixtures/registry/to_utf16_reg.sh tests/windows/fixtures/registry/layout_optimal.reg \
  "$build/bench-whole-run/layout_optimal.reg"

export WINEDLLOVERRIDES=wbemprox=n
prefix_options=(--template "$template" --prefix "$build/bench-whole-run/prefix" --version winxp
  --reg "$build/bench-whole-run/layout_optimal.reg"
  --before "$build/tests/windows/set_physical_memory_map.exe" "Z:$root/bench/whole_run/memory_map.txt"
  --install "$build/tests/windows/wmi_double/wbemprox.dll" windows/system32/wbem/wbemprox.dll
  --install "$build/TvkDmaMemoryChecker.exe" bench/TvkDmaMemoryChecker.exe
  --install "$build/bench/whole_run/minimal_run.exe" bench/minimal_run.exe --cd bench)
bash tests/windows/wine_prefix.sh run "${prefix_options[@]}" -- "$build/bench/whole_run/whole_run_bench.exe"
echo
bash tests/windows/wine_prefix.sh run "${prefix_options[@]}" --host -- bash "$root/bench/whole_run/scale.sh"
