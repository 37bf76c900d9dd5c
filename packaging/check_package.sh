#!/usr/bin/env bash
# Builds the release zip and checks it: exactly the executable, README.md and SHA256SUMS; the
# sums match; the files are the ones built and written; the version resource carries VERSION.
#   check_package.sh BUILD_DIR ZIP VERSION README WINDRES
set -euo pipefail
build_dir=$1 zip=$2 version=$3 readme=$4 windres=$5
fail() { echo "check_package.sh: $*" >&2; exit 1; }

cmake --build "$build_dir" --target package_zip >/dev/null
[ -f "$zip" ] || fail "no package at $zip"

expected=$'README.md\nSHA256SUMS\nTvkDmaMemoryChecker.exe'
# cmake's own archive support, so that nothing beyond the build's tools is needed.
listed=$(cmake -E tar tf "$zip" | LC_ALL=C sort)
[ "$listed" = "$expected" ] || fail "package holds: $(echo $listed)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$zip")
(cd "$work" && sha256sum --quiet --strict -c SHA256SUMS) || fail "SHA256SUMS does not match"
[ "$(cut -d' ' -f3 "$work/SHA256SUMS" | LC_ALL=C sort | tr '\n' ' ')" = "README.md TvkDmaMemoryChecker.exe " ] ||
  fail "SHA256SUMS names: $(cat "$work/SHA256SUMS")"
cmp -s "$work/README.md" "$readme" || fail "README.md differs from the source's"
cmp -s "$work/TvkDmaMemoryChecker.exe" "$build_dir/TvkDmaMemoryChecker.exe" || fail "the executable differs from the one built"

resources=$("$windres" -i "$work/TvkDmaMemoryChecker.exe" -O rc)
IFS=. read -r major minor patch _ <<<"$version"
commas="$major, $minor, $patch, 0"
for expected_line in "FILEVERSION $commas" "PRODUCTVERSION $commas" \
    "VALUE \"FileVersion\", \"$version\"" "VALUE \"ProductVersion\", \"$version\"" \
    "VALUE \"ProductName\", \"TvkDmaMemoryChecker\"" \
    "VALUE \"OriginalFilename\", \"TvkDmaMemoryChecker.exe\""; do
  grep -qF -- "$expected_line" <<<"$resources" || fail "version resource lacks: $expected_line"
done
echo "package $(basename "$zip"): contents, checksums and version $version check out"
