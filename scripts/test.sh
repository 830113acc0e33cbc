#!/usr/bin/env bash
# Installs whatever is missing, builds, and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
configure_and_build -DMIRABOLT_BUILD_TESTS=ON
# A print queue that keeps each job as sent, for the end-to-end print test (which skips without it).
"$ROOT/tests/output/start-print-queue.sh"
cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS"
