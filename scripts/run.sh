#!/usr/bin/env bash
# make run: builds what is missing, runs the demo GL program for a few seconds on the
# phone screen through the phone layout, once in mode 0 and once in mode 1 (the shim adds
# it, so the configurator's application list is not empty, and records each run; one
# rendered frame of the second is kept), then starts drvconf.exe with the default skin on
# a phone-sized Wine desktop.
#
# With a display the configurator runs there until the user closes it. Without one it
# runs on a private Xvfb, once after each run: after the first, with the demo's mode set to
# Fast since, a picture of the settings page at its end (the line of the last run says it
# ran Original); after the second, screenshots of the home page, the settings page, an open
# popup, the settings page at its end and an application's frame-time popup. They go to
# build/screenshots/, and the program is closed each time. The demo's frame goes to
# build/screenshots/ in both cases.
#
# Usage: scripts/run.sh [WIDTHxHEIGHT]   (or QX_SCREEN=240x320; default 480x800)
set -uo pipefail
repo_root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" != "--inside-wine" ]; then
    [ -n "${1:-}" ] && export QX_SCREEN="$1"
    export QX_SCREEN="${QX_SCREEN:-480x800}"
    if ! [[ "$QX_SCREEN" =~ ^[0-9]+x[0-9]+$ ]]; then
        echo "run: screen size must look like 480x800, not '$QX_SCREEN'" >&2
        exit 2
    fi
    # Remember whether the user has a display before with-wine makes a private one.
    if [ -n "${DISPLAY:-}" ]; then export QX_RUN_HEADLESS=0; else export QX_RUN_HEADLESS=1; fi
    . "$repo_root/scripts/wine-env.sh"
    if [ ! -f "$BUILD_DIR/bin/drvconf.exe" ] || [ ! -f "$BUILD_DIR/bin/qx3dconfhires.gfx" ] ||
        [ ! -f "$BUILD_DIR/tests/screenshot_tour.exe" ] || [ ! -f "$BUILD_DIR/phone/gldemo.exe" ]; then
        make -C "$repo_root" build || exit 1
    fi
    exec "$repo_root/scripts/with-wine" "$0" --inside-wine
fi

. "$repo_root/scripts/wine-env.sh"
bin_dir="$BUILD_DIR/bin"
windows_dir="$WINEPREFIX/drive_c/windows"

shots="$BUILD_DIR/screenshots"
mkdir -p "$shots"
rm -f "$shots"/*.bmp
# A desktop of its own per size: the default desktop may already be up at another size.
desktop="Phone$QX_SCREEN"

# Every BMP taken becomes NAME-WIDTHxHEIGHT.png.
convert_shots() {
    for bmp in "$shots"/*.bmp; do
        [ -f "$bmp" ] || continue
        /usr/bin/convert "$bmp" "${bmp%.bmp}-$QX_SCREEN.png" && rm -f "$bmp"
    done
}

# The demo GL program as a phone runs it: from the phone layout, on the phone's screen,
# with the mode given stored for it first.
demo="$BUILD_DIR/phone/gldemo.exe"
key='HKLM\Software\Orvane\Quessor'
set_demo_mode() {
    "$WINE" reg add "$key" /v "Z:${demo//\//\\}" /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
run_demo() {
    set_demo_mode "$1"
    shift
    (cd "$BUILD_DIR/phone" && timeout 60 "$WINE" explorer "/desktop=$desktop,$QX_SCREEN" \
        "$demo" --seconds 4 "$@" </dev/null 2>/dev/null) | tr -d '\r' | sed 's/^/    /'
}
# The tour starts drvconf.exe on a desktop of that size, takes the pictures (all, or the one
# named) and closes it.
tour() {
    "$repo_root/scripts/wine-run" "$BUILD_DIR/tests/screenshot_tour.exe" "Z:${shots//\//\\}" \
        "${QX_SCREEN%x*}" "${QX_SCREEN#*x}" "Z:${bin_dir//\//\\}\\drvconf.exe" "$@" </dev/null
}

# The configurator's fixed skin path has no drive: it resolves on C: from C:\windows.
cp -f "$bin_dir/qx3dconfhires.gfx" "$windows_dir/qx3dconfhires.gfx" || exit 1
echo "run: the demo GL program on the $QX_SCREEN screen for a few seconds in mode 0 ($demo)"
run_demo 0
# Fast chosen since: the line of the last run says what it ran with.
set_demo_mode 1
status=0
if [ "$QX_RUN_HEADLESS" = 1 ]; then
    (cd "$windows_dir" && tour lastrun-original) || status=1
fi
echo "run: the demo GL program again, in mode 1"
run_demo 1 --save "Z:${shots//\//\\}\\gldemo.bmp"
if [ -f "$shots/gldemo.bmp" ]; then
    echo "run: a frame of the demo is in $shots/gldemo-$QX_SCREEN.png"
else
    echo "run: the demo GL program did not render; going on" >&2
fi

cd "$windows_dir" || exit 1
if [ "$QX_RUN_HEADLESS" = 0 ]; then
    convert_shots
    echo "run: drvconf.exe is running on a $QX_SCREEN desktop; close it to finish"
    "$WINE" explorer "/desktop=$desktop,$QX_SCREEN" "$bin_dir/drvconf.exe" </dev/null
    exit 0
fi
tour || status=1
convert_shots
if [ "$status" -ne 0 ]; then
    echo "run: the screenshots could not all be taken" >&2
    exit 1
fi
echo "run: no display, so the configurator ran on a private $QX_SCREEN screen;"
echo "run: screenshots of the home page, the settings page, the default-mode popup, the settings"
echo "run: page at its end and an application's frame-time popup are in $shots/, with the"
echo "run: settings page at its end after the run in mode 0 (lastrun-original)"
ls "$shots"/*-"$QX_SCREEN".png
