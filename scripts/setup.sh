#!/usr/bin/env bash
# Installs the Debian packages the project needs; quiet when all are present.
set -euo pipefail

# libz-mingw-w64-dev holds zlib for both the x86_64 and the i686 cross builds.
# The 32-bit build runs on wine32, which comes from Debian's i386 architecture, and
# draws real GL in 32-bit programs with the i386 Mesa. Mesa is named with its architecture
# on both sides: once the i386 one is in, a bare name stands for both and never reads as
# installed.
native=$(dpkg --print-architecture)
packages=(
    make cmake ninja-build
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    gcc-mingw-w64-i686-posix g++-mingw-w64-i686-posix binutils-mingw-w64-i686
    libz-mingw-w64-dev googletest
    wine wine64 wine32:i386 fonts-wine
    libgl1-mesa-dri:i386 libglx-mesa0:i386
    xvfb xauth xdotool imagemagick
    gnuplot-nox
    # Packs the phone's CAB.
    gcab
    # Khronos headers; Xvfb's GLX and Mesa's software renderer for Wine's OpenGL.
    libegl-dev libgles-dev libgl-dev "libgl1-mesa-dri:$native" "libglx-mesa0:$native"
    # Of what Wine and Xvfb recommend, what they load here: the X extensions Wine draws,
    # sizes screens and reads input with, GL and its off-screen Mesa, for both Wines; the
    # fonts. The rest of the recommends (300 packages: a native compiler, codecs, Vulkan
    # and video drivers, printing) would double what is installed.
    fonts-liberation xfonts-base
)
for arch in "$native" i386; do
    for lib in libxcomposite1 libxcursor1 libxfixes3 libxi6 libxinerama1 libxrandr2 \
        libxrender1 libxxf86vm1 libgl1 libosmesa6; do
        packages+=("$lib:$arch")
    done
done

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
# wine32 is an i386 package: without the architecture apt cannot see it at all.
if [[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "setup: adding Debian's i386 architecture for the 32-bit Wine (wine32)"
    if ! "${sudo[@]}" dpkg --add-architecture i386; then
        echo "setup: dpkg could not add the i386 architecture" >&2
        exit 1
    fi
fi
if ! "${sudo[@]}" apt-get update -qq ||
    ! "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; then
    echo "setup: apt-get could not install: ${missing[*]}" >&2
    exit 1
fi
