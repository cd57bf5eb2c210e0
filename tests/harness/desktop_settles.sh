#!/usr/bin/env bash
# A program run with QX_SETTLE_DESKTOP returns once the default desktop has closed;
# without it the desktop is still up when it returns.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/wine-env.sh"
program=$1

"$here/../../scripts/wine-run" "$program" || exit 1
if ! default_desktop_up; then
    echo "the desktop closed at once: nothing to wait for"
    exit 1
fi
QX_SETTLE_DESKTOP=1 "$here/../../scripts/wine-run" "$program" || exit 1
if default_desktop_up; then
    echo "the desktop is still up after a settled run"
    exit 1
fi
