#!/usr/bin/env bash
# Builds the web edition: the engine compiled to WebAssembly with Debian's emscripten, and the page
# written from the window's own layout, into one folder that any static server can serve. Installs
# whatever is missing first, and prints the folder.
#
#   ./scripts/web.sh            build into build-web/ (WEB_BUILD_DIR chooses another place)
#   ./scripts/web.sh --serve    build, then serve the folder on 127.0.0.1 (PORT, default 8017)
#   ./scripts/web.sh --no-install   fail instead of installing what is missing (for the tests)
WEB_BUILD_DIR="${WEB_BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-web}"
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

SERVE=0
INSTALL=1
for argument in "$@"; do
    case "$argument" in
    --serve) SERVE=1 ;;
    --no-install) INSTALL=0 ;;
    -h | --help)
        awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "${BASH_SOURCE[0]}"
        exit 0
        ;;
    *)
        echo "web.sh: unknown argument $argument (try --help)" >&2
        exit 2
        ;;
    esac
done

if [ "$INSTALL" -eq 1 ]; then
    # Without recommends: they would bring a desktop's worth of printing and sound packages.
    ensure_packages --no-install-recommends "${WEB_PACKAGES[@]}"
else
    mapfile -t missing < <(missing_packages "${WEB_PACKAGES[@]}")
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "web.sh: these Debian packages are missing: ${missing[*]} (./scripts/test.sh installs them)" >&2
        exit 1
    fi
fi

# Debian's emscripten runs its JavaScript tools with Node and Debian's JavaScript modules. A Node
# that is not Debian's own does not look for them under /usr/share/nodejs.
if ! node -e 'require("acorn")' >/dev/null 2>&1; then
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
fi

SITE="$WEB_BUILD_DIR/site"
# Compiles through ccache where the caller has set one up.
launcher=()
if [ -n "${CCACHE_DIR:-}" ] && command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S "$ROOT" -B "$WEB_BUILD_DIR" -DCMAKE_BUILD_TYPE=MinSizeRel -DMIRABOLT_WITH_GUI=OFF \
    -DMIRABOLT_BUILD_TESTS=OFF -DMIRABOLT_WEB_SITE_DIR="$SITE" "${launcher[@]}" >&2
# The folder holds exactly what this build made: nothing left over from an earlier one is served.
rm -rf "$SITE"
cmake --build "$WEB_BUILD_DIR" -j "$JOBS" --target mirabolt_web_site >&2

echo "$SITE"
if [ "$SERVE" -eq 1 ]; then
    PORT="${PORT:-8017}"
    echo "Serving the web edition at http://127.0.0.1:$PORT/ (Ctrl+C stops it)"
    exec "$SYSTEM_PYTHON" -m http.server --bind 127.0.0.1 --directory "$SITE" "$PORT"
fi
