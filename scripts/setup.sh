#!/usr/bin/env bash
# Installs the Debian packages the project needs; quiet when all are present.
set -euo pipefail

packages=(
    make cmake
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    libz-mingw-w64-dev googletest
    wine wine64 fonts-wine
    xvfb xauth xdotool imagemagick
    # Khronos headers; Xvfb's GLX and Mesa's software renderer for Wine's OpenGL.
    libegl-dev libgles-dev libgl-dev libgl1-mesa-dri libglx-mesa0
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "setup: cannot install packages: not root and no sudo; install them by hand: ${missing[*]}" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# With recommends: Wine gets its fonts and the X extensions it draws with from them.
if ! "${sudo[@]}" apt-get update -qq ||
    ! "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null; then
    echo "setup: apt-get could not install: ${missing[*]}" >&2
    exit 1
fi
