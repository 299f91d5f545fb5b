#!/usr/bin/env bash
# Figures of the Windows edition as it runs under Wine (Wine's figures, not those of Windows):
# brisquel.exe's memory and processor use while it sits idle beside the practice game, and the
# time from a click on AutoPlay to the first card it turns, printed as a table.
#   tools/windows/figures.sh BUILD_DIR [IDLE_SECONDS]      (IDLE_SECONDS defaults to 10)
# Runs on the display in DISPLAY, or on an X server of its own when none is set.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
[[ $# -ge 1 ]] || { echo "usage: tools/windows/figures.sh BUILD_DIR [IDLE_SECONDS]" >&2; exit 2; }
build=$(realpath "$1")
idle_seconds=${2:-10}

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

mkdir -p "$work/program"
cp "$build/app/win32/brisquel.exe" "$work/program/brisquel.exe"
write_settings "$work/program/Zentorra.ini"

wine "$build/practice/brisquel-practice.exe" --pairs 6 >"$work/practice.log" 2>/dev/null &
practice_pid=$!
wait_for 60 xdotool search --onlyvisible --name '^Brisquel Practice$'
xdotool windowmove --sync "$(xdotool search --onlyvisible --name '^Brisquel Practice$' | head -1)" \
    0 0 >/dev/null 2>&1 || true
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

echo "Brisquel under Wine $(wine --version) (figures of Wine on this machine, not of Windows)"
printf '%-56s %s\n' "Figure" "Value"
printf '%-56s %s\n' "processor use, idle beside the game (${idle_seconds} s)" "$idle_cpu %"
printf '%-56s %s\n' "resident memory, idle (Wine's own libraries included)" "$((idle_rss / 1024)) MiB"
printf '%-56s %s\n' "resident memory after 20 cards turned" "$((playing_rss / 1024)) MiB"
printf '%-56s %s\n' "AutoPlay click to the first card turned (0.1 s polls)" "${first_turn_ms:-none} ms"
