#!/usr/bin/env bash
# misbehaving.sh PROGRAM NEXT: test programs that misbehave (misbehaving.cpp) fail at once
# as what they did, nothing of them stays up, and the display slots they ran on are handed
# on with an empty screen, where NEXT, a display program run after them, passes. The ways,
# all at once: leave (a program of its own left running), leave-host (a host program left
# running), die (killed with a program running), hang.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/wine-env.sh"
program=$1
next=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Processes of a way's run: everything it started inherits its marker.
run_up() {
    grep -l -z -x -F "$1" /proc/[0-9]*/environ 2>/dev/null | sed 's|/proc/\([0-9]*\)/environ|\1|'
}

# One way: its case, the status its run must end with, a pattern its output must hold and
# one it must not. The hang gets 4 s; the others more than they need.
check() {
    local way=$1 case=$2 want_status=$3 want=$4 unwanted=$5 timeout=$6
    local dir=$work/$way report marker pid line status took display up failed=0
    mkdir "$dir"
    report=$dir/report
    marker=QX_MISBEHAVING_REPORT=$(winepath_of "$report")
    fail() {
        echo "$way: $*"
        failed=1
    }
    # Through a pipe, as ctest reads it: something left holding the output would keep the
    # pipe open and this waiting.
    {
        QX_DISPLAY_PROGRAM=1 QX_GTEST=1 QX_TIMEOUT=$timeout \
            QX_MISBEHAVING_REPORT=$(winepath_of "$report") \
            "$here/../../scripts/wine-run" "$program" "--gtest_filter=Misbehaving.$case" 2>&1
        echo $? >"$dir/status"
    } | cat >"$dir/output" &
    local run=$!
    if [ "$way" = die ]; then
        # Killed once it is under way, the test program and not the launcher that started it.
        for _ in $(seq 300); do
            [ -s "$report" ] && break
            sleep 0.1
        done
        for pid in $(run_up "$marker"); do
            line=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)
            line=${line%% *}
            [[ ${line##*[\\/]} == misbehaving.exe ]] && kill -KILL "$pid"
        done
    fi
    wait "$run"
    status=$(cat "$dir/status")
    [ "$status" -eq "$want_status" ] || fail "status $status, not $want_status"
    grep -q -E "$want" "$dir/output" || fail "nothing said matches '$want'"
    ! grep -q -E "$unwanted" "$dir/output" || fail "it said '$unwanted'"
    # From the program's report, written once it ran, to the end of its output: the
    # launcher gives what is left 5 s, wine-run as long again.
    if [ -e "$report" ]; then
        took=$(awk -v from="$(stat -c %.3Y "$report")" -v to="$(date +%s.%N)" \
            'BEGIN { printf "%d", to - from }')
        [ "$took" -le 20 ] || fail "it took $took s to fail"
    fi
    up=$(run_up "$marker")
    [ -z "$up" ] || fail "still up after it: $(for pid in $up; do
        echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    done)"
    display=$(head -n 1 "$report" 2>/dev/null)
    if [ -z "$display" ]; then
        fail "it reported no display"
    elif DISPLAY=$display xdotool search --onlyvisible --name ' - Wine desktop$' >/dev/null 2>&1; then
        fail "a desktop is still on its screen $display"
    fi
    if [ "$failed" -ne 0 ]; then
        cat "$dir/output"
        return 1
    fi
}

check leave LeavesAProgramRunning 254 'left running.*lingering\.exe' '^$' 30 >"$work/leave.txt" &
check leave-host LeavesAHostProgramRunning 5 'left running.*sleep' '^$' 30 >"$work/leave-host.txt" &
check die WaitsForeverWithAProgramRunning 7 'ended before its tests finished' 'left running' 30 \
    >"$work/die.txt" &
check hang WaitsForeverWithAProgramRunning 124 'a hang' '^$' 4 >"$work/hang.txt" &
failed=0
for job in $(jobs -p); do
    wait "$job" || failed=1
done
cat "$work"/*.txt
QX_DISPLAY_PROGRAM=1 "$here/../../scripts/wine-run" "$next" || {
    echo "the next display program failed"
    failed=1
}
exit "$failed"
