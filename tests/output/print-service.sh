#!/usr/bin/env bash
# A private print service for the print tests: a cupsd of its own whose configuration, spool, cache,
# state, logs and backends all live in one folder, listening only on a socket in that folder. It runs
# as whoever runs the tests, root or not, and never touches the machine's own print service.
#
#   print-service.sh start DIR [SOCKET]    start it; its default destination is the capture queue
#   print-service.sh stop DIR              stop it and whatever watches it (also when it never started)
#   print-service.sh finish DIR            stop it, and fail if the machine's own print service changed
#                                          its default destination or queues since start
#   print-service.sh add-queue DIR NAME    add a capture queue NAME, keeping its jobs in DIR/jobs/NAME
#   print-service.sh env DIR               the environment a client needs, as NAME=VALUE lines
#   print-service.sh system-state          the machine's own service: its default and its queues
#
# A test reaches it with the variables of `env`: CUPS_SERVER names the socket, CUPS_SERVERROOT keeps
# the machine's client.conf and lpoptions out of it, HOME keeps the user's lpoptions out of it. Queue
# commands (lpadmin, cupsreject, cupsdisable, ...) work on it without root from the same environment.
#
# When cupsd is missing or cannot run here, start writes the reason to DIR/unavailable and succeeds,
# so that the tests skip with that reason; with CI=true it fails instead. A watcher stops the service
# when the process that started it (ctest) ends, so that an interrupted run leaves nothing running.
set -uo pipefail
export LC_ALL=C

CAPTURE_QUEUE=mirabolt-capture
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

usage() {
    sed -n '6,12p' "${BASH_SOURCE[0]}" >&2
    exit 2
}

command=${1:-}
# The state of the machine's own service needs no folder (the test command compares it too).
DIR=
if [ "$command" != system-state ]; then
    [ $# -ge 2 ] || usage
    mkdir -p "$2" && DIR="$(cd "$2" && pwd)" || exit 1
fi

# The socket: SOCKET if given (a socket path must fit in 108 bytes, so a deep build tree passes one in
# the temporary folder), else DIR/cupsd.sock.
socket_path() {
    if [ -n "${1:-}" ]; then
        echo "$1"
    else
        echo "$DIR/cupsd.sock"
    fi
}

# The clients' private HOME sits beside the socket: in the short folder when the socket is there, so
# that nothing a client keeps under HOME (fontconfig's cache, lpoptions) depends on where the build
# tree is.
home_path() {
    local socket
    socket="$(cat "$DIR/server" 2>/dev/null)"
    case "$socket" in
    "$DIR"/* | "") echo "$DIR/home" ;;
    *) echo "$(dirname "$socket")/home" ;;
    esac
}

client_env() {
    printf 'CUPS_SERVER=%s\nCUPS_SERVERROOT=%s\nHOME=%s\n' "$(cat "$DIR/server")" "$DIR/client" "$(home_path)"
}

# Runs a CUPS client command against this service only.
client() {
    env CUPS_SERVER="$(cat "$DIR/server")" CUPS_SERVERROOT="$DIR/client" HOME="$(home_path)" "$@"
}

# The pid in FILE, if that process is still the one this folder started (pids are reused).
live_pid() {
    local pid
    pid="$(cat "$1" 2>/dev/null)" || return 1
    [ -n "$pid" ] && grep -qF -- "$DIR" "/proc/$pid/cmdline" 2>/dev/null && echo "$pid"
}

stop_pid() {
    local pid
    pid="$(live_pid "$1")" || { rm -f "$1"; return 0; }
    kill -TERM "$pid" 2>/dev/null
    # Gone once its command line is: a process that has ended but not yet been reaped by init still
    # answers kill -0.
    for _ in $(seq 50); do
        live_pid "$1" >/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null
    rm -f "$1"
}

stop() {
    stop_pid "$DIR/watcher.pid"
    stop_pid "$DIR/cupsd.pid"
    local socket
    socket="$(cat "$DIR/server" 2>/dev/null)"
    rm -f "$DIR/server"
    if [ -n "$socket" ]; then
        rm -f "$socket"
        # The short folder in the temporary folder goes too, with the private HOME in it.
        case "$socket" in
        "$DIR"/*) ;;
        *)
            rm -rf --one-file-system "$(dirname "$socket")/home"
            rmdir "$(dirname "$socket")" 2>/dev/null
            ;;
        esac
    fi
    return 0
}

# The machine's own print service as its users see it: the default destination and the queues. It is
# asked only when its scheduler runs already, since asking would otherwise start it (socket
# activation). Schedulers of these tests run from a copy, not as the system's cupsd.
system_state() {
    local comm argv0 running=0
    for comm in /proc/[0-9]*/comm; do
        [ "$(cat "$comm" 2>/dev/null)" = cupsd ] || continue
        argv0="$(tr '\0' '\n' <"${comm%/comm}/cmdline" 2>/dev/null | head -n 1)"
        case "$argv0" in cupsd | /usr/sbin/cupsd | /sbin/cupsd) running=1 ;; esac
    done
    if [ "$running" = 0 ]; then
        echo "the machine's print service is not running"
        return
    fi
    env -u CUPS_SERVER -u CUPS_SERVERROOT lpstat -d 2>&1
    env -u CUPS_SERVER -u CUPS_SERVERROOT lpstat -v 2>&1
}

finish() {
    stop
    [ -e "$DIR/system-before" ] || return 0
    if ! system_state | diff -u "$DIR/system-before" - >"$DIR/system-change"; then
        echo "print-service: the machine's print service changed while the tests ran (- before, + after):" >&2
        cat "$DIR/system-change" >&2
        exit 1
    fi
    echo "print-service: the machine's print service is as before: $(head -n 1 "$DIR/system-before")"
}

give_up() {
    echo "$*" >"$DIR/unavailable"
    echo "print-service: $*" >&2
    stop
    # A test run that must print (continuous integration) fails rather than skips.
    [ "${CI:-}" = true ] && exit 1
    exit 0
}

scheduler_answers() {
    client lpstat -r 2>/dev/null | grep -q "scheduler is running"
}

write_configuration() {
    local socket=$1 user group
    user="$(id -un)"
    group="$(id -gn)"
    cat >"$DIR/cupsd.conf" <<EOF
# Private to the tests: one socket, nothing shared or advertised, every client allowed (only the
# user running the tests can reach the socket), no log rotation so a failed run keeps its whole log.
Listen $socket
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
LogLevel info
MaxLogSize 0
PreserveJobHistory No
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
# For a queue whose jobs need a password nobody has: lpadmin -p QUEUE -o printer-op-policy=password.
<Policy password>
  <Limit Create-Job Print-Job Print-URI Validate-Job Send-Document>
    AuthType Basic
    Require user mirabolt-nobody
    Order deny,allow
  </Limit>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    {
        cat <<EOF
ServerRoot $DIR/conf
StateDir $DIR/state
CacheDir $DIR/cache
RequestRoot $DIR/spool
TempDir $DIR/spool/tmp
ServerBin $DIR/bin
AccessLog $DIR/log/access_log
ErrorLog $DIR/log/error_log
PageLog $DIR/log/page_log
# Its own printcap: the machine's one belongs to the machine's service.
Printcap $DIR/state/printcap
FileDevice No
EOF
        # Unprivileged, cupsd runs itself and its backends as the user who started it.
        if [ "$(id -u)" -ne 0 ]; then
            printf 'User %s\nGroup %s\nSystemGroup %s\n' "$user" "$group" "$group"
        fi
    } >"$DIR/cups-files.conf"
}

start() {
    stop
    rm -rf "${DIR:?}"/{conf,client,home,state,cache,spool,bin,sbin,log,jobs,unavailable,system-change}
    # Whoever reaches the socket may add queues whose backend writes where it is told, as root when
    # root runs the tests: only the user running them may get in.
    chmod 0700 "$DIR" || give_up "cannot make $DIR private"
    system_state >"$DIR/system-before"

    local cupsd exec_helper
    cupsd="$(command -v cupsd || echo /usr/sbin/cupsd)"
    [ -x "$cupsd" ] || give_up "cupsd is not installed (package cups-daemon)"
    command -v lpadmin >/dev/null || give_up "lpadmin is not installed (package cups-client)"
    exec_helper=/usr/lib/cups/daemon/cups-exec
    [ -x "$exec_helper" ] || give_up "cups-exec is not installed (package cups-daemon)"

    mkdir -p "$DIR/conf" "$DIR/client" "$DIR/home" "$DIR/state" "$DIR/cache" "$DIR/spool/tmp" \
        "$DIR/bin/backend" "$DIR/bin/daemon" "$DIR/bin/filter" "$DIR/sbin" "$DIR/log" "$DIR/jobs" ||
        give_up "cannot create the service's folders under $DIR"
    # cupsd checks the folders it uses; only the user running the tests needs to get in.
    chmod 0755 "$DIR/bin" "$DIR/bin/backend" "$DIR/bin/daemon" "$DIR/bin/filter"
    # Copies, not the system's paths: a confinement profile for the system's cupsd (AppArmor) would
    # forbid it this folder, and backends and helpers are taken from ServerBin only.
    if ! cp "$cupsd" "$DIR/sbin/cupsd" || ! cp "$exec_helper" "$DIR/bin/daemon/cups-exec"; then
        give_up "cannot copy cupsd into $DIR"
    fi
    # As root, cupsd runs a backend that only root may read as root, so that it can write the jobs
    # into a folder of root's; unprivileged, everything runs as the user anyway.
    install -m 0700 "$HERE/capture-backend.sh" "$DIR/bin/backend/mirabolt-capture" ||
        give_up "cannot install the capture backend"
    [ "$(id -u)" -eq 0 ] || chmod 0755 "$DIR/bin/backend/mirabolt-capture"

    local socket folder
    socket="$(socket_path "${1:-}")"
    [ "${#socket}" -lt 108 ] || give_up "the socket path $socket is too long for a socket"
    folder="$(dirname "$socket")"
    if [ "$folder" != "$DIR" ]; then
        # A folder of its own in the temporary folder, that nobody else may have prepared.
        if ! mkdir -m 0700 "$folder" 2>/dev/null && { [ -L "$folder" ] || [ ! -O "$folder" ]; }; then
            give_up "$folder belongs to someone else"
        fi
    fi
    mkdir -p "$folder/home"
    write_configuration "$socket"
    local test_output
    if ! test_output="$("$DIR/sbin/cupsd" -t -c "$DIR/cupsd.conf" -s "$DIR/cups-files.conf" 2>&1)"; then
        give_up "cupsd rejects its configuration: $test_output"
    fi

    "$DIR/sbin/cupsd" -f -c "$DIR/cupsd.conf" -s "$DIR/cups-files.conf" </dev/null >"$DIR/log/cupsd.out" 2>&1 &
    echo $! >"$DIR/cupsd.pid"
    echo "$socket" >"$DIR/server"

    # The watcher: when the process that asked for the service ends (ctest, interrupted or not), the
    # service goes with it. It holds none of ctest's pipes, or ctest would wait for it.
    local owner="${MIRABOLT_PRINT_SERVICE_OWNER:-$PPID}"
    (
        # A hang-up or Ctrl-C meant for the test run must not end the watcher before its work.
        trap '' HUP INT
        # Waiting in `wait` lets stop end the watcher at once rather than after its sleep.
        trap 'exit 0' TERM
        while kill -0 "$owner" 2>/dev/null && [ -e "$DIR/cupsd.pid" ]; do
            sleep 1 &
            wait $!
        done
        rm -f "$DIR/watcher.pid"
        stop
    ) </dev/null >/dev/null 2>&1 &
    echo $! >"$DIR/watcher.pid"

    for _ in $(seq 100); do
        scheduler_answers && break
        live_pid "$DIR/cupsd.pid" >/dev/null || break
        sleep 0.1
    done
    scheduler_answers ||
        give_up "cupsd did not start: $(tail -n 5 "$DIR/log/cupsd.out" "$DIR/log/error_log" 2>/dev/null | tr '\n' ' ')"

    add_queue "$CAPTURE_QUEUE" || give_up "lpadmin could not add the queue $CAPTURE_QUEUE"
    client lpadmin -d "$CAPTURE_QUEUE" || give_up "lpadmin could not make $CAPTURE_QUEUE the default destination"
    echo "print-service: $CAPTURE_QUEUE is the default destination of the cupsd at $socket; jobs go to $DIR/jobs"
}

# A queue without a driver passes the program's PDF to the backend untouched. lpadmin warns that such
# queues are deprecated; the warning is expected.
add_queue() {
    local name=$1
    mkdir -p "$DIR/jobs/$name" &&
        client lpadmin -p "$name" -E -v "mirabolt-capture:$DIR/jobs/$name" -D "Keeps each job as sent (tests)" \
            2>/dev/null
}

case "$command" in
start)
    [ $# -le 3 ] || usage
    start "${3:-}"
    ;;
stop) stop ;;
finish) finish ;;
system-state) system_state ;;
add-queue)
    [ $# -eq 3 ] || usage
    [ -s "$DIR/server" ] || { echo "print-service: not running in $DIR" >&2; exit 1; }
    add_queue "$3"
    ;;
env)
    [ -s "$DIR/server" ] || { echo "print-service: not running in $DIR" >&2; exit 1; }
    client_env
    ;;
*) usage ;;
esac
