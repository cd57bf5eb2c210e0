#!/usr/bin/env bash
# exit_race.sh [RUNS] [PARALLEL]: runs thread_at_exit.exe RUNS times, PARALLEL at once,
# and counts the runs that Wine ended with a signal although the program returned 0.
# Run it under scripts/with-wine, e.g. for the 32-bit build:
#   QX_ARCH=i686 scripts/with-wine tests/harness/exit_race.sh 2000 10
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/wine-env.sh"
runs=${1:-2000}
parallel=${2:-10}
program="$BUILD_DIR/tests/thread_at_exit.exe"
crashed=$(seq "$runs" | xargs -P "$parallel" -I{} sh -c '"$0" "$1" >/dev/null 2>&1; echo $?' \
    "$WINE" "$program" | grep -c -v -x 0)
echo "$crashed of $runs runs of $(basename "$program") ended with a failure ($QX_ARCH)"
