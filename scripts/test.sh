#!/usr/bin/env bash
# Builds and runs every test: the portable core natively and under the sanitizers, a bounded
# fuzzing run, the Windows executables and their tests under Wine, and the same executables
# built by clang with their end-to-end tests and checks. The presets build and test at once,
# each into a log of its own (build/test-logs/<preset>.log), printed whole in this order as each
# is done.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
SECONDS=0

presets=(host host-sanitize fuzz windows windows-clang)
logs=build/test-logs
mkdir -p "$logs"
jobs=$(nproc)

run_preset() {
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1" && ctest --preset "$1" -j "$jobs"
}

declare -A pids
for preset in "${presets[@]}"; do
  run_preset "$preset" >"$logs/$preset.log" 2>&1 &
  pids[$preset]=$!
done

failed=()
for preset in "${presets[@]}"; do
  status=0
  wait "${pids[$preset]}" || status=$?
  echo "=== $preset"
  cat "$logs/$preset.log"
  [ "$status" -eq 0 ] || failed+=("$preset")
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "FAILED: ${failed[*]} (after $((SECONDS / 60)) min $((SECONDS % 60)) s)"
  exit 1
fi
echo "All test suites passed in $((SECONDS / 60)) min $((SECONDS % 60)) s."
