#!/usr/bin/env bash
# scripts/install-deps.sh on a machine that lacks every package, run by root and by a user
# with sudo, over stand-ins for the system's commands: apt-get installs without asking
# (DEBIAN_FRONTEND=noninteractive reaches it also through sudo, which starts its command in an
# environment of its own).
#   check_install_deps.sh ROOT WORK
set -uo pipefail
root=$1 work=$2

failed=0
rm -rf "$work" && mkdir -p "$work/bin"
stub() { printf '#!/usr/bin/env bash\n%s\n' "$2" >"$work/bin/$1" && chmod +x "$work/bin/$1"; }
stub dpkg-query 'exit 1'
stub dpkg '[ "$1" = --print-foreign-architectures ] && echo i386; exit 0'
stub id 'echo "$TEST_UID"'
# As sudo does by default: the command's environment is reset.
stub sudo 'exec env -i PATH="$PATH" "$@"'
stub apt-get 'echo "$* DEBIAN_FRONTEND=${DEBIAN_FRONTEND-}" >>"'"$work"'/apt-get.log"'

for uid in 0 1000; do
  rm -f "$work/apt-get.log"
  TEST_UID=$uid PATH="$work/bin:$PATH" bash "$root/scripts/install-deps.sh" >/dev/null ||
    { echo "uid $uid: install-deps.sh failed"; failed=1; }
  grep -q '^install .*DEBIAN_FRONTEND=noninteractive$' "$work/apt-get.log" 2>/dev/null ||
    { echo "uid $uid: apt-get install ran without DEBIAN_FRONTEND=noninteractive:"; cat "$work/apt-get.log"; failed=1; }
done
exit "$failed"
