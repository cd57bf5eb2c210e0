#!/usr/bin/env bash
# wine-run starts a program once more when Wine's process died before the program
# started, and only then: not when it failed after, and not a third time.
# start_once_more.sh PROGRAM (a GoogleTest program with the case Harness.RegistryIsWritable).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/wine-env.sh"
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A stand-in for Wine: each start is counted, and the way of the case decides which
# starts die as Wine's do when it cannot map the shared user data.
cat >"$work/wine" <<'SCRIPT'
#!/usr/bin/env bash
starts=$(($(cat "$STAND_IN_COUNT" 2>/dev/null || echo 0) + 1))
echo "$starts" >"$STAND_IN_COUNT"
# As Wine, it says why only when the err channel of "virtual" is on: the last of
# WINEDEBUG's items that names it decides.
died() {
    local item on=yes items
    IFS=, read -r -a items <<<"${WINEDEBUG:-}"
    for item in "${items[@]}"; do
        case $item in
        -all | err-all | -virtual | err-virtual) on=no ;;
        +all | err+all | +virtual | err+virtual) on=yes ;;
        esac
    done
    [ "$on" = yes ] && echo "0024:err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018" >&2
    exit 1
}
case "$STAND_IN_WAY:$starts" in
dies-first:1 | dies-always:*) died ;;
fails-after:*) "$REAL_WINE" "$@"; died ;;
esac
exec "$REAL_WINE" "$@"
SCRIPT
chmod +x "$work/wine"

failed=0
# way, expected status (0 or fail), expected starts, whether a start once more is said
check() {
    local way=$1 want_status=$2 want_starts=$3 want_said=$4 status starts said=no
    rm -f "$work/count"
    STAND_IN_WAY=$way STAND_IN_COUNT=$work/count REAL_WINE=$WINE QX_WINE_STAND_IN=$work/wine \
        QX_NO_DESKTOP=1 QX_GTEST=1 QX_GTEST_FILTER=Harness.RegistryIsWritable \
        "$here/../../scripts/wine-run" "$program" >"$work/out" 2>"$work/err"
    status=$?
    starts=$(cat "$work/count")
    grep -q "starting it once more" "$work/err" && said=yes
    if { [ "$want_status" = 0 ] && [ "$status" -ne 0 ]; } ||
        { [ "$want_status" = fail ] && [ "$status" -eq 0 ]; } ||
        [ "$starts" != "$want_starts" ] || [ "$said" != "$want_said" ]; then
        echo "$way: status $status, $starts starts, said once more: $said" \
            "(want $want_status, $want_starts, $want_said)"
        cat "$work/err"
        failed=1
    fi
}
check dies-first 0 2 yes
check fails-after fail 1 no
check dies-always fail 2 yes
exit "$failed"
