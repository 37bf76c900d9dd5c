#!/usr/bin/env bash
# Builds and runs every test: the portable core natively and under the sanitizers, a bounded
# fuzzing run, the Windows executable and its tests under Wine, and the same executable built by
# clang with its end-to-end tests and XP check.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

failed=()
for preset in host host-sanitize fuzz windows windows-clang; do
  echo "=== $preset"
  if cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" &&
     ctest --preset "$preset" -j "$(nproc)"; then
    :
  else
    failed+=("$preset")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All test suites passed."
