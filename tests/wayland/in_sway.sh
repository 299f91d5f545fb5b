#!/usr/bin/env bash
# in_sway.sh OUT-FOLDER PROGRAM [ARGS...]: runs a copy of PROGRAM inside a headless sway, in
# OUT-FOLDER's copy made writable for the session's user, and copies what it wrote back into
# OUT-FOLDER. Used for the wlroots capture benchmark.
set -uo pipefail
out=$1 program=$2
shift 2
source "$(dirname "$0")/../lib/skip.sh"
need_tools sway
source "$(dirname "$0")/sway_session.sh"
trap stop_session EXIT
start_sway </dev/null || { echo "in_sway: sway did not start" >&2; exit 1; }
cp "$program" "$tmp/program/"
chmod -R a+rwX "$tmp/program"
(cd "$tmp/program" && as_user "./$(basename "$program")" "$@")
status=$?
mkdir -p "$out"
find "$tmp/program" -maxdepth 1 -type f ! -name "$(basename "$program")" -exec cp {} "$out/" \;
exit $status
