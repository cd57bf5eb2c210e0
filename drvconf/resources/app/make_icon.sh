#!/usr/bin/env bash
# Draws the configurator's icon (a speedometer dial on a dark tile) and writes
# drvconf.ico with 16, 32 and 48 pixel images. Run by hand after changing the
# drawing; the result is checked in.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
/usr/bin/convert -size 192x192 xc:none \
    -fill '#1d2b44' -stroke '#8fb3e8' -strokewidth 8 -draw 'roundrectangle 8,8 184,184 32,32' \
    -fill none -stroke '#ffffff' -strokewidth 14 -draw 'arc 40,48 152,160 150,390' \
    -stroke '#f0483e' -strokewidth 12 -draw 'line 96,104 140,62' \
    -stroke none -fill '#ffffff' -draw 'circle 96,104 96,118' \
    -fill '#5fd068' -draw 'rectangle 52,150 140,164' \
    "$tmp/master.png"
for size in 16 32 48; do
    /usr/bin/convert "$tmp/master.png" -resize ${size}x${size} "$tmp/icon$size.png"
done
/usr/bin/convert "$tmp/icon16.png" "$tmp/icon32.png" "$tmp/icon48.png" drvconf.ico
