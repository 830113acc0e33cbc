# shellcheck shell=bash
# Sourced by the scripts and tests that need a private X display.
#
#   start_xvfb WORK-DIR SCREEN    e.g. start_xvfb "$work" 1280x1024x24
#
# Starts Xvfb on a display nobody holds and exports DISPLAY once it accepts connections; its pid is in
# XVFB_PID, its log in WORK-DIR/xvfb.log. Xvfb itself picks the free number and writes it when ready
# (-displayfd), so two runs never settle on one number and no probe connects first. -noreset: the
# server stays as it is when its last client leaves, so the next one never meets it resetting.
# Returns 1, with the log on standard error, if it does not start within twenty seconds (and stops it).
start_xvfb() {
    local work=$1 screen=$2 waited
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for ((waited = 0; waited < 200; ++waited)); do
        grep -q '[0-9]' "$work/display" 2>/dev/null && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    if ! grep -q '[0-9]' "$work/display" 2>/dev/null; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        return 1
    fi
    DISPLAY=":$(tr -dc '0-9' <"$work/display")"
    export DISPLAY
}
