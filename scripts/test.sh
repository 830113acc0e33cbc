#!/usr/bin/env bash
# Installs whatever is missing, builds, and runs every test: first in the ordinary build, then again
# with AddressSanitizer and UndefinedBehaviorSanitizer in a second build tree, and the fuzz targets
# under libFuzzer in a third; any report fails. The print tests use a print service of their own; the
# machine's print service, its queues and default printer are left alone; leftovers fail the run.
# Nothing is written into the checkout: everything a test makes stays in the build trees.
#
#   scripts/test.sh                   the tests above
#   scripts/test.sh --quick           the ordinary build's tests only, without the web edition: no
#                                     sanitizer tree, no fuzzers, no package install (the inner loop)
#   scripts/test.sh --install-check   also install the built package with apt, run it from the PATH
#                                     and remove it again (needs root or sudo; on when CI=true)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_check=false
quick=false
[ "${CI:-}" = true ] && install_check=true
for argument in "$@"; do
    case "$argument" in
    --install-check) install_check=true ;;
    --quick) quick=true ;;
    -h | --help)
        sed -n '8,12p' "${BASH_SOURCE[0]}" | sed 's/^#   //'
        exit 0
        ;;
    *)
        echo "unknown option $argument (try --help)" >&2
        exit 2
        ;;
    esac
done

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
if [ "$quick" = false ]; then
    # The web edition's tests build it with emscripten and drive it in headless Chromium.
    ensure_packages --no-install-recommends "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
fi
# Python keeps no compiled copies of the test drivers beside them in the checkout.
export PYTHONDONTWRITEBYTECODE=1
SANITIZE_DIR="$ROOT/build-sanitize"
FUZZ_DIR="$ROOT/build-fuzz"

# What the run must leave as it found it: files of the machine's print service, /var/spool, its
# queues and default printer, the package, and processes started from the build trees. Compared on
# the way out, also after a failure or Ctrl-C; a difference fails the run.
export BUILD_TREES="$BUILD_DIR $SANITIZE_DIR $FUZZ_DIR"
state="$(mktemp -d)"
"$ROOT/scripts/machine-state.sh" >"$state/before"
left_behind() {
    local status=$?
    # A print service whose owner has just gone takes a moment to stop.
    for _ in 1 2 3; do
        "$ROOT/scripts/machine-state.sh" >"$state/after"
        cmp -s "$state/before" "$state/after" && break
        sleep 1
    done
    if ! diff -u "$state/before" "$state/after" >"$state/diff"; then
        cat "$state/diff" >&2
        echo "The test run left the changes above on the machine (- before, + after)." >&2
        status=1
    fi
    rm -rf "$state"
    exit "$status"
}
trap left_behind EXIT

if [ "$quick" = true ]; then
    configure_and_build -DMIRABOLT_BUILD_TESTS=ON -DMIRABOLT_WEB_TESTS=OFF
else
    configure_and_build -DMIRABOLT_BUILD_TESTS=ON -DMIRABOLT_WEB_TESTS=ON
fi

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS"
if [ "$quick" = true ]; then
    echo "Quick run: the sanitizer tree, the fuzzers, the web edition and the package install were left out."
    exit 0
fi

# The package's fields and contents, and its executables unpacked, are install_package above. The
# install itself changes the machine, so it runs only when asked for.
if [ "$install_check" = true ]; then
    "$ROOT/tools/check-deb-install.sh" "$BUILD_DIR"
else
    echo "Not installing the package system-wide; scripts/test.sh --install-check (or CI=true) does."
fi

# Every test again under the sanitizers. The packaging tests and the linter do not run compiled code
# of ours, so they are left to the ordinary build, and so is the web edition, which runs no code of
# this build.
SANITIZE_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
BUILD_DIR="$SANITIZE_DIR" BUILD_TYPE=Debug configure_and_build -DMIRABOLT_BUILD_TESTS=ON -DMIRABOLT_LINT=OFF \
    -DMIRABOLT_WEB_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="-O1 $SANITIZE_FLAGS" -DCMAKE_EXE_LINKER_FLAGS="$SANITIZE_FLAGS"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Leaks inside the system's libraries are not ours; one file names them for every sanitizer run.
export LSAN_OPTIONS="suppressions=$ROOT/tests/sanitize/leaks.supp"
ctest --test-dir "$SANITIZE_DIR" --output-on-failure -j "$JOBS" -E '^install_'

# The command-line parser and the Markdown converter under libFuzzer with the same sanitizers, about
# 30 s each; a crash, a sanitizer report or a hang fails.
JOBS="$JOBS" "$ROOT/tests/fuzz/run-fuzzers.sh" "$FUZZ_DIR"
