#!/usr/bin/env bash
# Installs whatever is missing, builds, and opens the window.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}"
configure_and_build -DMIRABOLT_BUILD_TESTS=OFF

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to open the window on; the program is built at $BUILD_DIR/src/quorvane-mirabolt" >&2
    exit 1
fi
exec "$BUILD_DIR/src/quorvane-mirabolt"
