#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine, and any further packages named
# as arguments; does nothing when all is there. README.md lists the same packages, and the
# test dependencies_listed holds the two lists, and every program that the build finds by
# name, to each other.
set -euo pipefail

packages=(cmake ninja-build g++ clang libclang-rt-14-dev doctest-dev g++-mingw-w64-i686-win32
          binutils-mingw-w64-i686 wine wine64 wine32:i386 zip unzip util-linux bsdutils coreutils gnumeric "$@")

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
# Wine's 32-bit half comes from the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${as_root[@]}" dpkg --add-architecture i386
fi
"${as_root[@]}" apt-get update -qq
# Through env: sudo starts its command in an environment of its own.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
