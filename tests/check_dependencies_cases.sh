#!/usr/bin/env bash
# The dependency check against each fault, on a copy of README.md, scripts/install-deps.sh and
# the CMake files of ROOT: the copy as it is passes, and each fault fails with its message.
#   check_dependencies_cases.sh ROOT WORK
set -uo pipefail
root=$1 work=$2
check=$root/tests/check_dependencies.sh

failed=0
# expect <case> <message regex or "passes"> <packages...>: runs the check on $work/copy.
expect() {
  local name=$1 wanted=$2 output status
  shift 2
  output=$(bash "$check" "$work/copy" "$@" 2>&1)
  status=$?
  if [ "$wanted" = passes ]; then
    [ $status -eq 0 ] || { echo "$name: failed on the good copy:"; echo "$output"; failed=1; }
  elif [ $status -eq 0 ]; then
    echo "$name: passed, expected a failure matching: $wanted"; failed=1
  elif ! grep -qE -- "$wanted" <<<"$output"; then
    echo "$name: failed, but not with a message matching: $wanted"; echo "$output"; failed=1
  fi
}
fresh_copy() {
  rm -rf "$work/copy"
  mkdir -p "$work/copy/scripts" "$work/copy/cmake" "$work/copy/probes"
  cp "$root/README.md" "$work/copy/"
  cp "$root/scripts/install-deps.sh" "$work/copy/scripts/"
  cp "$root/cmake/RequiredPrograms.cmake" "$root/cmake/Package.cmake" "$work/copy/cmake/"
  cp "$root/probes/CMakeLists.txt" "$work/copy/probes/"
}

fresh_copy
expect good_copy passes zip wine
fresh_copy
expect package_not_installed "the package nosuchpackage, which scripts/install-deps.sh does not install" zip nosuchpackage
fresh_copy
sed -i '/these packages of Debian 12:$/{n;n;s/$/ extra-package/}' "$work/copy/README.md"
expect readme_lists_more "README.md lists packages that scripts/install-deps.sh does not install: extra-package" zip
fresh_copy
sed -i 's/^packages=(/packages=(new-package /' "$work/copy/scripts/install-deps.sh"
expect script_installs_more "scripts/install-deps.sh installs packages that README.md does not list: new-package" zip
fresh_copy
sed -i '/these packages of Debian 12:$/,$d' "$work/copy/README.md"
expect readme_lists_none "README.md lists no packages" zip
fresh_copy
echo 'find_program(TVKDMA_NEW_TOOL newtool)' >>"$work/copy/probes/CMakeLists.txt"
expect lookup_without_package "programs looked up without their package" zip
exit "$failed"
