#!/usr/bin/env bash
# A checkout with CR LF line ends (Git for Windows with core.autocrlf, or an editor that saves
# CR LF) gives the same release: the package made from a CR LF copy of the guide for the field
# is byte for byte the one made from the guide as it is, and its README.txt passes the checks of
# the package test against that CR LF copy.
#   check_crlf_source.sh GUIDE CHECKER UNATTENDED VERSION EPOCH ZIP_PROGRAM WORK_DIR
set -euo pipefail
guide=$1 checker=$2 unattended=$3 version=$4 epoch=$5 zip_program=$6 work=$7
fail() { echo "check_crlf_source.sh: $*" >&2; exit 1; }
here=$(dirname "$0")

rm -rf "$work"
mkdir -p "$work/crlf"
LC_ALL=C sed 's/\r*$/\r/' "$guide" >"$work/crlf/GUIDE.txt"
# The copy must differ in its line ends alone, or the case shows nothing.
! cmp -s "$guide" "$work/crlf/GUIDE.txt" || fail "$guide already has CR LF line ends"
LC_ALL=C sed 's/\r$//' "$work/crlf/GUIDE.txt" | cmp -s - "$guide" || fail "the copy differs in more than its line ends"

# package NAME GUIDE: the zip made from GUIDE, as the build makes it, in WORK_DIR/NAME.zip.
package() {
  cmake -DCHECKER="$checker" -DUNATTENDED="$unattended" -DREADME="$2" -DREADME_NAME=README.txt \
        -DVERSION="$version" -DEPOCH="$epoch" -DZIP_PROGRAM="$zip_program" -DSTAGE_DIR="$work/stage-$1" \
        -DZIP="$work/$1.zip" -P "$here/make_package.cmake" || fail "could not package $2"
}
package lf "$guide"
package crlf "$work/crlf/GUIDE.txt"

unzip -q "$work/crlf.zip" README.txt -d "$work/unpacked"
bash "$here/check_packaged_readme.sh" "$work/unpacked/README.txt" "$work/crlf/GUIDE.txt" "$version"
cmp "$work/lf.zip" "$work/crlf.zip" || fail "the package made from the CR LF copy differs from the one made from $guide"
echo "a CR LF copy of the guide gives the same package, and its README.txt checks out"
rm -rf "$work"
