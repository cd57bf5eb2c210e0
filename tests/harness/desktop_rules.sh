#!/usr/bin/env bash
# A program without the display lock fails when it brings a desktop up; a program of the
# display lock runs on a display slot of its own, on a new desktop of its own, and
# returns only once that desktop is down.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/wine-env.sh"
program=$1
errors=$(mktemp)
report=$(mktemp)
trap 'rm -f "$errors" "$report"' EXIT

# Explorers of the desktops this script's programs brought up, one a line with what
# tells them apart: they inherit QX_RULES_REPORT.
desktops_up() {
    local file process
    for file in $(grep -l -z -x -F /desktop /proc/[0-9]*/cmdline 2>/dev/null); do
        process=${file%/cmdline}
        if grep -q -z -F "QX_RULES_REPORT=" "$process/environ" 2>/dev/null; then
            echo "$process (parent $(awk '{print $4}' "$process/stat" 2>/dev/null)," \
                "started at $(awk '{print $22 / 100}' "$process/stat" 2>/dev/null) s," \
                "now $(cut -d' ' -f1 /proc/uptime) s)" \
                "$(tr '\0' '\n' <"$process/environ" | grep -E '^(QX_DESKTOP_OWNER|QX_RULES_REPORT|DISPLAY)=' | tr '\n' ' ')"
        fi
    done
}

QX_NO_DESKTOP=1 QX_RULES_REPORT= "$here/../../scripts/wine-run" "$program" 2>"$errors"
status=$?
if [ "$status" -eq 0 ] || ! grep -q "brought up a desktop" "$errors"; then
    echo "a window without the display lock went unreported (status $status)"
    cat "$errors"
    exit 1
fi

slots=$(cat "$BUILD_DIR/.qx-display-slots" 2>/dev/null)
if [ -z "$slots" ]; then
    echo "no display slots: run under scripts/with-wine"
    exit 1
fi
QX_DISPLAY_PROGRAM=1 QX_RULES_REPORT="$(winepath_of "$report")" "$here/../../scripts/wine-run" "$program" ||
    exit 1
# Its slot's screen is empty for the next program.
read -r display desktop <"$report"
if DISPLAY=$display xdotool search --onlyvisible --name ' - Wine desktop$' >/dev/null 2>&1; then
    echo "a desktop is still on the display program's screen $display after it returned"
    desktops_up
    exit 1
fi
# The window reported the display and the desktop it was given.
case " $slots " in
*" $display "*) ;;
*)
    echo "the display program ran on $display, not on a slot of $slots"
    exit 1
    ;;
esac
if [[ "$desktop" != "qx-$(basename "$program" .exe)-"* ]]; then
    echo "the display program ran on desktop '$desktop', not on one of its own"
    exit 1
fi
