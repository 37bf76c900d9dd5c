#!/usr/bin/env bash
# Builds the release zip and checks it: the same bytes when the caller's environment holds zip
# options; exactly the executable, the script for installers, README.md and SHA256SUMS, in that
# order; each entry dated EPOCH, mode 0644, without extra fields; the sums match; the executable
# is the one built, the script the source's with CR LF line ends, README.md the source's with
# the version filled in; the version resource carries VERSION.
#   check_package.sh BUILD_DIR ZIP VERSION README SCRIPT EPOCH WINDRES
set -euo pipefail
build_dir=$1 zip=$2 version=$3 readme=$4 script=$5 epoch=$6 windres=$7
fail() { echo "check_package.sh: $*" >&2; exit 1; }
script_name=$(basename "$script")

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

expected=$(printf '%s\n' TvkDmaMemoryChecker.exe "$script_name" README.md SHA256SUMS)
listed=$(zipinfo -1 "$zip")
[ "$listed" = "$expected" ] || fail "package holds, in this order: $(echo $listed)"

# DOS times have two-second steps; zip rounds an odd second up.
dos_time=$(TZ=UTC date -d "@$((epoch + epoch % 2))" '+%Y %b %-d %H:%M:%S')
details=$(zipinfo -v "$zip")
for field in "file last modified on (DOS date/time): *$dos_time" "length of extra field: *0 bytes" \
    "Unix file attributes (100644 octal)"; do
  count=$(grep -c -- "$field" <<<"$details" || true)
  [ "$count" -eq 4 ] || fail "$count of the 4 entries show: $field"
done

unzip -q "$zip" -d "$work"
(cd "$work" && sha256sum --quiet --strict -c SHA256SUMS) || fail "SHA256SUMS does not match"
[ "$(cut -d' ' -f3 "$work/SHA256SUMS" | tr '\n' ' ')" = "TvkDmaMemoryChecker.exe $script_name README.md " ] ||
  fail "SHA256SUMS names: $(cat "$work/SHA256SUMS")"
cmp -s "$work/TvkDmaMemoryChecker.exe" "$build_dir/TvkDmaMemoryChecker.exe" || fail "the executable differs from the one built"
sed 's/$/\r/' "$script" | cmp -s - "$work/$script_name" || fail "$script_name is not the source's with CR LF line ends"

# The version lives in the CMake project only; the packaged README names it.
sed "s/<version>/$version/g" "$readme" | cmp -s - "$work/README.md" ||
  fail "README.md is not the source's with <version> replaced by $version"
grep -qF "TvkDmaMemoryChecker-$version.zip" "$work/README.md" || fail "README.md does not name TvkDmaMemoryChecker-$version.zip"

resources=$("$windres" -i "$work/TvkDmaMemoryChecker.exe" -O rc)
IFS=. read -r major minor patch _ <<<"$version"
commas="$major, $minor, $patch, 0"
for expected_line in "FILEVERSION $commas" "PRODUCTVERSION $commas" \
    "VALUE \"FileVersion\", \"$version\"" "VALUE \"ProductVersion\", \"$version\"" \
    "VALUE \"ProductName\", \"TvkDmaMemoryChecker\"" \
    "VALUE \"OriginalFilename\", \"TvkDmaMemoryChecker.exe\""; do
  grep -qF -- "$expected_line" <<<"$resources" || fail "version resource lacks: $expected_line"
done
echo "package $(basename "$zip"): contents, order, dates, modes, checksums and version $version check out"
