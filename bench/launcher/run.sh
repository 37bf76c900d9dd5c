#!/usr/bin/env bash
# Builds the launcher's benchmark in the windows preset and runs it under Wine in a prefix of its
# own (winxp), with the stand-in tool in the benchmark's current directory.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

scripts/install-deps.sh >&2
cmake --preset windows >/dev/null
cmake --build --preset windows --target launcher_bench hwcontrol_standin >/dev/null

build=$root/build/windows
template=$build/wine-prefixes/template
bash tests/windows/wine_prefix.sh template "$template"
bash tests/windows/wine_prefix.sh run --template "$template" --prefix "$build/bench-launcher/prefix" \
  --version winxp --install "$build/tests/windows/standin/hwcontrol.exe" launcher/hwcontrol.exe --cd launcher \
  -- "$build/bench/launcher/launcher_bench.exe"
