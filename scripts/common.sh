# Shared by run.sh, test.sh and bench.sh: installs the Debian packages a step needs, then configures
# and builds. Source it; do not run it.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

# What building the program needs, and the fonts the window is drawn with.
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libcups2-dev help2man
                fonts-liberation2 fonts-dejavu-core rapidjson-dev nlohmann-json3-dev
                libcli11-dev libfontconfig-dev)
# What the tests need on top: GoogleTest, a virtual display with a window manager and the tools that
# drive and read it, PDF tools, a print service, the validators and packaging tools the install tests
# use, the linter and the formatter. The print tests run once per fixed-pitch face that may stand in
# for "Courier", so those faces and fontconfig's tools come too. The output formats are checked with a
# JSON Schema validator and a Markdown renderer, and the fuzz targets are built with clang and
# libFuzzer.
TEST_PACKAGES=(libgtest-dev googletest xvfb xauth openbox xdotool x11-utils poppler-utils cups-daemon
               cups-client desktop-file-utils appstream dpkg-dev man-db file clang-tidy clang-format
               fontconfig fonts-urw-base35 python3-jsonschema cmark-gfm clang libclang-rt-14-dev)
# The web edition: the engine compiled to WebAssembly, and its fonts cut down to WOFF2 (fonttools
# writes WOFF2 through brotli). The site is served by python3's own http.server.
WEB_PACKAGES=(emscripten fonttools python3-brotli fonts-liberation2 python3)
# Its tests drive a headless browser and read its printed PDFs, and install axe-core from npm into the
# build tree. A Node from outside Debian brings its own npm, which Debian's npm would conflict with.
WEB_TEST_PACKAGES=(chromium chromium-driver python3-selenium poppler-utils)
if ! command -v npm >/dev/null; then
    WEB_TEST_PACKAGES+=(npm)
fi
# Debian's python3, which holds the Debian Python packages the web tests use (another python3 may
# come first on the PATH).
SYSTEM_PYTHON=/usr/bin/python3

missing_packages() {
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            printf '%s\n' "$package"
        fi
    done
}

# ensure_packages [--no-install-recommends] PACKAGE...
ensure_packages() {
    local apt_options=() missing
    if [ "${1:-}" = --no-install-recommends ]; then
        apt_options+=("$1")
        shift
    fi
    mapfile -t missing < <(missing_packages "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Install them with:  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]} ..."
    # A fresh machine may have no package lists yet; apt-get update fills them.
    if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${apt_options[@]}" "${missing[@]}"; then
        apt-get update -q
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${apt_options[@]}" "${missing[@]}"
    fi
}

configure_and_build() {
    cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
    cmake --build "$BUILD_DIR" -j "$JOBS"
}
