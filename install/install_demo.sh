#!/usr/bin/env bash
# The install's road on a fake device root under the build folder (install-demo/): a phone
# whose Windows folder holds the stand-in driver's libraries under the vendor's names,
# qxinstall install, the demo GL program run as a phone's program through the installed
# shim, qxinstall uninstall, and the vendor's files back byte for byte. The settings key is
# put back as it was. Builds nothing.
set -uo pipefail
scripts=$(cd "$(dirname "$0")/../scripts" && pwd)
if [ -z "${QX_ROAD_UNDER_WINE:-}" ]; then
    QX_ROAD_UNDER_WINE=1 exec "$scripts/with-wine" "$0" "$@"
fi
. "$scripts/wine-env.sh"

phone="$BUILD_DIR/phone"
qxinstall="$BUILD_DIR/bin/qxinstall.exe"
if [ ! -f "$qxinstall" ] || [ ! -f "$phone/gldemo.exe" ]; then
    echo "install-demo: not built (make build)" >&2
    exit 1
fi
root="$BUILD_DIR/install-demo"
win() { printf 'Z:%s' "${1//\//\\}"; }
root_win=$(win "$root")
key='HKLM\Software\Orvane\Quessor'
saved_key="$BUILD_DIR/install-demo-key.reg"

step() {
    echo
    echo "=== $*"
}
qx() {
    echo "\$ qxinstall $*"
    "$scripts/wine-run" "$qxinstall" "$@" </dev/null
    local status=$?
    echo "(exit $status)"
    return $status
}
# Every file under the root with its checksum, the tree a user would compare.
tree_sums() { (cd "$root" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }

# The settings key as it was, to put back at the end.
rm -f "$saved_key"
"$WINE" reg export "$key" "$(win "$saved_key")" /y >/dev/null 2>&1 || rm -f "$saved_key"

rm -rf "$root"
mkdir -p "$root/Windows" "$root/Program Files/GL Demo"
cp "$phone/eglshim_org.dll" "$root/Windows/libEGL.dll"
cp "$phone/libgles_cm.dll" "$phone/libGLESv2.dll" "$root/Windows/"
cp "$phone/gldemo.exe" "$root/Program Files/GL Demo/"
before=$(tree_sums)
step "A phone with the vendor's EGL library (the stand-in driver's) and no CL library"
echo "$before"
qx status "$root_win"

step "Install: the vendor's libEGL.dll is kept as eglshim_org.dll, the shim takes its name"
failed=0
qx install "$root_win" || failed=1
qx status "$root_win" || failed=1
tree_sums

step "The demo GL program from the phone's Program Files, its libraries from \\Windows:" \
    "mode 1 raises the depth it asks for (16) to 24"
WINEPATH="$(win "$root/Windows")" "$scripts/wine-run" "$root/Program Files/GL Demo/gldemo.exe" \
    --frames 60 --size 480x800 </dev/null | tr -d '\r' || failed=1

step "Uninstall: the vendor's library back under its name, everything the install added gone"
qx uninstall "$root_win" || failed=1
qx status "$root_win" || failed=1
after=$(tree_sums)
echo "$after"

"$WINE" reg delete "$key" /f >/dev/null 2>&1
if [ -f "$saved_key" ]; then
    "$WINE" reg import "$(win "$saved_key")" >/dev/null 2>&1
    rm -f "$saved_key"
fi
echo
if [ "$before" = "$after" ] && [ ! -e "$root/Windows/eglshim_org.dll" ] && [ "$failed" = 0 ]; then
    echo "install-demo: the tree after uninstall is the tree before, byte for byte"
else
    echo "install-demo: the road went wrong (see above)" >&2
    exit 1
fi
