#!/usr/bin/env bash
# Builds the release zip and checks it: the same bytes when the caller's environment holds zip
# options, and, the zip built without them, what check_zip.sh checks, against the executables
# of the build.
#   check_package.sh BUILD_DIR ZIP VERSION README EPOCH WINDRES
set -euo pipefail
build_dir=$1 zip=$2 version=$3 readme=$4 epoch=$5 windres=$6
fail() { echo "check_package.sh: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The caller's zip options do not reach the package: zip reads ZIPOPT, or ZIP when ZIPOPT is
# empty or unset. Built with both set, the zip is the same bytes as without; the zip checked
# below is the one built without.
rm -f "$zip"
ZIPOPT=-0 ZIP=-0 cmake --build "$build_dir" --target package_zip >/dev/null
[ -f "$zip" ] || fail "no package at $zip"
mv "$zip" "$work/with_zip_options.zip"
env -u ZIPOPT -u ZIP cmake --build "$build_dir" --target package_zip >/dev/null
[ -f "$zip" ] || fail "no package at $zip"
cmp -s "$work/with_zip_options.zip" "$zip" || fail "built with ZIPOPT=-0 ZIP=-0 set, the zip differs from one built without"

bash "$(dirname "$0")/check_zip.sh" "$zip" "$build_dir" "$version" "$readme" "$epoch" "$windres"

# The zip's own sum beside it, in sha256sum's format, checked with the guide's command in the
# zip's folder.
sums="$zip.sha256"
[ -f "$sums" ] || fail "no checksum file beside the zip: $sums"
[ "$(cat "$sums")" = "$(sha256sum "$zip" | cut -d' ' -f1)  $(basename "$zip")" ] ||
  fail "$sums does not hold the zip's SHA-256 and name"
command="sha256sum -c $(basename "$zip").sha256"
grep -qxF "    ${command//$version/<version>}" "$readme" || fail "the guide does not print: ${command//$version/<version>}"
(cd "$(dirname "$zip")" && $command >/dev/null) || fail "$command fails"
