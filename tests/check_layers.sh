#!/usr/bin/env bash
# Holds the source to its layers as README.md lists them ("Layout of the source": each folder
# an entry "- `folder/`: ...", lowest first):
#   check_layers.sh ROOT
# - no file of a layer includes a header of a layer listed after its own;
# - the portable files (checker/, memory_map/, and those of unattended/ not named *_win.*)
#   include no system header (<....h>: the Windows headers) and no *_win.h.
set -uo pipefail
root=$1

failed=0
fail() { echo "$*"; failed=1; }

layers=()
while read -r folder; do
  [ -n "$(find "$root/$folder" -name '*.h' -o -name '*.cc' 2>/dev/null | head -1)" ] && layers+=("$folder")
done < <(sed -n '/^## Layout of the source/,/^## /p' "$root/README.md" | sed -nE 's/^- `([a-z_]+)\/`:.*/\1/p')
[ ${#layers[@]} -ge 2 ] || fail "README.md's \"Layout of the source\" lists no layers"

rank() {
  local i
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}

for i in "${!layers[@]}"; do
  layer=${layers[$i]}
  while IFS=: read -r file line included; do
    [ "$(rank "$included")" -gt "$i" ] &&
      fail "${file#"$root"/}:$line includes $included/, a layer above $layer/ in README.md's list"
  done < <(grep -rnE '^#include "[a-z_]+/' --include='*.h' --include='*.cc' "$root/$layer" |
           sed -E 's/^([^:]+):([0-9]+):#include "([a-z_]+)\/.*/\1:\2:\3/')
done

while IFS= read -r -d '' file; do
  while IFS= read -r hit; do
    fail "${file#"$root"/}:$hit: a portable file includes a system header"
  done < <(grep -nE '^#include (<[^>]*\.h>|"[^"]*_win\.h")' "$file")
done < <(find "$root/checker" "$root/memory_map" "$root/unattended" \( -name '*.h' -o -name '*.cc' \) \
           ! \( -path "$root/unattended/*" -name '*_win.*' \) -print0)

exit "$failed"
