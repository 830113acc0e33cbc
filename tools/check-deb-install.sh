#!/usr/bin/env bash
# Builds the Debian package from a build directory, installs it with apt, runs the command-line
# companion from the PATH, and removes the package again. Needs root (or sudo), apt and dpkg-dev.
#
#   tools/check-deb-install.sh BUILD-DIR
#
# Refuses to run when the package is already installed, so that it never removes a copy it did not
# install itself.
set -euo pipefail

package=quorvane-mirabolt
build="$(cd "${1:?usage: $0 BUILD-DIR}" && pwd)"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "installing the package needs root or sudo" >&2
        exit 1
    fi
}

if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    echo "$package is installed already; remove it first (apt-get remove $package)" >&2
    exit 1
fi

work="$(mktemp -d)"
# Read by apt's unprivileged download user when it installs a local file.
chmod 755 "$work"
installed=0
cleanup() {
    if [ "$installed" = 1 ]; then
        as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "$package" >/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

echo "== building the package"
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    exit 1
}
deb="$(find "$work" -maxdepth 1 -name "${package}_1.0.0_*.deb")"
[ -n "$deb" ] || { echo "cpack made no ${package}_1.0.0_*.deb" >&2; exit 1; }
chmod 644 "$deb"

echo "== installing $(basename "$deb")"
installed=1
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb"

echo "== running from the PATH"
# A fresh shell, so that nothing cached from before the install is used.
cli="$(bash -c 'command -v quorvane-mirabolt-cli')"
[ "$cli" = /usr/bin/quorvane-mirabolt-cli ] || { echo "quorvane-mirabolt-cli found at '$cli'" >&2; exit 1; }
[ "$(bash -c 'command -v quorvane-mirabolt')" = /usr/bin/quorvane-mirabolt ] || {
    echo "quorvane-mirabolt is not on the PATH" >&2
    exit 1
}
quorvane-mirabolt-cli --version
quorvane-mirabolt --version
# The window loads printing from ../lib/quorvane-mirabolt/ beside its own folder when first used.
module=/usr/lib/quorvane-mirabolt/printing.so
[ -f "$module" ] || { echo "the print module is not at $module" >&2; exit 1; }
first="$(quorvane-mirabolt-cli --seed 42 animal -T beach,swamp)"
second="$(quorvane-mirabolt-cli --seed 42 animal -T beach,swamp)"
[ -n "$first" ] || { echo "the seeded encounter printed nothing" >&2; exit 1; }
[ "$first" = "$second" ] || { echo "the same seed gave two different encounters" >&2; exit 1; }
printf '%s\n' "$first" | sed -n 1,5p

echo "== starting the window from its menu entry"
entry=/usr/share/applications/org.quorvane.Mirabolt.desktop
command="$(sed -n 's/^Exec=//p' "$entry")"
# Headless here; a window that starts keeps running until closed, so timeout's 124 is the good end.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 bash -c "$command" >/dev/null 2>&1 || status=$?
[ "$status" = 124 ] || { echo "'$command' from $entry ended with status $status" >&2; exit 1; }

echo "== removing it again"
# Purged, not only removed: the package runs ldconfig after removal (CPack adds that for the print
# module under /usr/lib), and dpkg keeps a removed package with such a script on its books until
# it is purged, which would leave the machine changed.
as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "$package"
if dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | grep -q .; then
    echo "dpkg still lists $package after it was purged: $(dpkg-query -W -f='${db:Status-Abbrev}' "$package")" >&2
    exit 1
fi
installed=0
if [ -e /usr/bin/quorvane-mirabolt-cli ] || [ -e /usr/bin/quorvane-mirabolt ] || [ -e "$module" ]; then
    echo "the executables or the print module are still there after removal" >&2
    exit 1
fi
echo "== the package installs, runs and removes cleanly"
