#!/usr/bin/env bash
# plot-periods.sh FOLDER: draws every frame-period series found in FOLDER/*.csv into
# FOLDER/frame_periods.png. A file counts when its header starts with "frame"; each
# further column is one series (a mode of one driver), in milliseconds. Lines
# "# title: ..." give the plot's title, "# frametime: N" the FrameTime line (ms).
set -euo pipefail
folder=${1:?usage: plot-periods.sh FOLDER}
out="$folder/frame_periods.png"

plots=()
titles=()
frametime=
shopt -s nullglob
for csv in "$folder"/*.csv; do
    # Files written on Windows end their lines with CR LF.
    header=$(grep -v '^#' "$csv" | head -n 1 | tr -d '\r')
    [ "${header%%,*}" = frame ] || continue
    stem=$(basename "$csv" .csv)
    IFS=, read -r -a columns <<<"$header"
    for ((c = 1; c < ${#columns[@]}; c++)); do
        name=${columns[c]}
        label="$stem"
        [ "$name" = period_ms ] || label="$stem: $name"
        plots+=("'$csv' using 1:$((c + 1)) with lines lw 1 title '${label//\'/}'")
    done
    while IFS= read -r line; do
        titles+=("${line#\# title: }")
    done < <(grep '^# title: ' "$csv" | tr -d '\r' || true)
    value=$(grep -m1 '^# frametime: ' "$csv" | tr -d '\r' | sed 's/^# frametime: //' || true)
    [ -n "$value" ] && frametime=$value
done
if [ ${#plots[@]} -eq 0 ]; then
    echo "plot-periods: no frame-period CSV in $folder" >&2
    exit 1
fi
: "${frametime:=17}"
title=$(printf '%s\\n' "${titles[@]}")
title=${title%\\n}
series=$(printf '%s, ' "${plots[@]}")

gnuplot <<GNUPLOT
set terminal pngcairo size 1100,650 font ",10" noenhanced
set output '$out'
set datafile separator ','
set title "${title//\"/}"
set xlabel 'frame'
set ylabel 'period (ms)'
set offsets 0, 0, 0.5, 0.5
set grid
set key below
plot $series $frametime with lines dashtype 2 lw 2 lc rgb '#d02020' title 'FrameTime $frametime ms'
GNUPLOT
echo "plot: $out"
