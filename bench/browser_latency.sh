#!/usr/bin/env bash
# The practice game served to Chromium and played by Brisquel on Xvfb: the time from a card
# turned to its frame being drawn in the page (median over one game, from the page's
# acknowledgements), and the server's CPU share of one core while the game stands still with
# the page open. Prints "name value unit" lines.
# Arguments: brisquel brisquel-practice open-browser.sh [browser] [idle-seconds]
set -uo pipefail
program=$1 practice=$2 opener=$3 browser=${4:-chromium} idle=${5:-20}
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../tests/lib/wait_for.sh"
source "$(dirname "$0")/../tests/lib/settings_file.sh"
source "$(dirname "$0")/../tests/lib/x11_windows.sh"

if [ -z "${DISPLAY:-}" ]; then
    n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    export DISPLAY=":$n"
    wait_for 10 xdpyinfo
    openbox >/dev/null 2>&1 &
    pids+=($!)
    wait_for 10 bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"
fi

log="$work/practice.log"
"$practice" --serve 0 --seed 11 --pairs 12 --flip-ms 300 --memorize-ms 1500 >"$log" 2>/dev/null &
server=$!
pids+=($server)
wait_for 10 grep -q '"event":"serving"' "$log" || { echo "bench: the game was not served" >&2; exit 1; }
"$opener" "$browser" "$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" | head -1)" "$work/profile" >/dev/null 2>&1 &
pids+=($!)
wait_for 60 grep -q '"event":"page-zoom"' "$log" || { echo "bench: the page did not open" >&2; exit 1; }

# The title screen stands still with the page open.
ticks() { awk '{ print $14 + $15 }' "/proc/$server/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
sleep "$idle"
t1=$(ticks)
echo "served_game_idle_cpu $(awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$idle" 'BEGIN { printf "%.2f", 100 * d / hz / s }') %"

cp "$program" "$work/brisquel"
write_settings "$work/Zentorra.ini" AlwaysHint=1 AlwaysPlayAgain=0
"$work/brisquel" >/dev/null 2>&1 &
pids+=($!)
wait_for 20 brisquel_window || { echo "bench: Brisquel did not open" >&2; exit 1; }
win=$(brisquel_window)
width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
xdotool windowmove --sync "$win" $((width - 232)) 40
# AutoPlay, pressed until the game's first button is (Brisquel refuses it until it has found
# the game).
press() {
    click_button "$win" autoplay
    xdotool mousemove $((width - 20)) 1000
    wait_for 3 grep -q '"event":"button"' "$log"
}
wait_for 30 press || { echo "bench: auto-play did not start" >&2; exit 1; }
wait_for 300 grep -q '"event":"game-over"' "$log" || { echo "bench: the game did not end" >&2; exit 1; }

grep '"event":"frame-shown".*"after":"turn"' "$log" | sed 's/.*"latency-us":\([0-9]*\).*/\1/' | sort -n |
    awk '{ v[NR] = $1 } END { if (NR) printf "turn_to_page_frame_median %.1f ms\nturn_to_page_frame_frames %d frames\n", v[int((NR + 1) / 2)] / 1000, NR }'
