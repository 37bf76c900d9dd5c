#!/usr/bin/env bash
# Holds the packages of set-up to the build and to README.md:
#   check_dependencies.sh ROOT [PACKAGE...]
# - each PACKAGE (those that the build's program lookups name) is installed by
#   scripts/install-deps.sh;
# - README.md's list (the indented lines after "these packages of Debian 12:") is exactly that
#   script's list;
# - no CMake file below ROOT but cmake/RequiredPrograms.cmake calls find_program, so that every
#   lookup names its package.
set -uo pipefail
root=$1
shift

failed=0
fail() { echo "$*"; failed=1; }

installed=$(sed -n '/^packages=(/,/)/p' "$root/scripts/install-deps.sh" |
  sed 's/^packages=(//; s/)[[:space:]]*$//; s/"\$@"//' | tr -s ' \t' '\n\n' | sed '/^$/d' | sort -u)
[ -n "$installed" ] || fail "no packages=( ... ) list in scripts/install-deps.sh"

for package in "$@"; do
  grep -qxF "$package" <<<"$installed" ||
    fail "the build finds a program of the package $package, which scripts/install-deps.sh does not install"
done

listed=$(awk '/these packages of Debian 12:$/ { found = 1; next }
              found && /^    / { print; started = 1; next }
              found && started { exit }' "$root/README.md" | tr -s ' \t' '\n\n' | sed '/^$/d' | sort -u)
[ -n "$listed" ] || fail "README.md lists no packages after \"these packages of Debian 12:\""
only_readme=$(comm -23 <(echo "$listed") <(echo "$installed"))
only_script=$(comm -13 <(echo "$listed") <(echo "$installed"))
[ -z "$only_readme" ] || fail "README.md lists packages that scripts/install-deps.sh does not install:" $only_readme
[ -z "$only_script" ] || fail "scripts/install-deps.sh installs packages that README.md does not list:" $only_script

lookups=$(find "$root" -path "$root/build" -prune -o \( -name '*.cmake' -o -name CMakeLists.txt \) -type f \
  ! -path "$root/cmake/RequiredPrograms.cmake" -exec grep -nE '(^|[^_[:alnum:]])find_program\(' /dev/null {} + | sort)
[ -z "$lookups" ] || fail "programs looked up without their package (use tvkdma_require_program):" $'\n'"$lookups"

exit "$failed"
