#!/usr/bin/env bash
# What the install and the Debian package put on a machine.
#
#   check-install.sh stage        BUILD STAGE   install into the staging directory STAGE (DESTDIR)
#   check-install.sh layout       BUILD STAGE   the staged files are exactly the expected ones
#   check-install.sh desktop      BUILD STAGE   the desktop entry passes desktop-file-validate
#   check-install.sh metainfo     BUILD STAGE   the metainfo passes appstreamcli, alone and with its tree
#   check-install.sh manual       BUILD STAGE   the manual pages render without warnings
#   check-install.sh package      BUILD WORK    the .deb built by cpack holds the right fields and files
#
# MIRABOLT_PROGRAM_PATH in the environment names the build's window program, which the packaged one
# must match; WITH_CLI=1 when the command-line companion is built, and MIRABOLT_CLI_PATH then names
# the build's own.
set -euo pipefail

mode=$1
build=$2
dir=$3
with_cli=${WITH_CLI:-0}
id=org.quorvane.Mirabolt

# The expected files under the prefix /usr, sorted.
expected_files() {
    {
        echo bin/quorvane-mirabolt
        [ "$with_cli" = 1 ] && echo bin/quorvane-mirabolt-cli
        # Printing, which the window loads from ../lib/quorvane-mirabolt/ when first used.
        echo lib/quorvane-mirabolt/printing.so
        echo share/applications/$id.desktop
        echo share/doc/quorvane-mirabolt/copyright
        [ "$with_cli" = 1 ] && echo share/doc/quorvane-mirabolt/encounter.schema.json
        for size in 16 22 24 32 48 64 128 256; do
            echo share/icons/hicolor/${size}x${size}/apps/$id.png
        done
        echo share/icons/hicolor/scalable/apps/$id.svg
        echo share/man/man1/quorvane-mirabolt.1.gz
        [ "$with_cli" = 1 ] && echo share/bash-completion/completions/quorvane-mirabolt-cli
        [ "$with_cli" = 1 ] && echo share/man/man1/quorvane-mirabolt-cli.1.gz
        echo share/metainfo/$id.metainfo.xml
    } | LC_ALL=C sort
}

# compare WHAT ACTUAL-FILE: the actual list against the expected one, with a diff when they differ.
compare() {
    if ! diff -u <(expected_files) "$2"; then
        echo "$1 differs from the expected layout (- expected, + actual)" >&2
        exit 1
    fi
}

case "$mode" in
stage)
    rm -rf "$dir"
    DESTDIR="$dir" cmake --install "$build" --prefix /usr >/dev/null
    ;;
layout)
    (cd "$dir/usr" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort) >"$dir.files"
    compare "the staged install" "$dir.files"
    # Executables must be executable by everyone, data only readable.
    # The print module is loaded, not run.
    for file in bin/quorvane-mirabolt lib/quorvane-mirabolt/printing.so share/applications/$id.desktop; do
        stat -c '%A %n' "$dir/usr/$file"
    done | diff -u - <(printf '%s %s\n' -rwxr-xr-x "$dir/usr/bin/quorvane-mirabolt" \
                                        -rw-r--r-- "$dir/usr/lib/quorvane-mirabolt/printing.so" \
                                        -rw-r--r-- "$dir/usr/share/applications/$id.desktop")
    ;;
desktop)
    desktop-file-validate "$dir/usr/share/applications/$id.desktop"
    ;;
metainfo)
    appstreamcli validate --no-net --explain "$dir/usr/share/metainfo/$id.metainfo.xml"
    # Across the tree: the launchable names the installed desktop entry, whose icon is installed.
    appstreamcli validate-tree --no-net --explain "$dir"
    ;;
manual)
    # check_page NAME PATTERN...: the page renders without warnings and holds every pattern: its name
    # line, an option taken from --help, and the sections added to it.
    check_page() {
        local page="$dir/usr/share/man/man1/$1.1.gz" warnings text wanted
        shift
        warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
        if [ -n "$warnings" ]; then
            echo "$warnings" >&2
            exit 1
        fi
        text=$(LC_ALL=C MANWIDTH=80 man -l "$page" 2>/dev/null)
        for wanted in "$@"; do
            if ! grep -qE -- "$wanted" <<<"$text"; then
                echo "the manual page $page lacks /$wanted/" >&2
                exit 1
            fi
        done
    }
    check_page quorvane-mirabolt '^ +quorvane-mirabolt +- +roll +encounters' '^ +-v, --version' '^KEYS' \
        '^ +Ctrl\+Return' '^SEE ALSO'
    if [ "$with_cli" = 1 ]; then
        check_page quorvane-mirabolt-cli '^ +quorvane-mirabolt-cli +- roll encounters' '^ +--seed N' '^EXAMPLES' \
            '^SEE ALSO'
    fi
    ;;
package)
    rm -rf "$dir"
    mkdir -p "$dir"
    cpack --config "$build/CPackConfig.cmake" -B "$dir" >"$dir/cpack.log" 2>&1 || {
        cat "$dir/cpack.log" >&2
        exit 1
    }
    deb=$(find "$dir" -maxdepth 1 -name 'quorvane-mirabolt_1.0.0_*.deb')
    [ -n "$deb" ] || { echo "no quorvane-mirabolt_1.0.0_*.deb in $dir" >&2; ls "$dir" >&2; exit 1; }

    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = quorvane-mirabolt ] || { echo "Package: $(field Package)" >&2; exit 1; }
    [ "$(field Version)" = 1.0.0 ] || { echo "Version: $(field Version)" >&2; exit 1; }
    [ "$(field Section)" = games ] || { echo "Section: $(field Section)" >&2; exit 1; }
    maintainer=$(grep -m1 '^MIRABOLT_PACKAGE_MAINTAINER:' "$build/CMakeCache.txt" | cut -d= -f2-)
    [ "$(field Maintainer)" = "$maintainer" ] || { echo "Maintainer: $(field Maintainer)" >&2; exit 1; }
    # Depends: the fonts by name, and the libraries found in the binaries.
    depends=$(field Depends)
    names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
    # libcups2 and libqt6printsupport6 come from the print module.
    for wanted in fonts-liberation2 libc6 libstdc++6 libqt6widgets6 libqt6gui6 libcups2 libqt6printsupport6; do
        if ! grep -qxF -- "$wanted" <<<"$names"; then
            echo "Depends lacks $wanted: $depends" >&2
            exit 1
        fi
    done

    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6 }' | LC_ALL=C sort >"$dir/files"
    compare "the package" "$dir/files"
    # The binaries are stripped: the package is for running, not debugging.
    dpkg-deb -x "$deb" "$dir/root"
    if file "$dir/root/usr/bin/"* "$dir/root/usr/lib/quorvane-mirabolt/"* | grep -q 'not stripped'; then
        file "$dir/root/usr/bin/"* "$dir/root/usr/lib/quorvane-mirabolt/"* >&2
        exit 1
    fi
    # The window program links no printing; the module it loads does, and exports its one entry.
    needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
    if needed "$dir/root/usr/bin/quorvane-mirabolt" | grep -E 'libcups|libQt6PrintSupport' >&2; then
        echo "the window program links printing itself" >&2
        exit 1
    fi
    module="$dir/root/usr/lib/quorvane-mirabolt/printing.so"
    needed "$module" | grep -qx 'libcups.so.2' || { echo "$module does not link libcups" >&2; exit 1; }
    nm -D --defined-only "$module" | grep -qw mirabolt_print_module || {
        echo "$module exports no mirabolt_print_module" >&2
        exit 1
    }
    # The executables run from the unpacked copy as installed ones would, without installing anything:
    # the companion gives the build's version and the build's encounter for a seed, the window program
    # its version, and the window starts (and keeps running until timeout ends it).
    if [ "$with_cli" = 1 ]; then
        unpacked="$dir/root/usr/bin/quorvane-mirabolt-cli"
        for arguments in "--version" "--seed 42 animal -T beach,swamp" "--seed 7 -n 3 patron-two"; do
            # shellcheck disable=SC2086 # the arguments are split on purpose
            built=$("$MIRABOLT_CLI_PATH" $arguments) && got=$("$unpacked" $arguments) && [ -n "$got" ] &&
                [ "$got" = "$built" ] || {
                echo "the unpacked companion differs from the build's for: $arguments (- build, + unpacked)" >&2
                diff -u <(printf '%s\n' "${built:-}") <(printf '%s\n' "${got:-}") >&2
                exit 1
            }
        done
    fi
    window="$dir/root/usr/bin/quorvane-mirabolt"
    built=$(QT_QPA_PLATFORM=offscreen "$MIRABOLT_PROGRAM_PATH" --version 2>/dev/null) &&
        got=$(QT_QPA_PLATFORM=offscreen "$window" --version 2>/dev/null) && [ -n "$got" ] &&
        [ "$got" = "$built" ] || {
        echo "the unpacked window program says '${got:-}' to --version, the build's '${built:-}'" >&2
        exit 1
    }
    status=0
    QT_QPA_PLATFORM=offscreen timeout 3 "$window" >"$dir/window.log" 2>&1 || status=$?
    if [ "$status" != 124 ]; then
        echo "the unpacked window ended with status $status:" >&2
        cat "$dir/window.log" >&2
        exit 1
    fi
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
