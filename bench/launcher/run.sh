#!/usr/bin/env bash
# Builds the launcher's benchmark with the cross toolchain and runs it under Wine in a prefix of
# its own (winxp), with the stand-in tool in the benchmark's current directory.
#   bench/launcher/run.sh [BUILD_DIR]      (default: build/bench-launcher)
set -euo pipefail
repository=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$repository/build/bench-launcher}

cmake -S "$repository/bench/launcher" -B "$build" -G Ninja \
  --toolchain "$repository/cmake/mingw-w64-i686-xp.cmake" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$build" >/dev/null

prefix_script=$repository/tests/windows/wine_prefix.sh
bash "$prefix_script" template "$build/wine-prefixes/template"
bash "$prefix_script" run --template "$build/wine-prefixes/template" --prefix "$build/wine-prefixes/bench" \
  --version winxp --install "$build/standin/hwcontrol.exe" launcher/hwcontrol.exe --cd launcher \
  -- "$build/launcher_bench.exe"
