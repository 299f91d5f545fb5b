#!/usr/bin/env bash
# The X server going away under a running Brisquel: once idle, once while it plays the practice
# game. Brisquel must end within two seconds with a message on standard error, and leave its
# folder as it was (the settings file whole, no temporary file) and no half-written line.
# Runs on an X server of its own, which it ends. Arguments: brisquel brisquel-practice folder
set -uo pipefail
program=$1 practice=$2 out=$3

rm -rf "$out"
mkdir -p "$out"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

source "$(dirname "$0")/../lib/wait_for.sh"
source "$(dirname "$0")/../lib/settings_file.sh"
source "$(dirname "$0")/../lib/x11_windows.sh"
source "$(dirname "$0")/../lib/x_server.sh"
alive() { kill -0 "$1" 2>/dev/null; }
gone() { ! kill -0 "$1" 2>/dev/null; }

# Starts an X server on a free display and sets DISPLAY; XVFB is its process.
start_server() {
    start_xvfb -screen 0 1280x1024x24 || fail "no X server started"
    XVFB=$XVFB_PID
    pids+=("$XVFB")
}

# Ends the X server and checks how Brisquel ends: folder $1, Brisquel's process $2.
lose_server_and_check() {
    local folder=$1 pid=$2 before
    before=$(cd "$folder" && ls -A | sort | tr '\n' ' ')
    local ini
    ini=$(md5sum <"$folder/Zentorra.ini")
    local start
    start=$(date +%s%N)
    kill "$XVFB"
    wait_for 2 gone "$pid" || fail "Brisquel still runs two seconds after the X server went away"
    local ms=$((($(date +%s%N) - start) / 1000000))
    wait "$pid" 2>/dev/null
    [ -s "$folder/stderr" ] || fail "nothing on standard error"
    [ "$(cd "$folder" && ls -A | sort | tr '\n' ' ')" = "$before" ] || fail "files changed: $(ls -A "$folder")"
    [ "$(md5sum <"$folder/Zentorra.ini")" = "$ini" ] || fail "the settings file changed"
    if [ -s "$folder/stdout" ]; then
        [ "$(tail -c 1 "$folder/stdout" | od -An -c | tr -d ' ')" = '\n' ] || fail "a half-written line"
    fi
    echo "ok: ended ${ms} ms after the X server went away: $(grep -v XDG_RUNTIME_DIR "$folder/stderr" | head -1)"
}

setup_folder() { # folder
    mkdir -p "$1"
    cp "$program" "$1/brisquel"
    write_settings "$1/Zentorra.ini" AlwaysHint=1
}

# 1. The main window alone.
start_server
setup_folder "$out/idle"
"$out/idle/brisquel" >"$out/idle/stdout" 2>"$out/idle/stderr" &
pid=$!
pids+=("$pid")
wait_for 20 brisquel_window || fail "Brisquel did not open"
lose_server_and_check "$out/idle" "$pid"

# 2. Auto-play on the practice game.
start_server
setup_folder "$out/playing"
log="$out/practice.log"
"$practice" --seed 3 --pairs 8 --flip-ms 300 >"$log" 2>/dev/null &
pids+=($!)
wait_for 20 xdotool search --onlyvisible --name '^Brisquel Practice$' || fail "the practice game did not open"
"$out/playing/brisquel" >"$out/playing/stdout" 2>"$out/playing/stderr" &
pid=$!
pids+=("$pid")
wait_for 20 brisquel_window || fail "Brisquel did not open"
win=$(brisquel_window)
xdotool windowmove --sync "$win" 1040 40
game=$(xdotool search --onlyvisible --name '^Brisquel Practice$' | head -1)
xdotool windowmove --sync "$game" 0 0
xdotool windowactivate "$game" 2>/dev/null || true
# The practice game logs its first screen at once and every change after it.
played() { [ "$(grep -c '"event":' "$log")" -ge 2 ]; }
press_autoplay() {
    click_button "$win" autoplay
    xdotool mousemove 1270 1010
}
# A press before Brisquel located the game does nothing, so AutoPlay is pressed until it plays.
for _ in 1 2 3 4 5 6; do
    press_autoplay
    wait_for 8 played && break
done
played || fail "auto-play did not start"
alive "$pid" || fail "Brisquel ended before the X server went away"
lose_server_and_check "$out/playing" "$pid"
