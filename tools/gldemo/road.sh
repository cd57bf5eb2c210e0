#!/usr/bin/env bash
# Runs the demo GL program (build/demo, with the vendor doubles beside it) through
# the shim in build/bin, and shows the road of a GL application: the first start adds
# the program to the registry with DefaultMode, and each mode set in the registry
# takes effect on the next start. Builds nothing.
set -uo pipefail
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
if [ -z "${QX_ROAD_UNDER_WINE:-}" ]; then
    QX_ROAD_UNDER_WINE=1 exec "$scripts/with-wine" "$0" "$@"
fi
. "$scripts/wine-env.sh"

demo="$BUILD_DIR/demo/gldemo.exe"
if [ ! -f "$demo" ] || [ ! -f "$BUILD_DIR/bin/eglshim.dll" ]; then
    echo "road: the demo is not built (make build)" >&2
    exit 1
fi
key='HKLM\Software\Orvane\Quessor'
demo_win="Z:${demo//\//\\}"
# The shim is found on the DLL path, as if installed beside the system's libraries.
export WINEPATH="Z:${BUILD_DIR//\//\\}\\bin"

reg() { "$WINE" reg "$@" /f >/dev/null 2>&1; }
set_mode() { reg add "$key" /v "$demo_win" /t REG_DWORD /d "$1"; }
set_frame_time() { reg add "$key" /v FrameTime /t REG_DWORD /d "$1"; }
run_demo() {
    echo
    echo "=== $*"
    "$scripts/wine-run" "$demo" </dev/null | tr -d '\r'
}

# The stored frame time, if any, is put back afterwards.
saved_frame_time=$("$WINE" reg query "$key" /v FrameTime 2>/dev/null | tr -d '\r' |
    awk '$1 == "FrameTime" { print $3 }')

reg delete "$key" /v "$demo_win"
run_demo "First start: the program is not in the registry yet"
set_mode 0
run_demo "Mode 0 (original driver) stored for the program: request and swaps untouched"
set_mode 1
set_frame_time 17
run_demo "Mode 1 (fast), FrameTime 17: request raised, swaps flushed and paced to 17 ms"
set_mode 2
set_frame_time 25
run_demo "Mode 2 (anti-stutter), FrameTime 25: as mode 1, plus eglWaitClient, paced to 25 ms"

if [ -n "$saved_frame_time" ]; then
    set_frame_time "$((saved_frame_time))"
else
    reg delete "$key" /v FrameTime
fi
set_mode 1
echo
echo "road: the program's mode is back at 1, the frame time as it was"
