#!/usr/bin/env bash
# Checks the release's README.txt, the guide for the field as packaged, against its source:
# CR LF line ends only, no byte but printable ASCII and tabs, no line wider than 78 columns
# (XP's Notepad starts with word wrap off), and, its line ends made LF, the source with its line
# ends made LF (a checkout may have either) and the version in place of "<version>"; it names
# the release's zip and lists itself as README.txt.
#   check_packaged_readme.sh PACKAGED_README SOURCE VERSION
set -euo pipefail
packaged=$1 source=$2 version=$3
name=README.txt
fail() { echo "check_packaged_readme.sh: $*" >&2; exit 1; }
width=78

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# XP's Notepad breaks lines at CR LF only, and reads a file without a byte order mark in the
# machine's ANSI code page, where anything beyond ASCII shows garbled.
# first_line GREP_ARGS...: the number of the first line grep picks, or nothing; errors stand.
first_line() { { LC_ALL=C grep -n -m 1 "$@" || [ $? -eq 1 ]; } | cut -d: -f1; }
line=$(first_line -v $'\r$' "$packaged")
[ -z "$line" ] || fail "$name line $line does not end with CR LF"
line=$(first_line $'\r.' "$packaged")
[ -z "$line" ] || fail "$name line $line holds a bare CR"
# What the line checks cannot see: a last line with a CR but no LF.
[ "$(tail -c 2 "$packaged" | od -An -tx1 | tr -d ' \n')" = 0d0a ] || fail "$name ends with a CR without LF, or is empty"
LC_ALL=C sed 's/\r$//' "$packaged" >"$work/readme_lf"
line=$(first_line $'[^\t -~]' "$work/readme_lf")
[ -z "$line" ] || fail "$name line $line holds a byte that is neither printable ASCII nor a tab"
# Columns as Notepad shows them: a tab reaches the next multiple of 8.
too_long=$(expand "$work/readme_lf" | awk -v width=$width 'length($0) > width { print NR ": " length($0) " columns: " $0; exit }')
[ -z "$too_long" ] || fail "$name line $too_long (at most $width)"

# The version lives in the CMake project only; the packaged guide names it.
LC_ALL=C sed -e 's/\r$//' -e "s/<version>/$version/g" "$source" | cmp -s - "$work/readme_lf" ||
  fail "$name, its line ends made LF, is not the source $source, its line ends made LF, with <version> replaced by $version"
grep -qF "TvkDmaMemoryChecker-$version.zip" "$work/readme_lf" || fail "$name does not name TvkDmaMemoryChecker-$version.zip"
# In the list of what the zip holds, the guide names itself by its name there.
self_entry=$(grep -o '^- [^ ]*: this guide' "$work/readme_lf" || true)
[ "$self_entry" = "- $name: this guide" ] || fail "$name does not list itself once as $name: ${self_entry:-no entry}"
