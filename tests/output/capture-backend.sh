#!/bin/sh
# A print backend for tests: it keeps every job exactly as the program sent it, as
# <folder>/job-<id>.pdf, where the queue's device URI is mirabolt-capture:<folder>.
# Called without arguments, it only announces itself, as every backend must.
if [ $# -eq 0 ]; then
    echo 'direct mirabolt-capture "Unknown" "Keeps each job as sent (tests)"'
    exit 0
fi
folder="${DEVICE_URI#mirabolt-capture:}"
# Readable by the tests, whoever runs them.
umask 022
part="$folder/.job-$1.part"
# The sixth argument names the job's file; without it the job comes on standard input.
if [ -n "${6:-}" ]; then cat "$6" >"$part"; else cat >"$part"; fi || exit 1
# Renamed only once complete, so that a reader never sees half a job.
mv "$part" "$folder/job-$1.pdf" || exit 1
exit 0
