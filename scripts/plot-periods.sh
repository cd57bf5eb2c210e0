#!/usr/bin/env bash
# plot-periods.sh FOLDER: draws every frame-period series found in FOLDER/*.csv into
# FOLDER/frame_periods.png. A file counts when its header starts with "frame"; each
# further column is one series (a mode), in milliseconds, and the file's name after
# "periods_" names the driver. Lines "# title: ..." add to the plot's title,
# "# frametime: N" gives the FrameTime line (ms), and "# unpaced: COLUMN" marks a series
# that is not paced. Paced series share the upper panel, drawn close around the FrameTime
# line (a frame more than 3 ms off runs off the panel's edge); unpaced ones get a
# lower panel of their own, so that they do not flatten the rest.
set -euo pipefail
trap 'echo "plot-periods: failed at line $LINENO" >&2' ERR
folder=${1:?usage: plot-periods.sh FOLDER}
out="$folder/frame_periods.png"
span=3

paced=()
unpaced=()
titles=()
frametime=
# Colours that stay apart on white, one a series across both panels.
colours=('#8e24aa' '#00897b' '#ef6c00' '#1e63c8' '#6d4c41' '#43a047' '#c2185b' '#546e7a')
count=0
shopt -s nullglob
for csv in "$folder"/*.csv; do
    # Files written on Windows end their lines with CR LF.
    # The first line that is not a comment; grep stops there itself (a reader that stops
    # early would end grep with SIGPIPE, which pipefail turns into a failure).
    header=$(grep -v -m1 '^#' "$csv" | tr -d '\r' || true)
    [ "${header%%,*}" = frame ] || continue
    driver=$(basename "$csv" .csv)
    driver=${driver#periods_}
    not_paced=$(grep '^# unpaced: ' "$csv" | tr -d '\r' | sed 's/^# unpaced: //' || true)
    IFS=, read -r -a columns <<<"$header"
    for ((c = 1; c < ${#columns[@]}; c++)); do
        name=${columns[c]}
        label="$driver"
        [ "$name" = period_ms ] || label="$driver: $name"
        colour=${colours[count % ${#colours[@]}]}
        count=$((count + 1))
        plot="'$csv' using 1:$((c + 1)) with lines lw 1 lc rgb '$colour' title '${label//\'/}'"
        if grep -qxF -- "$name" <<<"$not_paced"; then
            unpaced+=("$plot")
        else
            paced+=("$plot")
        fi
    done
    while IFS= read -r line; do
        titles+=("${line#\# title: }")
    done < <(grep '^# title: ' "$csv" | tr -d '\r' || true)
    value=$(grep -m1 '^# frametime: ' "$csv" | tr -d '\r' | sed 's/^# frametime: //' || true)
    [ -n "$value" ] && frametime=$value
done
if [ $((${#paced[@]} + ${#unpaced[@]})) -eq 0 ]; then
    echo "plot-periods: no frame-period CSV in $folder" >&2
    exit 1
fi
: "${frametime:=17}"
title=$(printf '%s\\n' "Frame periods, FrameTime $frametime ms" "${titles[@]}")
title=${title%\\n}
line="$frametime with lines dashtype 2 lw 2 lc rgb '#d02020' title 'FrameTime $frametime ms'"
join() { printf '%s, ' "$@"; }

panels=0
[ ${#paced[@]} -gt 0 ] && panels=$((panels + 1))
[ ${#unpaced[@]} -gt 0 ] && panels=$((panels + 1))
height=$((420 + 330 * panels))

{
    cat <<GNUPLOT
set terminal pngcairo size 1400,$height font ",10" noenhanced
set output '$out'
set datafile separator ','
set multiplot layout $panels,1 title "${title//\"/}"
set xlabel 'frame'
set ylabel 'period (ms)'
set grid
set key below
GNUPLOT
    if [ ${#paced[@]} -gt 0 ]; then
        echo "set title 'paced modes (FrameTime +/- $span ms; a frame further off runs off the edge)'"
        echo "set yrange [$frametime - $span : $frametime + $span]"
        echo "plot $(join "${paced[@]}") $line"
    fi
    if [ ${#unpaced[@]} -gt 0 ]; then
        echo "set title 'not paced'"
        echo "set offsets 0, 0, 0, 1"
        echo "set yrange [0:*]"
        echo "plot $(join "${unpaced[@]}") $line"
    fi
    echo "unset multiplot"
} | gnuplot
echo "plot: $out"
