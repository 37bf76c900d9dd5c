#!/usr/bin/env bash
# Checks a release zip: exactly the checker, the run for installers, README.txt and SHA256SUMS,
# in that order; each entry dated EPOCH, mode 0644, without extra fields; the sums match, also
# with the guide's own command for Linux; the executables are the ones in BUILT_DIR; README.txt
# (the guide for the field, README) as check_packaged_readme.sh wants it; each executable's
# version resource is the expected one, whole, with VERSION. Says what is wrong and exits
# with 1 at the first fault.
#   check_zip.sh ZIP BUILT_DIR VERSION README EPOCH WINDRES
set -euo pipefail
zip=$1 built_dir=$2 version=$3 readme=$4 epoch=$5 windres=$6
fail() { echo "check_zip.sh: $*" >&2; exit 1; }
readme_name=README.txt
executables=(TvkDmaMemoryChecker.exe TvkDmaMemoryCheckerUnattended.exe)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expected=$(printf '%s\n' "${executables[@]}" "$readme_name" SHA256SUMS)
listed=$(zipinfo -1 "$zip") || fail "$zip cannot be read"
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
[ "$verified" = "$(printf '%s: OK\n' "${executables[@]}" "$readme_name")" ] || fail "the guide's $verify says: $verified"
[ "$(cut -d' ' -f3 "$work/SHA256SUMS" | tr '\n' ' ')" = "${executables[*]} $readme_name " ] ||
  fail "SHA256SUMS names: $(cat "$work/SHA256SUMS")"
for executable in "${executables[@]}"; do
  cmp -s "$work/$executable" "$built_dir/$executable" || fail "$executable differs from the one built"
done

bash "$(dirname "$0")/check_packaged_readme.sh" "$work/$readme_name" "$readme" "$version"

# Each version resource whole, every number and string of it as the Properties page shows them.
IFS=. read -r major minor patch _ <<<"$version"
# expected_resource NAME DESCRIPTION
expected_resource() {
  cat <<RESOURCE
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
      VALUE "FileDescription", "$2"
      VALUE "FileVersion", "$version"
      VALUE "InternalName", "$1"
      VALUE "LegalCopyright", "Copyright (C) TvkDmaMemoryChecker project"
      VALUE "OriginalFilename", "$1.exe"
      VALUE "ProductName", "TvkDmaMemoryChecker"
      VALUE "ProductVersion", "$version"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x409, 1200
  END
END
RESOURCE
}
descriptions=("Checks the TvkDma driver's reserved memory against the PCI address space"
              "Runs the TvkDma memory check for installers and deployment tools, with exit codes and a log")
for i in 0 1; do
  name=${executables[i]%.exe}
  wanted=$(expected_resource "$name" "${descriptions[i]}")
  resource=$("$windres" -i "$work/${executables[i]}" -O rc 2>/dev/null | sed -n '/^1 VERSIONINFO$/,/^END$/p' || true)
  [ "$resource" = "$wanted" ] ||
    fail "the version resource of ${executables[i]} is not the expected one (< expected, > found):"$'\n'"$(diff <(echo "$wanted") <(echo "$resource"))"
done
echo "package $(basename "$zip"): contents, order, dates, modes, checksums and versions $version check out"
