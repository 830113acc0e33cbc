#!/usr/bin/env bash
# The window on a real X display with a real window manager (Xvfb and openbox), which the offscreen
# platform of the other window tests cannot show: the frame the window manager draws is centred on
# the screen's available area, and the keyboard alone gets through an encounter to the save dialog
# without Space ever landing on Quit.
#
#   real-window-manager.sh PROGRAM
#
# Exits 77 (skipped) when Xvfb, openbox, xdotool or the X utilities are missing; scripts/test.sh
# installs them.
set -euo pipefail

program=$1
for tool in Xvfb openbox xdotool xprop xwininfo xmessage; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian: xvfb openbox xdotool x11-utils)"
        exit 77
    fi
done

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' TERM INT HUP # so that the cleanup runs when ctest's timeout stops the test

fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/program.log" ] && sed 's/^/  program: /' "$work/program.log" >&2
    [ -s "$work/openbox.log" ] && sed 's/^/  openbox: /' "$work/openbox.log" >&2
    exit 1
}

# wait_for WHAT COMMAND...: retries the command until it succeeds. Every wait is for evidence (the
# window manager owns the screen, it framed a window, the frame is where it belongs), never a fixed
# pause; the deadline only ends a wait that would never succeed, and is generous because a loaded
# machine (other tests beside this one) can make each step take many seconds.
WAIT_SECONDS=${WAIT_SECONDS:-90}
wait_for() {
    local what=$1
    shift
    local deadline=$((SECONDS + WAIT_SECONDS))
    while [ "$SECONDS" -lt "$deadline" ]; do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "$what (waited ${WAIT_SECONDS} s)"
}

# A display of our own.
# shellcheck source=scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb "$work" 1280x1024x24 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
pids+=("$XVFB_PID")
unset WAYLAND_DISPLAY

# Openbox with its packaged settings only, not those of whoever runs the test.
mkdir -p "$work/config"
HOME="$work" XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# xprop succeeds whether or not the property is there: look for the window manager's window in it.
wm_running() { xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -q 'window id # 0x'; }
wait_for "openbox did not take over the display" wm_running
# Openbox names itself before it manages windows; a window it has framed shows it is done starting.
client_named() {
    local id
    for id in $(xprop -root -notype _NET_CLIENT_LIST | sed -n 's/.*# //p' | tr -d ','); do
        xprop -id "$id" -notype WM_NAME | grep -qF "= \"$1\"" && return 0
    done
    return 1
}
xmessage -name probe -title probe -timeout 30 probe >/dev/null 2>&1 &
probe_pid=$!
pids+=("$probe_pid")
wait_for "openbox never framed a window" client_named probe
kill "$probe_pid"
wait_for "the probe window did not go" eval '! client_named probe'

# Under LeakSanitizer the system libraries' own leaks are not the program's (the file says which).
LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")/.." && pwd)/sanitize/leaks.supp}" \
    QT_QPA_PLATFORM=xcb XDG_STATE_HOME="$work/state" "$program" \
    >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

# The window: the one client whose title is the program's.
window_id() {
    local id
    for id in $(xprop -root -notype _NET_CLIENT_LIST | sed -n 's/.*# //p' | tr -d ','); do
        if xprop -id "$id" -notype _NET_WM_NAME | grep -q '"Quorvane Mirabolt (V1)"'; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
if ! (wait_for "" window_id) 2>/dev/null; then
    fail "the window never appeared; windows: $(xwininfo -root -tree | grep -i quorvane)," \
        "clients: $(xprop -root -notype _NET_CLIENT_LIST 2>&1), program running: $(kill -0 "$program_pid" 2>&1 && echo yes)"
fi
window=$(window_id)
framed() { xprop -id "$window" -notype _NET_FRAME_EXTENTS | grep -q ' = '; }
wait_for "the window manager never framed the window" framed
# The title bar and the task switcher show the program's own icon, given before the window was shown.
xprop -id "$window" -notype _NET_WM_ICON | grep -q 'Icon (64 x 64)' ||
    fail "the window has not the program's icon: $(xprop -id "$window" -notype _NET_WM_ICON | head -2)"

# The frame as the window system has it: the inside's place and size, and the frame's extents.
frame_and_area() {
    local x y w h left right top bottom
    x=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
    w=$(xwininfo -id "$window" | sed -n 's/.*Width: *//p')
    h=$(xwininfo -id "$window" | sed -n 's/.*Height: *//p')
    read -r left right top bottom < <(xprop -id "$window" -notype _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
    # The available area of the first desktop.
    xprop -root -notype _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4
}
centred() {
    local fx fy fw fh ax ay aw ah
    { read -r fx fy fw fh; read -r ax ay aw ah; } < <(frame_and_area)
    # Twice the centres, to stay in whole numbers: within 2 pixels is within 4 here.
    local dx=$(((2 * fx + fw) - (2 * ax + aw))) dy=$(((2 * fy + fh) - (2 * ay + ah)))
    [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ]
}
# The window manager has framed the window by now, so a frame that never reaches the centre is in a
# wrong place, not a slow manager's.
if ! (wait_for "" centred) 2>/dev/null; then
    fail "the window manager framed the window, but the frame is not centred: frame and available area" \
        "$(frame_and_area | tr '\n' ' ')"
fi
echo "PASS: frame centred (frame x y w h, available area: $(frame_and_area | tr '\n' ' '))"

# By keyboard alone: New Encounter (focused at start), back to the type list, Down to the second
# type and Enter to choose it, on to View Encounter, View, and Space again, which must open the save
# dialog and not quit. The keys go to whatever has the keyboard, as a person's would.
keys() {
    xdotool key --clearmodifiers "$@"
    sleep 0.4
}
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
sleep 0.3
keys space
keys shift+Tab Down Return
keys Tab
keys space
keys space
kill -0 "$program_pid" 2>/dev/null || fail "Space after View Encounter ended the program"
# The save dialog is a second client of the program.
dialog() {
    local id
    for id in $(xprop -root -notype _NET_CLIENT_LIST | sed -n 's/.*# //p' | tr -d ','); do
        [ "$id" != "$window" ] && xprop -id "$id" -notype _NET_WM_PID | grep -q "= $program_pid\$" && return 0
    done
    return 1
}
wait_for "Space after View Encounter did not open the save dialog" dialog
echo "PASS: the keyboard alone reached the save dialog"

xdotool key --clearmodifiers Escape
sleep 0.4
keys ctrl+q
status=0
for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "Ctrl+Q did not end the program"
wait "$program_pid" || status=$?
[ "$status" = 0 ] || fail "the program ended with status $status"
echo "PASS: Escape closed the dialog and Ctrl+Q ended the program"

# The encounter the keyboard rolled is in the run's own journal, not in the user's.
journal="$work/state/quorvane-mirabolt/journal.jsonl"
[ "$(grep -c '"type":"patron-two"' "$journal" 2>/dev/null)" = 1 ] ||
    fail "the journal does not hold the one encounter rolled: $(cat "$journal" 2>&1)"
echo "PASS: the encounter is in the journal"
