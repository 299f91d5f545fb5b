#!/usr/bin/env bash
# Plays a practice game with the real program on the wlroots backend inside a headless sway:
# the game runs as a native Wayland client, Brisquel clicks it only through its virtual
# pointer, the test's own clicks go through the seat's cursor as a user's mouse would.
# Arguments: brisquel brisquel-practice brisquel-shot artefact-folder
set -uo pipefail
program=$1 practice=$2 shot=$3 out=$4
command -v sway >/dev/null || { echo "SKIP: sway is not installed"; exit 0; }

rm -rf "$out"
mkdir -p "$out"
log="$out/practice.log"
source "$(dirname "$0")/sway_session.sh"
cleanup() {
    cp "$tmp"/*.err "$out/" 2>/dev/null
    stop_sway
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    (cd "$tmp/program" && as_user QT_QPA_PLATFORM=offscreen ./brisquel-shot failure.png) &&
        cp "$tmp/program/failure.png" "$out/"
    tail -5 "$log"
    exit 1
}

# Cards turned and letters found: what auto-play does on the two boards.
moves() { grep -c '"event":"turn"\|"what":"letter"' "$log" 2>/dev/null || true; }

# The window of the given title in sway's tree: x y width height.
window_rect() {
    as_user swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("name") == sys.argv[1] and "pid" in n:
        r = n["rect"]
        print(r["x"], r["y"], r["width"], r["height"])
        sys.exit(0)
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))
sys.exit(1)' "$1"
}

# A click through the seat's own cursor, as a user's mouse gives it: one batch of commands,
# so that Brisquel's own pointer moves cannot come in between.
seat_click() { # x y
    as_user swaymsg "seat seat0 cursor set $1 $2, seat seat0 cursor press button1," \
        "seat seat0 cursor release button1" >/dev/null
}

start_sway <<'CONFIG' || fail "sway did not start"
for_window [app_id=".*"] floating enable
for_window [title="^Brisquel Practice$"] move position 10 10
for_window [title="^Brisquel 3.2 - Pogo version$"] move position 1040 40
CONFIG
cp "$shot" "$tmp/program/brisquel-shot"

# --- the game: one function, so another client (a browser showing the served game) can take
# its place. It writes one JSON line per game event to $log and shows a window titled
# $game_title.
game_title="Brisquel Practice"
start_game_client() {
    cp "$practice" "$tmp/program/brisquel-practice"
    "${session[@]}" QT_QPA_PLATFORM=wayland "$tmp/program/brisquel-practice" --seed 5 --pairs 8 \
        --flip-ms 500 --memorize-ms 2000 >"$log" 2>"$tmp/practice.err" &
    pids+=($!)
}
start_game_client
wait_for 20 window_rect "$game_title" || fail "the game window did not open"

# --- Brisquel, with its settings file beside it ---
cp "$program" "$tmp/program/brisquel"
cat >"$tmp/program/Zentorra.ini" <<INI
[SPEED]
PlaySpeed:=1
[GENERAL]
AlwaysHint:=0
AlwaysOnTop:=1
[AUTO-PLAY]
AlwaysPlayAgain:=1
PlayTime:=6
[NEWS]
TickerUrl:=http://127.0.0.1:9/tickertext/ticker.txt
INI
chmod -R a+rwX "$tmp/program"
"${session[@]}" QT_QPA_PLATFORM=wayland "$tmp/program/brisquel" >"$out/brisquel.out" \
    2>"$tmp/brisquel.err" &
pids+=($!)
wait_for 20 window_rect "Brisquel 3.2 - Pogo version" || fail "Brisquel did not open"
# Brisquel shows nothing outside its window: give it its first location and zoom-reset wait.
sleep 4

press_autoplay() {
    local x y w h
    read -r x y w h <<<"$(window_rect "Brisquel 3.2 - Pogo version")"
    seat_click $((x + 166)) $((y + h - 79))
    # Away from both windows, so the hover stays out of play.
    as_user swaymsg "seat seat0 cursor set 1270 1010" >/dev/null
}

press_autoplay
game_over() { grep -q '"event":"game-over"' "$log"; }
wait_for 240 game_over || fail "the first game did not end"
second_game() { awk '/"event":"game-over"/ { over = 1 } over && /"event":"screen".*"screen":"main-board"/ { found = 1 } END { exit !found }' "$log"; }
wait_for 60 second_game || fail "no second game started"
if grep -q '"event":"miss"' "$log"; then
    fail "a click hit nothing: $(grep '"event":"miss"' "$log" | head -1)"
fi
echo "ok: one whole game played on the wlroots backend and a second one started, no stray click"

# Stop: the move under way may still end, then nothing more is played.
press_autoplay
quiet_for_3s() {
    local before
    before=$(moves)
    sleep 3
    [ "$(moves)" = "$before" ]
}
wait_for 8 quiet_for_3s || fail "auto-play went on after Stop"
before=$(moves)
sleep 3
[ "$(moves)" = "$before" ] || fail "auto-play started again after Stop"
echo "ok: Stop ends auto-play"
