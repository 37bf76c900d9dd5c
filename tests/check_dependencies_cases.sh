#!/usr/bin/env bash
# The dependency check against each fault, on a copy of README.md, scripts/install-deps.sh and
# the CMake files of ROOT: the copy as it is passes, and each fault fails with its message. The
# copy's path holds a blank, as a clone's may.
#   check_dependencies_cases.sh ROOT WORK
set -uo pipefail
root=$1 work=$2
check=$root/tests/check_dependencies.sh
copy="$work/a copy"

failed=0
# expect <case> <message regex or "passes"> <packages...>: runs the check on $copy.
expect() {
  local name=$1 wanted=$2 output status
  shift 2
  output=$(bash "$check" "$copy" "$@" 2>&1)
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
  rm -rf "$copy"
  mkdir -p "$copy/scripts" "$copy/cmake" "$copy/probes"
  cp "$root/README.md" "$copy/"
  cp "$root/scripts/install-deps.sh" "$copy/scripts/"
  cp "$root/cmake/RequiredPrograms.cmake" "$root/cmake/Package.cmake" "$copy/cmake/"
  cp "$root/probes/CMakeLists.txt" "$copy/probes/"
}

fresh_copy
expect good_copy passes zip wine
fresh_copy
expect package_not_installed "the package nosuchpackage, which scripts/install-deps.sh does not install" zip nosuchpackage
fresh_copy
sed -i '/these packages of Debian 12:$/{n;n;s/$/ extra-package/}' "$copy/README.md"
expect readme_lists_more "README.md lists packages that scripts/install-deps.sh does not install: extra-package" zip
fresh_copy
sed -i 's/^packages=(/packages=(new-package /' "$copy/scripts/install-deps.sh"
expect script_installs_more "scripts/install-deps.sh installs packages that README.md does not list: new-package" zip
fresh_copy
sed -i '/these packages of Debian 12:$/,$d' "$copy/README.md"
expect readme_lists_none "README.md lists no packages" zip
fresh_copy
echo 'find_program(TVKDMA_NEW_TOOL newtool)' >>"$copy/probes/CMakeLists.txt"
expect lookup_without_package "programs looked up without their package" zip
exit "$failed"
