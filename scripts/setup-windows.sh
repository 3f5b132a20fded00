#!/usr/bin/env bash
# Installs what the 32-bit Windows build and its checks need: the mingw-w64 cross compiler for
# i686 and Wine with its 32-bit half. Safe to run again: apt-get skips what is already there.
set -euo pipefail

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"

# Wine runs 32-bit programs through its i386 half, which comes from the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "setup-windows: adding the i386 architecture"
    $sudo_cmd dpkg --add-architecture i386
    need_update=1
fi

packages=(
    g++-mingw-w64-i686      # the cross compiler, its runtime and Windows headers
    binutils-mingw-w64-i686 # windres, the linker and objdump for PE files
    wine wine32:i386        # runs nql.exe and the plug-ins for the comparison with Linux
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "setup-windows: installing ${missing[*]}"
    $sudo_cmd apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
elif [ -n "${need_update:-}" ]; then
    $sudo_cmd apt-get update
fi
