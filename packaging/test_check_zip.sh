#!/usr/bin/env bash
# Holds check_zip.sh to its word: the zip that make_package.cmake makes from the built
# executables and the guide passes; each zip below, one fault put into that one, is rejected,
# naming the fault.
#   test_check_zip.sh CHECKER UNATTENDED GUIDE VERSION EPOCH ZIP_PROGRAM WINDRES
set -uo pipefail
checker=$1 unattended=$2 guide=$3 version=$4 epoch=$5 zip_program=$6 windres=$7
here=$(dirname "$0")
# shellcheck source=judge_case.sh
source "$here/judge_case.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
entries=(TvkDmaMemoryChecker.exe TvkDmaMemoryCheckerUnattended.exe README.txt SHA256SUMS)

mkdir -p "$work/built"
cp "$checker" "$work/built/TvkDmaMemoryChecker.exe"
cp "$unattended" "$work/built/TvkDmaMemoryCheckerUnattended.exe"
cmake -DCHECKER="$work/built/TvkDmaMemoryChecker.exe" -DUNATTENDED="$work/built/TvkDmaMemoryCheckerUnattended.exe" \
      -DREADME="$guide" -DREADME_NAME=README.txt -DVERSION="$version" -DEPOCH="$epoch" \
      -DZIP_PROGRAM="$zip_program" -DSTAGE_DIR="$work/stage" -DZIP="$work/good.zip" \
      -P "$here/make_package.cmake" >/dev/null || { echo "could not package"; exit 1; }

# Each case starts from a copy of the good zip's stage and of the built executables, changes
# one thing, and zips the stage as the release does (or as the case says).
fresh() {
  rm -rf "$work/case" && mkdir -p "$work/case" && cp -a "$work/stage" "$work/case/stage" &&
    cp -a "$work/built" "$work/case/built"
}
resum() {
  (cd "$work/case/stage" && sha256sum "${entries[@]:0:3}" >SHA256SUMS && touch -d "@$epoch" SHA256SUMS)
}
# pack [ENTRY...]: the stage zipped, the entries in the release's order unless given.
pack() {
  local names=("$@")
  [ ${#names[@]} -gt 0 ] || names=("${entries[@]}")
  (cd "$work/case/stage" && TZ=UTC "$zip_program" -X -D -q "$work/case/package.zip" "${names[@]}")
}
flip_byte() { printf 'X' | dd of="$1" bs=1 seek=200 conv=notrunc status=none; }
swap() { mv "$1/$2" "$1/swap" && mv "$1/$3" "$1/$2" && mv "$1/swap" "$1/$3"; }

# name | the fault, done in $work/case | what the check must say (an extended regular expression)
cases=(
  "good|pack|check_zip.sh checks out"
  "entry_missing|pack TvkDmaMemoryChecker.exe TvkDmaMemoryCheckerUnattended.exe SHA256SUMS|package holds, in this order"
  "extra_entry|cp stage/README.txt stage/extra.txt; pack; (cd stage && TZ=UTC $zip_program -X -D -q ../package.zip extra.txt)|package holds, in this order"
  "entries_in_other_order|pack TvkDmaMemoryCheckerUnattended.exe TvkDmaMemoryChecker.exe README.txt SHA256SUMS|package holds, in this order"
  "one_entry_of_another_date|touch -d @$((epoch + 86400)) stage/README.txt; pack|3 of the 4 entries show: file last modified"
  "one_entry_executable|chmod 0755 stage/TvkDmaMemoryCheckerUnattended.exe; pack|3 of the 4 entries show: Unix file attributes"
  "one_entry_with_an_extra_field|pack TvkDmaMemoryChecker.exe TvkDmaMemoryCheckerUnattended.exe README.txt; (cd stage && TZ=UTC $zip_program -D -q ../package.zip SHA256SUMS)|3 of the 4 entries show: length of extra field"
  "a_wrong_sum|sed -i '1s/^./0/; 1s/^00/11/' stage/SHA256SUMS; touch -d @$epoch stage/SHA256SUMS; pack|SHA256SUMS does not match"
  "a_sum_missing|sed -i 3d stage/SHA256SUMS; touch -d @$epoch stage/SHA256SUMS; pack|the guide's sha256sum -c SHA256SUMS says"
  "checker_not_the_one_built|flip_byte stage/TvkDmaMemoryChecker.exe; touch -d @$epoch stage/TvkDmaMemoryChecker.exe; resum; pack|TvkDmaMemoryChecker.exe differs from the one built"
  "program_not_the_one_built|flip_byte stage/TvkDmaMemoryCheckerUnattended.exe; touch -d @$epoch stage/TvkDmaMemoryCheckerUnattended.exe; resum; pack|TvkDmaMemoryCheckerUnattended.exe differs from the one built"
  "readme_not_the_guide|sed -i 's/^Contents/Kontents/' stage/README.txt; touch -d @$epoch stage/README.txt; resum; pack|is not the source"
  "executables_swapped|swap stage TvkDmaMemoryChecker.exe TvkDmaMemoryCheckerUnattended.exe; swap built TvkDmaMemoryChecker.exe TvkDmaMemoryCheckerUnattended.exe; touch -d @$epoch stage/*; resum; pack|the version resource of TvkDmaMemoryChecker.exe is not the expected one"
)

failed=0
for row in "${cases[@]}"; do
  IFS='|' read -r name fault reason <<<"$row"
  fresh
  (cd "$work/case" && eval "$fault") || { echo "$name: the fault could not be made"; failed=1; continue; }
  output=$(bash "$here/check_zip.sh" "$work/case/package.zip" "$work/case/built" "$version" "$guide" "$epoch" \
             "$windres" 2>&1)
  status=$?
  [ "$name" = good ] && reason=pass
  judge_case "$name" "$status" "$output" "$reason" || failed=1
done
exit "$failed"
