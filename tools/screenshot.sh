#!/usr/bin/env bash
# Makes the README's screenshots: starts the window on a virtual display, rolls an animal encounter
# for three terrains with the mouse, and saves the window as docs/screenshot.png, and again at twice
# the size (QT_SCALE_FACTOR=2) as docs/screenshot@2x.png. With --web it also copies the picture of the
# page that the web edition's browser test took (run `ctest -R web_` in the build first) over
# docs/web-screenshot.png. The test command itself never writes into docs/.
#
#   tools/screenshot.sh [--web] [BUILD-DIR]      (default: build)
#
# Needs Xvfb, xdotool and ImageMagick (Debian: xvfb, xdotool, imagemagick). The window seeds its dice
# from the clock, so every run rolls a different encounter.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
web=false
if [ "${1:-}" = --web ]; then
    web=true
    shift
fi
build="$(cd "${1:-$root/build}" && pwd)"
program="$build/src/quorvane-mirabolt"
[ -x "$program" ] || { echo "no $program: build the program first" >&2; exit 1; }
mkdir -p "$root/docs"

xvfb_pid=
window_pid=
work=
cleanup() {
    [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "$work" ] && rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
work="$(mktemp -d)"
start_xvfb "$work" 1280x1024x24
xvfb_pid=$XVFB_PID

# click SCALE X Y: a click at the logical place X,Y inside the window (the layout's twips / 15).
click() {
    xdotool mousemove --window "$wid" $(($2 * $1)) $(($3 * $1)) click 1
    sleep 0.3
}

# shoot SCALE FILE
shoot() {
    local scale=$1 file=$2
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$program" &
    window_pid=$!
    wid=$(xdotool search --sync --onlyvisible --name '^Quorvane Mirabolt')
    sleep 1

    click "$scale" 53 344   # New Encounter
    click "$scale" 40 84    # "Animal", the fifth row of the type list
    click "$scale" 222 136  # Beach (Shore, Sea Edge)
    click "$scale" 222 232  # Clear (Road Open)
    click "$scale" 374 152  # Mountain (Alpine)
    click "$scale" 156 344  # View Encounter
    sleep 0.5

    import -window "$wid" -define png:exclude-chunks=date,time -strip "$file"
    kill "$window_pid"
    wait "$window_pid" 2>/dev/null || true
    window_pid=
    identify "$file"
}

shoot 1 "$root/docs/screenshot.png"
shoot 2 "$root/docs/screenshot@2x.png"

if [ "$web" = true ]; then
    page="$build/web/web-screenshot.png"
    [ -s "$page" ] || { echo "no $page: run ctest -R web_ in $build first" >&2; exit 1; }
    cp "$page" "$root/docs/web-screenshot.png"
    identify "$root/docs/web-screenshot.png"
fi
