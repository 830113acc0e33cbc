#!/usr/bin/env bash
# Installs whatever is missing, builds, and runs every test: first in the ordinary build, then again
# with AddressSanitizer and UndefinedBehaviorSanitizer in a second build tree, where any report fails.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
configure_and_build -DMIRABOLT_BUILD_TESTS=ON

# A print queue that keeps each job as sent, for the end-to-end print test (which skips without it).
"$ROOT/tests/output/start-print-queue.sh"

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS"

# The built package installs, runs from the PATH and goes again. It needs root to install.
if [ "$(id -u)" -eq 0 ]; then
    "$ROOT/tools/check-deb-install.sh" "$BUILD_DIR"
else
    echo "Skipping the .deb install check: it installs the package system-wide and needs root."
fi

# Every test again under the sanitizers. The packaging tests and the linter do not run compiled code
# of ours, so they are left to the ordinary build.
SANITIZE_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
BUILD_DIR="$ROOT/build-sanitize" BUILD_TYPE=Debug configure_and_build -DMIRABOLT_BUILD_TESTS=ON -DMIRABOLT_LINT=OFF \
    -DCMAKE_CXX_FLAGS="-O1 $SANITIZE_FLAGS" -DCMAKE_EXE_LINKER_FLAGS="$SANITIZE_FLAGS"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir "$ROOT/build-sanitize" --output-on-failure -j "$JOBS" -E '^install_'
