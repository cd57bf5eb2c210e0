#!/usr/bin/env bash
# Runs every benchmark program; each prints its table of figures against their targets
# and writes its files into build/bench (the paint benchmark once on an X screen of 24
# bits and once on one of 16). Then the deliverables' sizes, the frame-period
# plot, and a summary of every figure (build/bench/summary.md).
set -uo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
. "$scripts/wine-env.sh"

bench_dir="$BUILD_DIR/bench"
bin_dir="$BUILD_DIR/bin"
bench_dir_win="Z:${bench_dir//\//\\}"
status=0
shopt -s nullglob
programs=("$bench_dir"/bench_*.exe)
if [ ${#programs[@]} -eq 0 ]; then
    echo "bench: no benchmark programs in $bench_dir" >&2
    exit 1
fi
# Files of an earlier run go first: the plot and the summary take every one they find.
rm -f "$bench_dir"/*.figures "$bench_dir"/*.txt "$bench_dir"/*.csv "$bench_dir/summary.md" \
    "$bench_dir/frame_periods.png"

# The paint benchmark runs on X screens of its own, one of the phone's depth (16 bits a
# pixel) and one deeper (24), each program on a desktop of its own; its report is named
# after the depth GDI gives it.
xvfb_pids=()
stop_screens() {
    local pid
    for pid in "${xvfb_pids[@]}"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}
trap stop_screens EXIT
paint_on_screens() {
    local depth
    for depth in 24 16; do
        echo "-- on a ${depth}-bit X screen"
        start_xvfb "$depth" || return 1
        DISPLAY=$xvfb_display QX_OWN_DESKTOP=1 "$scripts/wine-run" "$1" "$bench_dir_win" || return 1
        stop_screens
        xvfb_pids=()
        if [ ! -f "$bench_dir/renderer_paint_${depth}bit.figures" ]; then
            echo "bench: no figures of the paint on the ${depth}-bit screen" >&2
            return 1
        fi
    done
}

load_before=$(cut -d' ' -f1-4 /proc/loadavg)
for program in "${programs[@]}"; do
    echo "== $(basename "$program" .exe)"
    if [ "$(basename "$program")" = bench_renderer_paint.exe ]; then
        paint_on_screens "$program" || status=1
    else
        "$scripts/wine-run" "$program" "$bench_dir_win" || status=1
    fi
    echo
done
load_after=$(cut -d' ' -f1-4 /proc/loadavg)

# A PE file is stripped when it has neither a symbol table nor debug sections. The
# listings are read whole first: grep -q stopping early would end objdump with SIGPIPE,
# and pipefail would turn that into the wrong answer.
stripped() {
    local sections symbols
    sections=$(x86_64-w64-mingw32-objdump -h "$1") || return 1
    symbols=$(x86_64-w64-mingw32-objdump -t "$1") || return 1
    ! grep -q ' \.debug_' <<<"$sections" && ! grep -q '^\[' <<<"$symbols"
}

echo "== sizes of the deliverables"
sizes="$bench_dir/sizes.figures"
: >"$sizes"
printf '%-22s %10s  %s\n' file KB stripped
for name in eglshim.dll clforward.dll drvconf.exe skintool.exe qx3dconfhires.gfx; do
    file="$bin_dir/$name"
    if [ ! -f "$file" ]; then
        printf 'sizes\t%s (KB)\tmissing\t-\tMISSED\n' "$name" >>"$sizes"
        status=1
        continue
    fi
    kb=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f", b / 1024 }')
    case $name in
    *.dll | *.exe)
        if stripped "$file"; then verdict=met; else verdict=MISSED; fi
        printf '%-22s %10s  %s\n' "$name" "$kb" "$verdict"
        printf 'sizes\t%s (KB)\t%s\tstripped\t%s\n' "$name" "$kb" "$verdict" >>"$sizes"
        ;;
    *)
        printf '%-22s %10s\n' "$name" "$kb"
        printf 'sizes\t%s (KB)\t%s\t-\t-\n' "$name" "$kb" >>"$sizes"
        ;;
    esac
done
echo

echo "== frame-period plot"
"$scripts/plot-periods.sh" "$bench_dir" || status=1
echo

summary="$bench_dir/summary.md"
format=$(x86_64-w64-mingw32-objdump -f "${programs[0]}" | sed -n 's/.*file format //p')
{
    echo "# Benchmark summary"
    echo
    echo "Build: $BUILD_DIR ($format)."
    echo
    echo "Host: $(nproc) processors; load average (1, 5, 15 min, runnable/all tasks) before:" \
        "$load_before; after: $load_after."
    echo
    echo "| benchmark | figure | measured | target | verdict |"
    echo "|---|---|---|---|---|"
    cat "$bench_dir"/*.figures | tr -d '\r' | awk -F '\t' '{ gsub(/\|/, "\\|"); printf "| %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5 }'
} >"$summary"
missed=$(cat "$bench_dir"/*.figures | tr -d '\r' | awk -F '\t' '$5 == "MISSED"')
echo "== summary"
cat "$summary"
echo
if [ -n "$missed" ]; then
    echo "bench: $(wc -l <<<"$missed") figure(s) missed their target:"
    awk -F '\t' '{ printf "  %s: %s = %s (target %s)\n", $1, $2, $3, $4 }' <<<"$missed"
else
    echo "bench: every figure met its target"
fi
echo "bench: results are in $bench_dir"
exit $status
