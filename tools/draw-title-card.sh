#!/usr/bin/env bash
# Draws the title card shown over the window at start-up, at 1x (503 × 319) and 2x, into
# src/window/resources. Needs ImageMagick and the Liberation fonts (Debian: imagemagick,
# fonts-liberation2). The results are committed; run this only to redraw them.
set -euo pipefail

out="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src/window/resources"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

font_bold="$(fc-match -f '%{file}' 'Liberation Sans:bold')"
font_regular="$(fc-match -f '%{file}' 'Liberation Sans')"

# Everything is drawn at twice the size and scaled down for the 1x card.
W=1006
H=638

# bevelled_word NAME TEXT POINTSIZE TOP-COLOUR MIDDLE-COLOUR BOTTOM-COLOUR
# A word in metallic capitals: a vertical three-stop gradient for the metal, lit from the upper left
# through a shaded, blurred copy of its own outline for the bevel.
bevelled_word() {
    local name=$1 text=$2 size=$3 top=$4 middle=$5 bottom=$6
    convert -background black -fill white -font "$font_bold" -pointsize "$size" -kerning 6 \
        label:"$text" -bordercolor black -border 24 "$work/$name-mask.png"
    local geometry
    geometry=$(identify -format '%wx%h' "$work/$name-mask.png")
    local half=${geometry#*x}
    half=$((half / 2))
    convert -size "${geometry%x*}x$half" gradient:"$top-$middle" \
        -size "${geometry%x*}x$half" gradient:"$middle-$bottom" -append \
        -resize "$geometry!" "$work/$name-metal.png"
    convert "$work/$name-mask.png" -blur 0x5 -shade 135x30 -auto-level \
        -function polynomial 3.5,-5.05,2.2,0 "$work/$name-light.png"
    convert "$work/$name-metal.png" "$work/$name-light.png" -compose hardlight -composite \
        "$work/$name-mask.png" -alpha off -compose copy_opacity -composite "$work/$name.png"
}

bevelled_word top "QUORVANE" 200 '#ffb0a0' '#d01010' '#400000'
bevelled_word bottom "MIRABOLT" 200 '#ffffff' '#9a9aa4' '#3a3a44'
bevelled_word credit "BY THE QUORVANE MIRABOLT TEAM" 40 '#ffffff' '#b8b8c0' '#60606a'

convert -size ${W}x${H} xc:black \
    \( "$work/top.png" -resize 900x\> \) -gravity north -geometry +0+70 -composite \
    \( "$work/bottom.png" -resize 900x\> \) -gravity north -geometry +0+280 -composite \
    \( "$work/credit.png" \) -gravity north -geometry +0+515 -composite \
    -strip "$work/card@2x.png"

convert "$work/card@2x.png" -depth 8 -define png:exclude-chunks=date,time -strip "$out/title-card@2x.png"
convert "$work/card@2x.png" -filter Lanczos -resize 503x319! -depth 8 -define png:exclude-chunks=date,time -strip \
    "$out/title-card.png"
identify "$out/title-card.png" "$out/title-card@2x.png"
