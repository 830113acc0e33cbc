#!/usr/bin/env bash
# Draws the application icon in the style of the title card: on a black field, a silver "M" with a
# red "Q" over it, both in bevelled metal. Writes the scalable SVG and the PNG sizes of the hicolor
# theme into data/icons/hicolor, and the web edition's install icons into data/icons/web: the same
# icon at 192 and 512 pixels, and a maskable one at 512 whose field fills the square and whose
# letters stay inside the central circle that every mask shape keeps. Needs rsvg-convert (Debian:
# librsvg2-bin). The results are committed; run this only to redraw them.
set -euo pipefail

id=org.quorvane.Mirabolt
icons="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/data/icons"
out="$icons/hicolor"
mkdir -p "$out/scalable/apps"
svg="$out/scalable/apps/$id.svg"

# Drawn on a 256 unit grid. The letters are plain paths, so the icon needs no font. Each letter is
# filled with a vertical three-stop metal gradient and stroked with a diagonal one, light at the upper
# left and dark at the lower right: the inner half of the stroke reads as the bevel. Only gradients
# and strokes are used, no filters, so that every SVG renderer draws it alike.
cat >"$svg" <<'SVG'
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <title>Quorvane Mirabolt</title>
  <defs>
    <linearGradient id="field" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#202024"/>
      <stop offset="1" stop-color="#000000"/>
    </linearGradient>
    <linearGradient id="silver" gradientUnits="userSpaceOnUse" x1="0" y1="40" x2="0" y2="216">
      <stop offset="0" stop-color="#ffffff"/>
      <stop offset="0.5" stop-color="#9a9aa4"/>
      <stop offset="1" stop-color="#3a3a44"/>
    </linearGradient>
    <linearGradient id="silver-bevel" gradientUnits="userSpaceOnUse" x1="40" y1="40" x2="216" y2="216">
      <stop offset="0" stop-color="#ffffff"/>
      <stop offset="0.45" stop-color="#c8c8d0"/>
      <stop offset="1" stop-color="#26262c"/>
    </linearGradient>
    <linearGradient id="red" gradientUnits="userSpaceOnUse" x1="0" y1="76" x2="0" y2="232">
      <stop offset="0" stop-color="#ffb0a0"/>
      <stop offset="0.5" stop-color="#d01010"/>
      <stop offset="1" stop-color="#400000"/>
    </linearGradient>
    <linearGradient id="red-bevel" gradientUnits="userSpaceOnUse" x1="60" y1="76" x2="220" y2="236">
      <stop offset="0" stop-color="#ffd8d0"/>
      <stop offset="0.45" stop-color="#f04040"/>
      <stop offset="1" stop-color="#300000"/>
    </linearGradient>
    <linearGradient id="red-bevel-inner" gradientUnits="userSpaceOnUse" x1="106" y1="122" x2="166" y2="182">
      <stop offset="0" stop-color="#300000"/>
      <stop offset="1" stop-color="#ff9080"/>
    </linearGradient>
  </defs>

  <!-- The black field, with a faint rim so that it stays apart from a dark panel. -->
  <rect x="8" y="8" width="240" height="240" rx="40" fill="url(#field)" stroke="#55555c" stroke-width="4"/>

  <!-- The silver M behind. -->
  <path d="M 36 212 L 36 44 L 86 44 L 128 116 L 170 44 L 220 44 L 220 212 L 178 212 L 178 118
           L 140 182 L 116 182 L 78 118 L 78 212 Z"
        fill="url(#silver)" stroke="url(#silver-bevel)" stroke-width="8" stroke-linejoin="round"/>

  <!-- The red Q in front, stood off the M by a black gap: the ring, then its tail across it. -->
  <ellipse cx="132" cy="150" rx="64" ry="72" fill="none" stroke="#000000" stroke-width="12"/>
  <path d="M 132 84 A 58 66 0 1 1 131.99 84 Z M 132 118 A 26 32 0 1 0 132.01 118 Z"
        fill="url(#red)" fill-rule="evenodd"/>
  <ellipse cx="132" cy="150" rx="58" ry="66" fill="none" stroke="url(#red-bevel)" stroke-width="8"/>
  <ellipse cx="132" cy="150" rx="26" ry="32" fill="none" stroke="url(#red-bevel-inner)" stroke-width="8"/>
  <path d="M 144 176 L 170 160 L 224 212 L 200 230 Z"
        fill="url(#red)" stroke="#000000" stroke-width="18" stroke-linejoin="round" paint-order="stroke"/>
  <path d="M 144 176 L 170 160 L 224 212 L 200 230 Z"
        fill="url(#red)" stroke="url(#red-bevel)" stroke-width="8" stroke-linejoin="round"/>
</svg>
SVG

for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$out/${size}x${size}/apps"
    rsvg-convert --width "$size" --height "$size" --format png --output "$out/${size}x${size}/apps/$id.png" "$svg"
done

# The maskable icon: the field without its rim fills the whole square, as a launcher cuts it to its
# own shape, and the letters are drawn at 0.74 about their middle (128, 138), so that their farthest
# corner stays within the central circle of 40 % of the size that every mask keeps.
web="$icons/web"
mkdir -p "$web"
maskable="$web/maskable.svg"
{
    sed -n '1,/<\/defs>/p' "$svg"
    echo '  <rect width="256" height="256" fill="url(#field)"/>'
    echo '  <g transform="translate(128 128) scale(0.74) translate(-128 -138)">'
    sed -n '/The silver M behind/,/<\/svg>/p' "$svg" | sed '$d'
    echo '  </g>'
    echo '</svg>'
} >"$maskable"
for size in 192 512; do
    rsvg-convert --width "$size" --height "$size" --format png --output "$web/icon-$size.png" "$svg"
done
rsvg-convert --width 512 --height 512 --format png --output "$web/icon-maskable-512.png" "$maskable"
ls -l "$out"/*/apps/ "$web"
