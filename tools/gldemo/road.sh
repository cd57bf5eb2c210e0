#!/usr/bin/env bash
# Runs the demo GL program from the phone layout (build/phone: the shim as libEGL.dll
# over the GL driver) and shows the road of a GL application: the first start adds the
# program to the registry with DefaultMode, and each mode set in the registry takes
# effect on the next start, as does a frame time of the program's own, until it is set
# back to "Default". Each run prints the configuration the program asked for,
# the one it got, and the mean and spread of its frame periods; then the record of its
# frames that the shim left in the registry. At the end, a picture of the configurator's
# settings page with the line of the last run. Builds nothing.
set -uo pipefail
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
if [ -z "${QX_ROAD_UNDER_WINE:-}" ]; then
    QX_ROAD_UNDER_WINE=1 exec "$scripts/with-wine" "$0" "$@"
fi
. "$scripts/wine-env.sh"

demo="$BUILD_DIR/phone/gldemo.exe"
if [ ! -f "$demo" ] || [ ! -f "$BUILD_DIR/phone/libEGL.dll" ]; then
    echo "road: the demo is not built (make build)" >&2
    exit 1
fi
key='HKLM\Software\Orvane\Quessor'
own_key="$key\AppFrameTime"
stats_key="$key\AppFrameStats"
demo_win="Z:${demo//\//\\}"

reg() { "$WINE" reg "$@" /f >/dev/null 2>&1; }
set_mode() { reg add "$key" /v "$demo_win" /t REG_DWORD /d "$1"; }
set_frame_time() { reg add "$key" /v FrameTime /t REG_DWORD /d "$1"; }
set_own_frame_time() { reg add "$own_key" /v "$demo_win" /t REG_DWORD /d "$1"; }
# The shim's record of the run: REG_BINARY, seven little-endian 32-bit words (version,
# frames, run ms, mean period us, p99 period us, mode, frame time ms).
print_record() {
    local hex words=() word i
    hex=$("$WINE" reg query "$stats_key" /v "$demo_win" 2>/dev/null | tr -d '\r' |
        awk 'NF >= 3 && $(NF - 1) == "REG_BINARY" { print $NF }')
    if [ ${#hex} -ne 56 ]; then
        echo "record: none"
        return
    fi
    for i in 0 1 2 3 4 5 6; do
        word=${hex:$((8 * i)):8}
        words+=($((16#${word:6:2}${word:4:2}${word:2:2}${word:0:2})))
    done
    awk -v frames="${words[1]}" -v run="${words[2]}" -v mean="${words[3]}" \
        -v p99="${words[4]}" -v mode="${words[5]}" -v frame_time="${words[6]}" 'BEGIN {
        format = "record: %d frames in %.2f s, mean period %.2f ms (%.1f frames a second), "
        format = format "1 %% low %.1f (p99 period %.2f ms); ran mode %d, frame time %d ms\n"
        printf format, frames, run / 1000, mean / 1000, (mean > 0 ? 1e6 / mean : 0),
            (p99 > 0 ? 1e6 / p99 : 0), p99 / 1000, mode, frame_time }'
}
run_demo() {
    echo
    echo "=== $*"
    reg delete "$stats_key" /v "$demo_win"
    "$scripts/wine-run" "$demo" --frames 90 --size 480x800 </dev/null | tr -d '\r'
    print_record
}

# The stored frame time, if any, is put back afterwards.
saved_frame_time=$("$WINE" reg query "$key" /v FrameTime 2>/dev/null | tr -d '\r' |
    awk '$1 == "FrameTime" { print $3 }')

reg delete "$key" /v "$demo_win"
reg delete "$own_key" /v "$demo_win"
run_demo "First start: the program is not in the registry yet"
set_mode 0
run_demo "Mode 0 (original driver) stored for the program: request and swaps untouched"
set_mode 1
set_frame_time 17
run_demo "Mode 1 (fast), FrameTime 17: configuration raised, swaps flushed and paced to 17 ms"
set_mode 2
set_frame_time 25
run_demo "Mode 2 (anti-stutter), FrameTime 25: as mode 1, plus eglWaitClient, paced to 25 ms"
set_mode 3
set_frame_time 20
run_demo "Mode 3 (smooth), FrameTime 20: as mode 1, but the wait comes before the swap, so that" \
    "frames reach the screen 20 ms apart however long each took to draw"
set_mode 1
set_frame_time 17
set_own_frame_time 33
run_demo "Mode 1, FrameTime 17, a frame time of its own of 33 ms (the configurator's" \
    "\"Frame time\" box under its mode shows \"33 ms\"): paced to 33 ms"
reg delete "$own_key" /v "$demo_win"
run_demo "Its own frame time back at \"Default\" (the box shows \"Default\", the value is" \
    "deleted): paced to FrameTime, 17 ms"

# What the configurator shows of the last run (on a private screen; the tour closes it,
# and it saves the settings as they are now).
shots="$BUILD_DIR/screenshots"
mkdir -p "$shots"
rm -f "$shots/road-lastrun.bmp"
cp -f "$BUILD_DIR/bin/qx3dconfhires.gfx" "$WINEPREFIX/drive_c/windows/qx3dconfhires.gfx"
"$scripts/wine-run" "$BUILD_DIR/tests/screenshot_tour.exe" "Z:${shots//\//\\}" 480 800 \
    "Z:${BUILD_DIR//\//\\}\\bin\\drvconf.exe" road-lastrun </dev/null
if [ -f "$shots/road-lastrun.bmp" ] &&
    /usr/bin/convert "$shots/road-lastrun.bmp" "$shots/road-lastrun-480x800.png"; then
    rm -f "$shots/road-lastrun.bmp"
    echo
    echo "road: the configurator's settings page at its end, with the line of the last run:"
    echo "road: $shots/road-lastrun-480x800.png"
else
    echo "road: the configurator's picture could not be taken" >&2
fi

if [ -n "$saved_frame_time" ]; then
    set_frame_time "$((saved_frame_time))"
else
    reg delete "$key" /v FrameTime
fi
set_mode 1
echo
echo "road: the program's mode is back at 1, the frame time as it was, its own at \"Default\""
