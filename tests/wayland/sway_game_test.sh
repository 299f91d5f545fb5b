#!/usr/bin/env bash
# Plays a practice game with the real program on the wlroots backend inside a headless sway:
# the game runs as a native Wayland client, Brisquel clicks it only through its virtual
# pointer. sway refuses to run as root, so as root the compositor and every client run as the
# unprivileged user nobody.
# Arguments: brisquel brisquel-practice artefact-folder
set -uo pipefail
program=$1 practice=$2 out=$3
command -v sway >/dev/null || { echo "SKIP: sway is not installed"; exit 0; }

rm -rf "$out"
mkdir -p "$out"
log="$out/practice.log"
tmp=$(mktemp -d /tmp/brisquel-sway.XXXXXX)
chmod 755 "$tmp"
mkdir -p "$tmp/run" "$tmp/home" "$tmp/program"
user_cmd=()
if [ "$(id -u)" = 0 ]; then
    chown nobody:nogroup "$tmp/run" "$tmp/home" "$tmp/program"
    user_cmd=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 700 "$tmp/run"
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
        wait "${pids[i]}" 2>/dev/null
    done
    cp "$tmp"/*.err "$out/" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; ls -la "$tmp/run"; tail -5 "$log"; exit 1; }

# The prefix that runs a command as the session's user, in a clean environment inside the
# session. Background clients are started through it directly, so that $! is the client itself.
session=("${user_cmd[@]}" env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run"
    WAYLAND_DISPLAY=wayland-1 XDG_SESSION_TYPE=wayland)
as_user() { "${session[@]}" "$@"; }

wait_for() { # seconds command...
    local end=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -ge $end ] && return 1
        sleep 0.2
    done
}
count() { grep -c "$1" "$log" 2>/dev/null || true; }
turns() { count '"event":"turn"'; }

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

# --- the compositor ---
cat >"$tmp/config" <<'CONFIG'
output HEADLESS-1 resolution 1280x1024 position 0 0
default_border none
default_floating_border none
focus_follows_mouse no
for_window [app_id=".*"] floating enable
for_window [title="^Brisquel Practice$"] move position 10 10
for_window [title="^Brisquel 3.2 - Pogo version$"] move position 1040 40
CONFIG
chmod 644 "$tmp/config"
"${session[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$tmp/config" >"$tmp/sway.err" 2>&1 &
pids+=($!)
sway_socket() { ls "$tmp"/run/sway-ipc.*.sock 2>/dev/null | head -1 | grep -q .; }
wait_for 20 sway_socket || fail "sway did not start"
session+=("SWAYSOCK=$(ls "$tmp"/run/sway-ipc.*.sock | head -1)")
wait_for 10 as_user swaymsg -t get_version || fail "sway does not answer"

# --- the game: one function, so another client (a browser showing the served game) can take
# its place. It leaves one JSON line per game event in $log and a window titled $game_title.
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
"${session[@]}" QT_QPA_PLATFORM=wayland "$tmp/program/brisquel" >"$out/brisquel.out" 2>"$tmp/brisquel.err" &
pids+=($!)
wait_for 20 window_rect "Brisquel 3.2 - Pogo version" || fail "Brisquel did not open"
# Brisquel sees the game once its status line reads "Monitoring game..."; it writes nothing
# outside, so give it the zoom-reset wait of its first location.
sleep 4

press_autoplay() {
    local x y w h
    read -r x y w h <<<"$(window_rect "Brisquel 3.2 - Pogo version")"
    seat_click $((x + 166)) $((y + h - 79))
    # Away from both windows, so the hover and the guard stay out of play.
    as_user swaymsg "seat seat0 cursor set 1270 1010" >/dev/null
}

press_autoplay
game_over() { [ "$(count '"event":"game-over"')" -ge 1 ]; }
wait_for 240 game_over || fail "the first game did not end"
second_game() { awk '/"event":"game-over"/ { over = 1 } over && /"event":"screen".*"screen":"main-board"/ { found = 1 } END { exit !found }' "$log"; }
wait_for 60 second_game || fail "no second game started"
[ "$(count '"event":"miss"')" = 0 ] || fail "a click hit nothing: $(grep '"event":"miss"' "$log" | head -1)"
echo "ok: one whole game played on the wlroots backend and a second one started, no stray click"

# Stop: no more cards are turned.
press_autoplay
sleep 2
before=$(turns)
sleep 3
[ "$(turns)" = "$before" ] || fail "cards were turned after Stop"
echo "ok: Stop ends auto-play"
