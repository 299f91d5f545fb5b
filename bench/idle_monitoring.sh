#!/usr/bin/env bash
# Idle monitoring of a located practice game on Xvfb: the CPU share of one core that Brisquel
# uses while it only watches, and its resident memory. Prints two "name value unit" lines.
# Arguments: brisquel brisquel-practice [seconds]
set -uo pipefail
program=$1 practice=$2 seconds=${3:-30}
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../tests/lib/settings_file.sh"

if [ -z "${DISPLAY:-}" ]; then
    n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    export DISPLAY=":$n"
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
fi

cp "$program" "$work/brisquel"
# Brisquel's default speed and hint, the window not kept on top.
write_settings "$work/Zentorra.ini" PlaySpeed=2 AlwaysHint=1 AlwaysOnTop=0
"$practice" --seed 3 >/dev/null 2>&1 &
pids+=($!)
sleep 2
"$work/brisquel" >/dev/null 2>&1 &
bpid=$!
pids+=($bpid)
# Let it find the game and settle into its half-second watch rhythm.
sleep 8

ticks() { awk '{ print $14 + $15 }' "/proc/$bpid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
start=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks)
end=$(date +%s.%N)
rss=$(awk '/VmRSS/ { print $2 }' "/proc/$bpid/status")
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$start" -v e="$end" \
    'BEGIN { printf "idle_cpu %.2f %% of one core\n", 100 * (b - a) / hz / (e - s) }'
awk -v k="$rss" 'BEGIN { printf "resident_memory %.1f MB\n", k / 1024 }'
