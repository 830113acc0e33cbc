#!/usr/bin/env bash
# Makes sure a print queue exists for the end-to-end print test: starts the system's cupsd when it is
# not running and adds, as the default destination, a queue whose backend keeps each job exactly as
# sent. Whatever stands in the way is reported, and the test then skips with its own reason; this
# script never fails the test run.
set -uo pipefail

QUEUE=mirabolt-capture
CAPTURE_DIR="${MIRABOLT_CAPTURE_DIR:-/var/spool/mirabolt-capture}"
BACKEND_DIR=/usr/lib/cups/backend
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export LC_ALL=C

give_up() {
    echo "start-print-queue: $*; the print queue test will be skipped." >&2
    exit 0
}

scheduler_running() {
    lpstat -r 2>/dev/null | grep -q "scheduler is running"
}

command -v cupsd >/dev/null 2>&1 || [ -x /usr/sbin/cupsd ] || give_up "cupsd is not installed (package cups-daemon)"
command -v lpadmin >/dev/null 2>&1 || give_up "lpadmin is not installed (package cups-client)"
[ "$(id -u)" -eq 0 ] || give_up "adding a print queue needs root"
[ -d "$BACKEND_DIR" ] || give_up "no CUPS backend folder $BACKEND_DIR"

# CUPS runs a backend that only root may read as root, so that it can write into the capture folder.
install -m 0700 -o root -g root "$HERE/capture-backend.sh" "$BACKEND_DIR/mirabolt-capture" ||
    give_up "cannot install the capture backend"
install -d -m 0755 "$CAPTURE_DIR" || give_up "cannot create $CAPTURE_DIR"

if ! scheduler_running; then
    /usr/sbin/cupsd || give_up "cupsd would not start"
    for _ in $(seq 50); do
        scheduler_running && break
        sleep 0.2
    done
    scheduler_running || give_up "cupsd started but does not answer"
fi

# A queue without a driver passes the program's PDF to the backend untouched. lpadmin warns that
# such queues are deprecated; the warning is expected.
lpadmin -p "$QUEUE" -E -v "mirabolt-capture:$CAPTURE_DIR" -D "Keeps each job as sent (tests)" 2>/dev/null ||
    give_up "lpadmin could not add the queue $QUEUE"
lpadmin -d "$QUEUE" || give_up "lpadmin could not make $QUEUE the default destination"
echo "start-print-queue: $QUEUE is the default destination; jobs are kept in $CAPTURE_DIR"
