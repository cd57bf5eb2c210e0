#!/usr/bin/env bash
# preview.sh [BUILD_DIR]: takes every image back out of the built default skin
# with skintool and lays them out as PNG pictures to look at: a contact sheet
# and mocks of the home page, the popup and the landscape menu column.
# Needs ImageMagick's /usr/bin/convert.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../../.." && pwd)
export BUILD_DIR=${1:-$repo/build}
out=$BUILD_DIR/drvconf/resources/skin/preview
mkdir -p "$out"
C=/usr/bin/convert
win() { echo "Z:${1//\//\\}"; }
names=(button-home button-home-selected button-settings button-settings-selected
       menu-fillout-horizontal menu-fillout-vertical background-top background-middle
       selectbox-top selectbox-middle selectbox-bottom selbox-settings-enabled selbox-disabled)
for n in "${names[@]}"; do
    "$repo/scripts/wine-run" "$BUILD_DIR/bin/skintool.exe" extract \
        "$(win "$BUILD_DIR/bin/qx3dconfhires.gfx")" "$n" "$(win "$out/$n.bmp")"
    $C "$out/$n.bmp" "$out/$n.png"
done
cd "$out"
$C -background '#555' \
    \( button-home.png button-home-selected.png button-settings.png button-settings-selected.png +append \) \
    \( background-top.png background-middle.png menu-fillout-horizontal.png menu-fillout-vertical.png +append \) \
    \( selectbox-top.png selectbox-middle.png selectbox-bottom.png -append \) \
    \( selbox-settings-enabled.png selbox-disabled.png -append \) \
    -bordercolor '#555' -border 6 -append contact.png
# Portrait 480x800: menu row on top, tiled page, two value boxes.
$C -size 480x800 xc:black \
    \( -size 480x720 tile:background-middle.png \) -geometry +0+80 -composite \
    \( -size 480x160 tile:background-top.png \) -geometry +0+80 -composite \
    \( -size 160x80 tile:menu-fillout-horizontal.png \) -geometry +320+0 -composite \
    button-home-selected.png -geometry +0+0 -composite \
    button-settings.png -geometry +160+0 -composite \
    selbox-settings-enabled.png -geometry +48+300 -composite \
    selbox-disabled.png -geometry +48+400 -composite \
    mock-home.png
# The popup on that screen: 7 middle pieces, 720 high, list inset 16.
args=()
for i in 0 1 2 3 4 5 6; do args+=(selectbox-middle.png -geometry +16+$((126 + 86 * i)) -composite); done
$C mock-home.png selectbox-top.png -geometry +16+40 -composite "${args[@]}" \
    selectbox-bottom.png -geometry +16+728 -composite \
    \( -size 416x602 tile:background-middle.png \) -geometry +32+126 -composite \
    selbox-settings-enabled.png -geometry +32+140 -composite \
    selbox-disabled.png -geometry +32+226 -composite \
    selbox-disabled.png -geometry +32+312 -composite \
    mock-popup.png
# Landscape 800x480: the menu as a column on the left.
$C -size 800x480 xc:black \
    \( -size 640x480 tile:background-middle.png \) -geometry +160+0 -composite \
    \( -size 640x160 tile:background-top.png \) -geometry +160+0 -composite \
    \( -size 160x320 tile:menu-fillout-vertical.png \) -geometry +0+160 -composite \
    button-home.png -geometry +0+0 -composite \
    button-settings-selected.png -geometry +0+80 -composite \
    mock-landscape.png
echo "preview: $out/contact.png, mock-home.png, mock-popup.png, mock-landscape.png"
