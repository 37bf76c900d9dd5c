#!/usr/bin/env bash
# Shows that the release is reproducible. The source is copied to two folders at different
# paths and built in fresh trees (the executables and the zip only), the second two seconds
# later, under another umask and time zone; both must give byte-identical executables and zips,
# stripped and with the documented default time, 2000-01-01 00:00:00 UTC, in the executables and
# in the zip's entries. A third build with SOURCE_DATE_EPOCH set must carry that time instead.
#   check_reproducible.sh SOURCE_DIR WORK_DIR RELEASE_IMAGE_CHECK VERSION
set -euo pipefail
source_dir=$1 work=$2 release_image_check=$3 version=$4
fail() { echo "check_reproducible.sh: $*" >&2; exit 1; }
default_epoch=946684800
set_epoch=1234567890
zip_name=TvkDmaMemoryChecker-$version.zip

# build TREE [VAR=value...]: copies the source to TREE/source and builds it in TREE/build.
build() {
  local tree=$1
  shift
  mkdir -p "$tree/source"
  tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$tree/source" -xf -
  env -u SOURCE_DATE_EPOCH "$@" bash -c '
    cmake -S "$1/source" -B "$1/build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
          -DCMAKE_TOOLCHAIN_FILE="$1/source/cmake/mingw-w64-i686-xp.cmake" &&
    cmake --build "$1/build" --target TvkDmaMemoryChecker TvkDmaMemoryCheckerUnattended package_zip' _ "$tree" \
    >"$tree.log" 2>&1 ||
    { cat "$tree.log"; fail "the build in $tree failed"; }
}

rm -rf "$work"
mkdir -p "$work"
first=$work/first
second=$work/second/at/a/longer/path
with_epoch=$work/with_epoch
build "$first" TZ=UTC &
(umask 077 && sleep 2 && build "$second" TZ=NZST-12) &
build "$with_epoch" SOURCE_DATE_EPOCH=$set_epoch &
for job in $(jobs -p); do wait "$job" || fail "a build failed"; done

executables=(TvkDmaMemoryChecker.exe TvkDmaMemoryCheckerUnattended.exe)
for file in "${executables[@]}" "$zip_name"; do
  cmp "$first/build/$file" "$second/build/$file" || fail "$file differs between $first and $second"
done
# check_time TREE EPOCH: the executables' time stamps and the date of every zip entry are EPOCH.
check_time() {
  local executable
  for executable in "${executables[@]}"; do "$release_image_check" "$1/build/$executable" "$2"; done
  local dates
  dates=$(zipinfo -T -l "$1/build/$zip_name" | awk '/^-/ {print $8}' | sort -u)
  [ "$dates" = "$(TZ=UTC date -d "@$2" +%Y%m%d.%H%M%S)" ] || fail "the zip's entries in $1 are dated $dates, not at $2"
}
check_time "$first" "$default_epoch"
check_time "$with_epoch" "$set_epoch"

echo "identical in both trees:"
(cd "$first/build" && stat -c '  %n: %s bytes' "${executables[@]}" "$zip_name" && sha256sum "$zip_name" | sed 's/^/  /')
rm -rf "$work"
