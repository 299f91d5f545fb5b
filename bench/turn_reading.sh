#!/usr/bin/env bash
# The practice game's window in a headless GNOME session (mutter), a native Wayland client;
# brisquel-turn-reading turns its cards through GNOME's compositor and times each until a
# reading shows it. Prints "name value unit" lines.
# Arguments: brisquel-turn-reading brisquel-practice [cards]
set -uo pipefail
tool=$(realpath "$1") practice=$(realpath "$2") cards=${3:-20}
source "$(dirname "$0")/../tests/gnome/mutter_session.sh"
trap stop_session EXIT
start_mutter </dev/null || { echo "bench: the GNOME session did not start" >&2; exit 1; }
log="$tmp/practice.log"
as_user QT_QPA_PLATFORM=wayland "$practice" --seed 3 --pairs 27 --flip-ms 1000 >"$log" \
    2>"$tmp/practice.err" &
pids+=($!)
wait_for 20 grep -q '"event":"screen"' "$log" || { echo "bench: the game did not open" >&2; exit 1; }
as_user "$tool" "$cards"
