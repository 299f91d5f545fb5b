#!/usr/bin/env bash
# in_mutter.sh OUT-FOLDER PROGRAM [ARGS...]: runs a copy of PROGRAM inside a headless GNOME
# session (mutter), in OUT-FOLDER's copy, and copies what it wrote back into OUT-FOLDER. Used
# for the portal backend's capture benchmark.
set -uo pipefail
out=$1 program=$2
shift 2
command -v mutter >/dev/null || { echo "in_mutter: mutter is not installed" >&2; exit 1; }
source "$(dirname "$0")/mutter_session.sh"
trap stop_session EXIT
start_mutter </dev/null || { echo "in_mutter: the GNOME session did not start" >&2; exit 1; }
cp "$program" "$tmp/program/"
(cd "$tmp/program" && as_user "./$(basename "$program")" "$@")
status=$?
mkdir -p "$out"
find "$tmp/program" -maxdepth 1 -type f ! -name "$(basename "$program")" -exec cp {} "$out/" \;
exit $status
