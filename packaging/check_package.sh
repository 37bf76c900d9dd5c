#!/usr/bin/env bash
# Builds the release zip and checks it: the same bytes when the caller's environment holds zip
# options; exactly the executable, the script for installers, README.txt and SHA256SUMS, in that
# order; each entry dated EPOCH, mode 0644, without extra fields; the sums match; the executable
# is the one built, the script the source's with CR LF line ends; README.txt has CR LF line ends
# only, no byte but printable ASCII and tabs, lists itself as README.txt and is otherwise the
# source's README with the version filled in; the version resource is the expected one, whole,
# with VERSION.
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
[ "$(cut -d' ' -f3 "$work/SHA256SUMS" | tr '\n' ' ')" = "TvkDmaMemoryChecker.exe $script_name $readme_name " ] ||
  fail "SHA256SUMS names: $(cat "$work/SHA256SUMS")"
cmp -s "$work/TvkDmaMemoryChecker.exe" "$build_dir/TvkDmaMemoryChecker.exe" || fail "the executable differs from the one built"
sed 's/$/\r/' "$script" | cmp -s - "$work/$script_name" || fail "$script_name is not the source's with CR LF line ends"

# XP's Notepad breaks lines at CR LF only, and reads a file without a byte order mark in the
# machine's ANSI code page, where anything beyond ASCII shows garbled.
packaged_readme=$work/$readme_name
# first_line GREP_ARGS...: the number of the first line grep picks, or nothing; errors stand.
first_line() { { LC_ALL=C grep -n -m 1 "$@" || [ $? -eq 1 ]; } | cut -d: -f1; }
line=$(first_line -v $'\r$' "$packaged_readme")
[ -z "$line" ] || fail "$readme_name line $line does not end with CR LF"
line=$(first_line $'\r.' "$packaged_readme")
[ -z "$line" ] || fail "$readme_name line $line holds a bare CR"
# What the line checks cannot see: a last line with a CR but no LF.
[ "$(tail -c 2 "$packaged_readme" | od -An -tx1 | tr -d ' \n')" = 0d0a ] || fail "$readme_name ends with a CR without LF, or is empty"
LC_ALL=C sed 's/\r$//' "$packaged_readme" >"$work/readme_lf"
line=$(first_line $'[^\t -~]' "$work/readme_lf")
[ -z "$line" ] || fail "$readme_name line $line holds a byte that is neither printable ASCII nor a tab"

# The version lives in the CMake project only; the packaged README names it. In the list of what
# the zip holds, the README names itself by its name there.
sed "s/<version>/$version/g" "$readme" | cmp -s - "$work/readme_lf" ||
  fail "$readme_name, its line ends made LF, is not the source's README with <version> replaced by $version"
grep -qF "TvkDmaMemoryChecker-$version.zip" "$work/readme_lf" || fail "$readme_name does not name TvkDmaMemoryChecker-$version.zip"
self_entry=$(grep -o '^- `[^`]*`, this file' "$work/readme_lf" || true)
[ "$self_entry" = "- \`$readme_name\`, this file" ] || fail "$readme_name does not list itself once as $readme_name: ${self_entry:-no entry}"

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
