#!/usr/bin/env bash
# misbehaving.sh WAY PROGRAM NEXT: a test program that misbehaves (misbehaving.cpp) fails at
# once as what it did, nothing of it stays up, and the display slot it ran on is handed on
# with an empty screen: NEXT, a display program run after it, passes.
# WAY: leave (a program of its own left running), leave-host (a host program left
# running), die (killed with a program running), hang.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/wine-env.sh"
way=$1
program=$2
next=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
report=$work/report
marker=QX_MISBEHAVING_REPORT=$(winepath_of "$report")

# The case, the status the run must end with, a pattern its output must hold and one it
# must not. The hang gets 4 s; the others more than they need.
timeout=30
unwanted='^$'
case $way in
leave) case=LeavesAProgramRunning want_status=254 want='left running.*lingering\.exe' ;;
leave-host) case=LeavesAHostProgramRunning want_status=5 want='left running.*sleep' ;;
die)
    case=WaitsForeverWithAProgramRunning want_status=7 want='ended before its tests finished'
    unwanted='left running'
    ;;
hang) case=WaitsForeverWithAProgramRunning want_status=124 want='a hang' timeout=4 ;;
*)
    echo "misbehaving.sh: no way $way"
    exit 2
    ;;
esac

# Processes of the run: everything it started inherits the marker.
run_up() {
    grep -l -z -x -F "$marker" /proc/[0-9]*/environ 2>/dev/null |
        sed 's|/proc/\([0-9]*\)/environ|\1|'
}
# The test program itself, not the launcher that started it.
test_program() {
    local pid line
    for pid in $(run_up); do
        line=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)
        line=${line%% *}
        [[ ${line##*[\\/]} == misbehaving.exe ]] && echo "$pid"
    done
}

start=$SECONDS
# Through a pipe, as ctest reads it: something left holding the output would keep the
# pipe open and this waiting.
{
    QX_DISPLAY_PROGRAM=1 QX_GTEST=1 QX_TIMEOUT=$timeout QX_MISBEHAVING_REPORT=$(winepath_of "$report") \
        "$here/../../scripts/wine-run" "$program" "--gtest_filter=Misbehaving.$case" 2>&1
    echo $? >"$work/status"
} | cat >"$work/output" &
run=$!
if [ "$way" = die ]; then
    while [ ! -s "$report" ] && [ $((SECONDS - start)) -lt 30 ]; do
        sleep 0.1
    done
    pid=$(test_program)
    [ -n "$pid" ] && kill -KILL "$pid"
fi
wait "$run"
status=$(cat "$work/status")
took=$((SECONDS - start))
output=$(cat "$work/output")

failed=0
fail() {
    echo "$way: $*"
    failed=1
}
[ "$status" -eq "$want_status" ] || fail "status $status, not $want_status"
grep -q -E "$want" <<<"$output" || fail "nothing said matches '$want'"
! grep -q -E "$unwanted" <<<"$output" || fail "it said '$unwanted'"
# The launcher gives what is left 5 s, wine-run as long again.
[ "$took" -le 20 ] || fail "it took $took s to fail"
up=$(run_up)
[ -z "$up" ] || fail "still up after it: $(echo "$up" | xargs -r ps -o pid=,args= -p)"
display=$(head -n 1 "$report" 2>/dev/null)
if [ -z "$display" ]; then
    fail "it reported no display"
elif DISPLAY=$display xdotool search --onlyvisible --name ' - Wine desktop$' >/dev/null 2>&1; then
    fail "a desktop is still on its screen $display"
fi
if [ "$failed" -ne 0 ]; then
    echo "$output"
    exit 1
fi
QX_DISPLAY_PROGRAM=1 "$here/../../scripts/wine-run" "$next" || {
    echo "$way: the next display program failed"
    exit 1
}
