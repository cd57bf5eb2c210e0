#!/usr/bin/env bash
# A program that must leave the default desktop alone fails when it brings it up, and
# the desktop is still up when it returns; the same program run as one of the display
# lock's returns once the desktop has closed.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/wine-env.sh"
program=$1
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
settle_desktop

QX_LEAVE_DESKTOP=1 "$here/../../scripts/wine-run" "$program" 2>"$errors"
status=$?
if [ "$status" -eq 0 ] || ! grep -q "brought up the default desktop" "$errors"; then
    echo "a window without the display lock went unreported (status $status)"
    cat "$errors"
    exit 1
fi
if ! default_desktop_up; then
    echo "the desktop closed at once: nothing to wait for"
    exit 1
fi
QX_SETTLE_DESKTOP=1 "$here/../../scripts/wine-run" "$program" || exit 1
if default_desktop_up; then
    echo "the desktop is still up after a settled run"
    exit 1
fi
