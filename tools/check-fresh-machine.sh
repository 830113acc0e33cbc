#!/usr/bin/env bash
# Runs the README's test command on a fresh Debian 12 as a new user's machine has it: makes a minimal
# root with debootstrap (minbase plus git), clones this repository's committed HEAD into it at a path
# of over 100 characters, as a clone a few folders deep has, and runs CI=true ./scripts/test.sh
# there, which must pass and leave `git status` clean. Whatever the scripts forget to install fails
# here, however much the machine running this check has installed by hand, and so does whatever
# depends on a short checkout path.
#
#   tools/check-fresh-machine.sh [--busy] [--keep] [--mirror URL]
#
#   --busy        first install what a developer's desktop has beside the project: a desktop font
#                 set, a browser, a PDF printer driver and Emscripten, so that what they bring (other
#                 faces for "Courier", a print queue, other tools) cannot change a test's outcome
#   --keep        leave the root in place afterwards (its path is printed), for a look inside
#   --mirror URL  the Debian mirror to bootstrap from (default: the one this machine's apt uses)
#
# Needs root and debootstrap; without them it says so and exits non-zero. It takes a while: the root
# installs every package the build and the tests need, then builds and tests twice (ordinary and
# sanitizer trees). Exits with the test command's status.
set -euo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KEEP=0
BUSY=0
MIRROR=""
while [ $# -gt 0 ]; do
    case "$1" in
    --keep) KEEP=1 ;;
    --busy) BUSY=1 ;;
    --mirror)
        MIRROR="${2:?--mirror takes a URL}"
        shift
        ;;
    -h | --help)
        awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "${BASH_SOURCE[0]}"
        exit 0
        ;;
    *)
        echo "check-fresh-machine: unknown argument $1 (try --help)" >&2
        exit 2
        ;;
    esac
    shift
done

if [ "$(id -u)" -ne 0 ]; then
    echo "check-fresh-machine: cannot run: making a Debian root with debootstrap needs root" >&2
    exit 1
fi
if ! command -v debootstrap >/dev/null 2>&1; then
    echo "check-fresh-machine: cannot run: debootstrap is not installed (apt-get install debootstrap)" >&2
    exit 1
fi
if [ -z "$MIRROR" ]; then
    # The first Debian archive this machine's apt reads from, so that the root gets the same packages.
    MIRROR="$(apt-get indextargets --format '$(REPO_URI)' 'Release: bookworm' 2>/dev/null |
        grep -v security | head -n 1 || true)"
    MIRROR="${MIRROR:-http://deb.debian.org/debian/}"
fi

FRESH="$(mktemp -d /var/tmp/mirabolt-fresh.XXXXXX)"
MOUNTS=()
cleanup() {
    local status=$?
    # Whatever the tests left running inside the root is stopped before its folders are unmounted.
    local pid
    for pid in /proc/[0-9]*; do
        if [ "$(readlink "$pid/root" 2>/dev/null)" = "$FRESH" ]; then
            kill -9 "${pid#/proc/}" 2>/dev/null || true
        fi
    done
    local i
    for ((i = ${#MOUNTS[@]} - 1; i >= 0; --i)); do
        umount -l "${MOUNTS[i]}" 2>/dev/null || true
    done
    if [ "$KEEP" -eq 1 ]; then
        echo "check-fresh-machine: the root is kept at $FRESH"
    else
        rm -rf --one-file-system "$FRESH"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "check-fresh-machine: bootstrapping Debian 12 (minbase, git) into $FRESH from $MIRROR ..."
debootstrap --variant=minbase --include=git,ca-certificates bookworm "$FRESH" "$MIRROR" \
    >"$FRESH.debootstrap.log" 2>&1 || {
    tail -n 30 "$FRESH.debootstrap.log" >&2
    rm -f "$FRESH.debootstrap.log"
    exit 1
}
rm -f "$FRESH.debootstrap.log"

# As on a fresh machine: the same archives as this one, security updates included, and no service
# started by a package install inside the root (a chroot has no init to own it).
cp /etc/resolv.conf "$FRESH/etc/resolv.conf"
# debootstrap writes no hosts file; an installed system has one that names localhost.
cat >"$FRESH/etc/hosts" <<EOF
127.0.0.1	localhost
::1		localhost ip6-localhost ip6-loopback
EOF
cat >"$FRESH/etc/apt/sources.list" <<EOF
deb $MIRROR bookworm main
deb $MIRROR bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
# The same way out to the network as this machine: where its traffic passes a TLS proxy, the root
# trusts the same extra certificate authorities (npm fetches the accessibility checker over HTTPS).
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
    mkdir -p "$FRESH/usr/local/share/ca-certificates"
    cp /usr/local/share/ca-certificates/*.crt "$FRESH/usr/local/share/ca-certificates/"
    chroot "$FRESH" /usr/sbin/update-ca-certificates >/dev/null 2>&1 || true
fi
printf '#!/bin/sh\nexit 101\n' >"$FRESH/usr/sbin/policy-rc.d"
chmod 755 "$FRESH/usr/sbin/policy-rc.d"

mount_in_root() {
    mount "$@"
    MOUNTS+=("${@: -1}")
}
mount_in_root -t proc proc "$FRESH/proc"
mount_in_root -t sysfs sys "$FRESH/sys"
mount_in_root --bind /dev "$FRESH/dev"
mount_in_root -t devpts -o newinstance,ptmxmode=0666 devpts "$FRESH/dev/pts"
mount_in_root -t tmpfs tmpfs "$FRESH/dev/shm"
mount_in_root -t tmpfs tmpfs "$FRESH/run"
mount_in_root -t tmpfs tmpfs "$FRESH/tmp"

# A machine whose programs are told of extra certificate authorities tells the root's too.
ROOT_ENV=()
[ -n "${NODE_EXTRA_CA_CERTS:-}" ] && ROOT_ENV+=(NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt)
in_root() {
    chroot "$FRESH" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive "${ROOT_ENV[@]}" "$@"
}

if [ "$BUSY" -eq 1 ]; then
    # What a developer's desktop typically has: many font families (some with faces that fontconfig
    # may offer for "Courier"), a browser, the PDF printer driver with its queue, and Emscripten.
    BUSY_PACKAGES=(fonts-noto-core fonts-noto-mono fonts-freefont-ttf fonts-liberation fonts-dejavu
                   fonts-croscore firefox-esr printer-driver-cups-pdf emscripten)
    echo "check-fresh-machine: --busy: installing ${BUSY_PACKAGES[*]} ..."
    in_root /bin/sh -c "apt-get update -q && apt-get install -y -q ${BUSY_PACKAGES[*]}" >"$FRESH/busy.log" 2>&1 || {
        tail -n 30 "$FRESH/busy.log" >&2
        exit 1
    }
fi

# The committed state, as a clone from the project's host would give it: nothing untracked, no build,
# at a path of over 100 characters.
CHECKOUT=/root/projects/tabletop-referee-tools/desktop-and-web-editions/a-clone-several-folders-deep/quorvane-mirabolt
mkdir -p "$FRESH$(dirname "$CHECKOUT")"
git clone --quiet --no-local "$REPO" "$FRESH$CHECKOUT"
echo "check-fresh-machine: cloned $(git -C "$REPO" rev-parse --short HEAD) to $CHECKOUT (${#CHECKOUT} characters);" \
    "running CI=true ./scripts/test.sh in the root ..."

# The test command must pass and leave the checkout as it was cloned.
set +e
in_root CI=true CHECKOUT="$CHECKOUT" /bin/bash -c '
    cd "$CHECKOUT" || exit 1
    ./scripts/test.sh || exit
    if [ -n "$(git status --porcelain)" ]; then
        git status --short
        echo "check-fresh-machine: the test command changed the checkout (above)" >&2
        exit 1
    fi'
status=$?
set -e
if [ "$status" -eq 0 ]; then
    echo "check-fresh-machine: the test command passed on a fresh Debian 12$([ "$BUSY" -eq 1 ] && echo " with a desktop's packages") and left the checkout clean"
else
    echo "check-fresh-machine: the test command FAILED on a fresh Debian 12 (status $status)" >&2
fi
exit "$status"
