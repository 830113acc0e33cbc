#!/usr/bin/env bash
# Measures the program against floors measured in the same run and prints one table of ratios:
#   - the engine: every encounter type against as many draws and bytes written, and heap allocations;
#   - start-up: launch to the window being mapped, and peak memory, against an empty window, and
#     against the same window showing one line of text in the window's font;
#   - View Encounter with all 22 terrains, click to the result painted, against the same text set
#     into a bare result box and painted;
#   - the journal: View Encounter with it on against off, and opening its window on 10,000 entries
#     against 10;
#   - the command line: a million rumours to /dev/null against cat of the same bytes, and the same
#     rumours as JSON Lines against the text format;
#   - the web edition: its first paint in headless Chromium against an empty page from the same server.
# The machines are shared and noisy, so every figure is a median of interleaved runs and every ratio
# compares two figures of the same run. Not part of the test command; the targets are kept in
# docs/performance.md.
#
#   ./scripts/bench.sh           build in build-bench (Release) and measure
#   ./scripts/bench.sh --soak    run the long random-use test of the window instead
BUILD_DIR="${BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-bench}"
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=scripts/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

SOAK=0
for argument in "$@"; do
    case "$argument" in
    --soak) SOAK=1 ;;
    -h | --help)
        awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "${BASH_SOURCE[0]}"
        exit 0
        ;;
    *)
        echo "bench.sh: unknown argument $argument (try --help)" >&2
        exit 2
        ;;
    esac
done

# Runs per figure; the median of each is compared. Odd, so that the median is a measured run.
STARTUP_RUNS="${STARTUP_RUNS:-15}"
VIEW_ROUNDS="${VIEW_ROUNDS:-31}"
CLI_RUNS="${CLI_RUNS:-5}"
WEB_RUNS="${WEB_RUNS:-15}"
CLI_COUNT=1000000

WORK="$(mktemp -d)"
XVFB_PID=""
cleanup() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT


if [ "$SOAK" -eq 1 ]; then
    ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DMIRABOLT_BUILD_TESTS=ON \
        -DMIRABOLT_BUILD_BENCHMARKS=ON >/dev/null
    SOAK_TEST="$BUILD_DIR/tests/window/random_use_tests"
    if cmake --build "$BUILD_DIR" --target help | grep -qw random_use_tests; then
        cmake --build "$BUILD_DIR" -j "$JOBS" --target random_use_tests
    fi
    if [ ! -x "$SOAK_TEST" ]; then
        echo "bench.sh: the soak is missing: $SOAK_TEST was not built (no random_use_tests target yet)" >&2
        exit 1
    fi
    QT_QPA_PLATFORM=offscreen exec "$SOAK_TEST" --steps 100000
fi

ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev libx11-dev xvfb xauth
BUILD_TYPE=Release configure_and_build -DMIRABOLT_BUILD_TESTS=OFF -DMIRABOLT_BUILD_BENCHMARKS=ON

ROWS="$WORK/rows.tsv"
DETAILS="$WORK/details.txt"
: >"$ROWS"
: >"$DETAILS"

# The middle value of the numbers given (they are odd in number).
median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# row WHAT MEASURED FLOOR UNIT TARGET: appends a row with the ratio and whether it meets the target.
row() {
    awk -v what="$1" -v m="$2" -v f="$3" -v unit="$4" -v target="$5" 'BEGIN {
        ratio = m / f
        printf "%s\t%s %s\t%s %s\t%.2fx\t<= %.2fx\t%s\n", what, m, unit, f, unit, ratio, target,
               (ratio <= target) ? "met" : "MISSED"
    }' >>"$ROWS"
}

missing_row() {
    printf '%s\t-\t-\t-\t%s\tnot measured: %s\n' "$1" "$2" "$3" >>"$ROWS"
}

# --- Engine ------------------------------------------------------------------------------------------
echo "Engine: every encounter type against its floor (about 30 s) ..."
"$BUILD_DIR/benchmarks/engine_benchmarks" --rows="$WORK/engine.tsv" >"$WORK/engine.log" 2>&1 || {
    cat "$WORK/engine.log" >&2
    exit 1
}
cat "$WORK/engine.tsv" >>"$ROWS"
sed -n '/^What one encounter does/,/^$/p' "$WORK/engine.log" >>"$DETAILS"

# --- Start-up ----------------------------------------------------------------------------------------
echo "Start-up: the window against an empty window of its size and one with a line of text, $STARTUP_RUNS runs each ..."
# A private X display without a window manager, so that a top-level window's map is seen on the root.
start_xvfb "$WORK" 1024x768x24 || exit 1
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
WATCH="$BUILD_DIR/benchmarks/startup-watch"
PROGRAM="$BUILD_DIR/src/quorvane-mirabolt"
EMPTY="$BUILD_DIR/benchmarks/empty-window"
PROGRAM_TITLE="Quorvane Mirabolt (V1)"

# One run before the measured ones, so that all find the same warm caches.
"$WATCH" "$PROGRAM_TITLE" "$PROGRAM" >/dev/null 2>&1 || true
"$WATCH" "Empty window" "$EMPTY" >/dev/null 2>&1 || true
"$WATCH" "Text window" "$EMPTY" --one-line >/dev/null 2>&1 || true
program_ms=() program_kb=() empty_ms=() empty_kb=() text_ms=() text_kb=()
measure_program() {
    local ms kb
    read -r ms kb < <("$WATCH" "$PROGRAM_TITLE" "$PROGRAM" 2>>"$WORK/startup.log")
    program_ms+=("$ms") program_kb+=("$kb")
}
measure_empty() {
    local ms kb
    read -r ms kb < <("$WATCH" "Empty window" "$EMPTY" 2>>"$WORK/startup.log")
    empty_ms+=("$ms") empty_kb+=("$kb")
}
measure_text() {
    local ms kb
    read -r ms kb < <("$WATCH" "Text window" "$EMPTY" --one-line 2>>"$WORK/startup.log")
    text_ms+=("$ms") text_kb+=("$kb")
}
for ((run = 0; run < STARTUP_RUNS; ++run)); do
    # Interleaved, and the window goes first every other round.
    if ((run % 2 == 0)); then
        measure_program
        measure_empty
        measure_text
    else
        measure_empty
        measure_text
        measure_program
    fi
done
if [ "${#program_ms[@]}" -eq "$STARTUP_RUNS" ] && [ "${#empty_ms[@]}" -eq "$STARTUP_RUNS" ] &&
    [ -n "${program_ms[0]}" ] && [ -n "${empty_ms[0]}" ]; then
    row "start-up: launch to mapped" "$(median "${program_ms[@]}")" "$(median "${empty_ms[@]}")" ms 1.15
    row "start-up: peak memory" "$(median "${program_kb[@]}")" "$(median "${empty_kb[@]}")" KiB 1.20
    {
        echo "Start-up runs (window / empty window / window with one line of text):"
        echo "  ms:  ${program_ms[*]} / ${empty_ms[*]} / ${text_ms[*]}"
        echo "  KiB: ${program_kb[*]} / ${empty_kb[*]} / ${text_kb[*]}"
    } >>"$DETAILS"
else
    missing_row "start-up: launch to mapped" "<= 1.15x" "a window did not map (see below)"
    missing_row "start-up: peak memory" "<= 1.20x" "a window did not map (see below)"
    cat "$WORK/startup.log" >>"$DETAILS"
fi
if [ "${#program_ms[@]}" -eq "$STARTUP_RUNS" ] && [ "${#text_ms[@]}" -eq "$STARTUP_RUNS" ] &&
    [ -n "${program_ms[0]}" ] && [ -n "${text_ms[0]}" ]; then
    row "start-up: launch to mapped, against one line of text" "$(median "${program_ms[@]}")" \
        "$(median "${text_ms[@]}")" ms 1.15
    row "start-up: peak memory, against one line of text" "$(median "${program_kb[@]}")" \
        "$(median "${text_kb[@]}")" KiB 1.15
else
    missing_row "start-up: launch to mapped, against one line of text" "<= 1.15x" "a window did not map"
    missing_row "start-up: peak memory, against one line of text" "<= 1.15x" "a window did not map"
fi

# A family the font database does not hold makes it search further (aliases, fallbacks) at start-up.
# Every family the window asks for must be found as asked.
QT_LOGGING_RULES="qt.text.font.match.debug=true" "$WATCH" "$PROGRAM_TITLE" "$PROGRAM" >/dev/null 2>"$WORK/fonts.log" || true
font_requests=$(grep -c 'QFontDatabasePrivate::match' "$WORK/fonts.log" || true)
font_exact=$(grep -c 'found a match: score 0 ' "$WORK/fonts.log" || true)
font_families=$(sed -n 's/^ *family: \(.*\) \[.*$/\1/p' "$WORK/fonts.log" | sort -u | paste -sd, - | sed 's/,/, /g')
printf 'start-up: font families found as asked\t%s of %s\t-\t-\tall\t%s\n' "$font_exact" "$font_requests" \
    "$([ "$font_requests" -gt 0 ] && [ "$font_exact" -eq "$font_requests" ] && echo met || echo MISSED)" >>"$ROWS"
echo "Font families the window's start-up asked for: ${font_families:-none logged}" >>"$DETAILS"

# --- View Encounter ----------------------------------------------------------------------------------
echo "View Encounter: 22 terrains, click to painted, against a bare result box, $VIEW_ROUNDS rounds ..."
if view_ms=$("$BUILD_DIR/benchmarks/view-encounter" "$VIEW_ROUNDS" 2>"$WORK/view.log"); then
    read -r view_window view_floor <<<"$view_ms"
    row "view encounter: 22 terrains, click to painted" "$view_window" "$view_floor" ms 1.50
    {
        echo "View Encounter rounds (window / bare result box), ms:"
        sed -n 's/^round [0-9]*: /  /p' "$WORK/view.log" | paste -sd ';' - | sed 's/;/;  /g'
    } >>"$DETAILS"
else
    missing_row "view encounter: 22 terrains, click to painted" "<= 1.50x" "see below"
    cat "$WORK/view.log" >>"$DETAILS"
fi

# --- The journal -------------------------------------------------------------------------------------
echo "Journal: View Encounter with it on against off, and its window on 10,000 entries against 10, $VIEW_ROUNDS rounds ..."
if journal_ms=$("$BUILD_DIR/benchmarks/journal-bench" "$VIEW_ROUNDS" 2>"$WORK/journal.log"); then
    read -r view_on view_off open_big open_small <<<"$journal_ms"
    row "view encounter: journal on against off" "$view_on" "$view_off" ms 1.10
    row "journal window: 10,000 entries against 10" "$open_big" "$open_small" ms 2.00
    {
        echo "Journal rounds (view on / off, open 10,000 / 10), ms:"
        sed -n 's/^round [0-9]*: /  /p' "$WORK/journal.log" | paste -sd ';' - | sed 's/;/;  /g'
    } >>"$DETAILS"
else
    missing_row "view encounter: journal on against off" "<= 1.10x" "see below"
    missing_row "journal window: 10,000 entries against 10" "<= 2.00x" "see below"
    cat "$WORK/journal.log" >>"$DETAILS"
fi

kill "$XVFB_PID" 2>/dev/null || true
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""

# --- Command line ------------------------------------------------------------------------------------
CLI="$BUILD_DIR/src/quorvane-mirabolt-cli"
if [ -x "$CLI" ]; then
    echo "Command line: $CLI_COUNT rumours against cat of the same bytes and as JSON, $CLI_RUNS runs each ..."
    # A fixed seed, so that cat copies exactly the bytes the timed runs write.
    "$CLI" --count "$CLI_COUNT" --seed 1 rumor >"$WORK/rumors.txt"
    elapsed_ms() {
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null
        end=$(date +%s%N)
        awk -v ns=$((end - start)) 'BEGIN { printf "%.1f\n", ns / 1e6 }'
    }
    cli_ms=() cat_ms=() json_ms=()
    for ((run = 0; run < CLI_RUNS; ++run)); do
        cat_ms+=("$(elapsed_ms cat "$WORK/rumors.txt")")
        cli_ms+=("$(elapsed_ms "$CLI" --count "$CLI_COUNT" --seed 1 rumor)")
        json_ms+=("$(elapsed_ms "$CLI" --format json --count "$CLI_COUNT" --seed 1 rumor)")
    done
    row "command line: $CLI_COUNT rumours" "$(median "${cli_ms[@]}")" "$(median "${cat_ms[@]}")" ms 4.00
    # The same rumours as JSON Lines against the text format: what writing JSON adds.
    row "command line: $CLI_COUNT rumours as JSON" "$(median "${json_ms[@]}")" "$(median "${cli_ms[@]}")" ms 2.00
    {
        echo "Command line runs, $(wc -c <"$WORK/rumors.txt") bytes of text (cli / cat / cli --format json):"
        echo "  ms: ${cli_ms[*]} / ${cat_ms[*]} / ${json_ms[*]}"
    } >>"$DETAILS"
else
    missing_row "command line: $CLI_COUNT rumours" "<= 4.00x" "CLI missing"
    missing_row "command line: $CLI_COUNT rumours as JSON" "<= 2.00x" "CLI missing"
fi

# --- Web edition -------------------------------------------------------------------------------------
echo "Web edition: first paint against an empty page from the same server, $WEB_RUNS runs each ..."
ensure_packages --no-install-recommends "${WEB_TEST_PACKAGES[@]}"
if SITE="$(WEB_BUILD_DIR="$BUILD_DIR/web" "$ROOT/scripts/web.sh" 2>"$WORK/web-build.log")" &&
    read -r page_fp empty_fp page_fcp empty_fcp page_lcp empty_lcp < <("$SYSTEM_PYTHON" \
        "$ROOT/benchmarks/web/first_paint.py" "$SITE" "$WEB_RUNS" 2>"$WORK/web.log"); then
    row "web: first paint" "$page_fp" "$empty_fp" ms 1.50
    {
        echo "Web edition, first paint / first contentful paint / largest contentful paint (the page's: its"
        echo "title card's picture), ms from navigation start (page / empty page):"
        echo "  medians: $page_fp/$page_fcp/$page_lcp / $empty_fp/$empty_fcp/$empty_lcp"
        sed 's/^/  /' "$WORK/web.log"
        echo "  folder: $(du -sb "$SITE" | cut -f1) bytes in $(find "$SITE" -type f | wc -l) files"
    } >>"$DETAILS"
else
    missing_row "web: first paint" "<= 1.50x" "the web edition did not build or load (see below)"
    cat "$WORK/web-build.log" "$WORK/web.log" >>"$DETAILS" 2>/dev/null || true
fi

# --- Table -------------------------------------------------------------------------------------------
echo
{
    printf 'WHAT\tMEASURED\tFLOOR\tRATIO\tTARGET\tVERDICT\n'
    cat "$ROWS"
} | awk -F '\t' '
    { for (i = 1; i <= NF; ++i) { cell[NR, i] = $i; if (length($i) > width[i]) width[i] = length($i) } rows = NR }
    END {
        for (r = 1; r <= rows; ++r) {
            line = sprintf("%-" width[1] "s", cell[r, 1])
            for (i = 2; i <= 5; ++i) line = line sprintf("  %" width[i] "s", cell[r, i])
            print line "  " cell[r, 6]
        }
    }'
echo
cat "$DETAILS"
met=$(awk -F '\t' '$6 == "met"' "$ROWS" | wc -l)
targets=$(awk -F '\t' '$5 != "-"' "$ROWS" | wc -l)
echo "$met of $targets targets met."
