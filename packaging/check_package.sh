#!/usr/bin/env bash
# Builds the release zip and checks it: the same bytes when the caller's environment holds zip
# options; exactly the executable, the script for installers, README.txt and SHA256SUMS, in that
# order; each entry dated EPOCH, mode 0644, without extra fields; the sums match; the executable
# is the one built, the script the source's with CR LF line ends; README.txt (the guide for
# the field, README) as check_packaged_readme.sh wants it; the version resource is the expected
# one, whole, with VERSION.
#   check_package.sh BUILD_DIR ZIP VERSION README SCRIPT EPOCH WINDRES
set -euo pipefail
build_dir=$1 zip=$2 version=$3 readme=$4 script=$5 epoch=$6 windres=$7
fail() { echo "check_package.sh: $*" >&2; exit 1; }
script_name=$(basename "$script")
readme_name=README.txt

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

expected=$(printf '%s\n' TvkDmaMemoryChecker.exe "$script_name" "$readme_name" SHA256SUMS)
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
# The guide's command for verifying the files on Linux, run as it prints it, names all three.
# shellcheck source=../tests/windows/guide_blocks.sh
verify=$(source "$(dirname "$0")/../tests/windows/guide_blocks.sh" &&
         guide_block "$readme" "Verify the files on the machine where the zip was downloaded")
[ "$verify" = "sha256sum -c SHA256SUMS" ] || fail "the guide verifies the files on Linux with: ${verify:-nothing}"
verified=$(cd "$work" && eval "$verify") || fail "the guide's $verify fails: $verified"
[ "$verified" = "$(printf '%s: OK\n' TvkDmaMemoryChecker.exe "$script_name" "$readme_name")" ] ||
  fail "the guide's $verify says: $verified"
[ "$(cut -d' ' -f3 "$work/SHA256SUMS" | tr '\n' ' ')" = "TvkDmaMemoryChecker.exe $script_name $readme_name " ] ||
  fail "SHA256SUMS names: $(cat "$work/SHA256SUMS")"
cmp -s "$work/TvkDmaMemoryChecker.exe" "$build_dir/TvkDmaMemoryChecker.exe" || fail "the executable differs from the one built"
LC_ALL=C sed 's/\r*$/\r/' "$script" | cmp -s - "$work/$script_name" || fail "$script_name is not the source's with CR LF line ends"

bash "$(dirname "$0")/check_packaged_readme.sh" "$work/$readme_name" "$readme" "$version"

# The version resource whole, every number and string of it as the Properties page shows them.
IFS=. read -r major minor patch _ <<<"$version"
expected_resource=$(cat <<EOF
1 VERSIONINFO
 FILEVERSION $major, $minor, $patch, 0
 PRODUCTVERSION $major, $minor, $patch, 0
 FILEFLAGSMASK 0x3f
 FILEOS 0x40004
 FILETYPE 0x1
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904B0"
    BEGIN
      VALUE "CompanyName", "TvkDmaMemoryChecker project"
      VALUE "FileDescription", "Checks the TvkDma driver's reserved memory against the PCI address space"
      VALUE "FileVersion", "$version"
      VALUE "InternalName", "TvkDmaMemoryChecker"
      VALUE "LegalCopyright", "Copyright (C) TvkDmaMemoryChecker project"
      VALUE "OriginalFilename", "TvkDmaMemoryChecker.exe"
      VALUE "ProductName", "TvkDmaMemoryChecker"
      VALUE "ProductVersion", "$version"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x409, 1200
  END
END
EOF
)
resource=$("$windres" -i "$work/TvkDmaMemoryChecker.exe" -O rc | sed -n '/^1 VERSIONINFO$/,/^END$/p')
[ "$resource" = "$expected_resource" ] ||
  fail "the version resource is not the expected one (< expected, > found):"$'\n'"$(diff <(echo "$expected_resource") <(echo "$resource"))"
echo "package $(basename "$zip"): contents, order, dates, modes, checksums and version $version check out"
