#!/usr/bin/env bash
# What the test command must leave as it found it, written as text so that a snapshot taken before a
# run can be compared with one taken after it:
#
#   BUILD_TREES="DIR..." machine-state.sh
#
# Processes count as ours when their command line names one of the build trees. The trees come from
# the environment, not the arguments, so that this script does not count itself.
set -uo pipefail
export LC_ALL=C
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

echo "== files of the machine's print service"
# Its scheduler rewrites its own state files as it works (and so changes its folder's time); what
# they hold that matters, the queues and the default, is compared through lpstat below.
find /etc/cups /usr/lib/cups/backend \
    \( -name 'printers.conf*' -o -name 'classes.conf*' -o -name 'subscriptions.conf*' \) -prune \
    -o -type d -printf '%p %M %u\n' -o -printf '%p %M %u %s %T@\n' 2>/dev/null | sort

echo "== under /var/spool"
# Names only, two levels deep: a folder or file left there shows, while mail and cron queues, which
# change on their own, do not. The print service's own spool is covered by its queues.
find /var/spool -maxdepth 2 -path /var/spool/cups -prune -o -print 2>/dev/null | sort

echo "== the machine's print service"
"$ROOT/tests/output/print-service.sh" system-state

echo "== the package"
dpkg-query -W -f='${db:Status-Abbrev} ${Version}\n' quorvane-mirabolt 2>/dev/null || echo "not installed"

echo "== processes of ours"
# Started from a build tree, or the installed program (by the install check).
read -r -a trees <<<"${BUILD_TREES:-}"
# Only processes of this machine's root: another checkout at the same path in another root (a
# container, a second fresh-machine check) runs processes that are none of this run's business.
own_root="$(readlink /proc/self/root 2>/dev/null || echo /)"
for process in /proc/[0-9]*; do
    [ "$(readlink "$process/root" 2>/dev/null)" = "$own_root" ] || continue
    line="$(tr '\0' ' ' 2>/dev/null <"$process/cmdline")" || continue
    ours=false
    [[ "$line" == quorvane-mirabolt* || "$line" == /usr/bin/quorvane-mirabolt* ]] && ours=true
    for tree in "${trees[@]}"; do
        [[ "$line" == *"$tree"* ]] && ours=true
    done
    if [ "$ours" = true ]; then
        echo "${process#/proc/} ${line:0:160}"
    fi
done | sort -n
# Folders this user may not read are left out of the listing above, before and after alike.
exit 0
