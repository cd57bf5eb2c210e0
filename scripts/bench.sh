#!/usr/bin/env bash
# Runs every benchmark program; each prints its table and writes its files into build/bench.
set -uo pipefail
. "$(dirname "$0")/wine-env.sh"

bench_dir="$BUILD_DIR/bench"
bench_dir_win="Z:${bench_dir//\//\\}"
status=0
shopt -s nullglob
programs=("$bench_dir"/bench_*.exe)
if [ ${#programs[@]} -eq 0 ]; then
    echo "bench: no benchmark programs in $bench_dir" >&2
    exit 1
fi
for program in "${programs[@]}"; do
    echo "== $(basename "$program" .exe)"
    "$(dirname "$0")/wine-run" "$program" "$bench_dir_win" || status=1
    echo
done
echo "bench: results are in $bench_dir"
exit $status
