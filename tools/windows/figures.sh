#!/usr/bin/env bash
# Figures of the Windows edition as it runs under Wine (Wine's figures, not those of Windows):
# the capture of the practice game's area and a card turned to the reading that shows it, by the
# Win32 backend (bench/win32); brisquel.exe's memory and processor use while it sits idle beside
# the practice game; the time from a click on AutoPlay to the first card it turns. Prints
# "name value unit" lines.
#   tools/windows/figures.sh BUILD_DIR [IDLE_SECONDS] [CARDS]  (defaults: 10 s, 20 cards)
# Runs on the display in DISPLAY, or on an X server of its own when none is set.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
[[ $# -ge 1 ]] || { echo "usage: tools/windows/figures.sh BUILD_DIR [IDLE_SECONDS] [CARDS]" >&2; exit 2; }
build=$(realpath "$1")
idle_seconds=${2:-10}
cards=${3:-20}

# shellcheck source=tests/lib/wait_for.sh
source "$root/tests/lib/wait_for.sh"
# shellcheck source=tests/lib/settings_file.sh
source "$root/tests/lib/settings_file.sh"
# shellcheck source=tests/lib/x11_windows.sh
source "$root/tests/lib/x11_windows.sh"
# shellcheck source=tools/windows/wine.sh
source "$root/tools/windows/wine.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/brisquel-figures.XXXXXX")
practice_pid=
brisquel_pid=
cleanup() {
    for pid in $brisquel_pid $practice_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    wine_stop
    wine_x_stop
    rm -rf "$work"
}
trap cleanup EXIT

if [[ -z ${DISPLAY:-} ]]; then
    wine_x_start "$work"
fi
wine_start "$build/wine-figures-prefix"

game_window() { xdotool search --onlyvisible --name '^Brisquel Practice$' | head -1; }
stop_practice() {
    kill "$practice_pid" 2>/dev/null || true
    wait "$practice_pid" 2>/dev/null || true
    practice_pid=
}

# The Win32 backend's figures, beside a practice game of their own on its title screen.
wine "$build/practice/brisquel-practice.exe" --seed 3 --pairs 27 --flip-ms 1000 \
    >"$work/turns.log" 2>/dev/null &
practice_pid=$!
wait_for 60 game_window
xdotool windowmove --sync "$(game_window)" 0 0 >/dev/null 2>&1 || true
wine "$build/bench/win32/brisquel-win32-figures.exe" "$cards" >"$work/win32.txt" ||
    echo "figures.sh: the Win32 backend's capture and turned cards were not measured" >&2
stop_practice
wait_for 20 bash -c '! xdotool search --onlyvisible --name "^Brisquel Practice$"' || true

mkdir -p "$work/program"
cp "$build/app/win32/brisquel.exe" "$work/program/brisquel.exe"
write_settings "$work/program/Zentorra.ini"

wine "$build/practice/brisquel-practice.exe" --pairs 6 >"$work/practice.log" 2>/dev/null &
practice_pid=$!
wait_for 60 game_window
xdotool windowmove --sync "$(game_window)" 0 0 >/dev/null 2>&1 || true
(cd "$work/program" && exec wine ./brisquel.exe >/dev/null 2>&1) &
brisquel_pid=$!
wait_for 60 brisquel_window
win=$(brisquel_window "")
xdotool windowmove --sync "$win" $(($(xdotool getdisplaygeometry | cut -d' ' -f1) - 240)) 40 \
    >/dev/null 2>&1 || true
# The process that draws the window, as Wine names it to the X server.
pid=$(xdotool getwindowpid "$win")

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
ticks_per_second=$(getconf CLK_TCK)
before=$(cpu_ticks)
start_ns=$(date +%s%N)
sleep "$idle_seconds"
idle_cpu=$(awk -v t=$(($(cpu_ticks) - before)) -v hz="$ticks_per_second" \
    -v ns=$(($(date +%s%N) - start_ns)) 'BEGIN { printf "%.2f", 100 * t / hz / (ns / 1e9) }')
idle_rss=$(rss_kib)

turns_before=$(grep -c '"event":"turn"' "$work/practice.log" || true)
press_ns=$(date +%s%N)
click_button "$win" autoplay
first_turn() { (($(grep -c '"event":"turn"' "$work/practice.log" || true) > turns_before)); }
first_turn_ms=
# The game's first screens are passed first; the time includes them.
if wait_for 60 first_turn; then
    first_turn_ms=$((($(date +%s%N) - press_ns) / 1000000))
fi
wait_for 60 bash -c "(( \$(grep -c '\"event\":\"turn\"' '$work/practice.log') >= turns_before + 20 ))" || true
playing_rss=$(rss_kib)

echo "# Brisquel under $(wine --version) on this machine: Wine's figures, not those of Windows"
echo "wine_version $(wine --version)"
cat "$work/win32.txt"
echo "idle_cpu $idle_cpu % of one core over $idle_seconds s"
echo "resident_memory_idle $((idle_rss / 1024)) MiB"
echo "resident_memory_playing $((playing_rss / 1024)) MiB"
echo "autoplay_to_first_turn ${first_turn_ms:-none} ms"
