#!/usr/bin/env bash
# Plays a practice game with the real program on the portal backend inside a headless GNOME
# session (mutter). The game is a native Wayland client: the served game in Firefox ESR or
# Chromium, or the practice window. Brisquel reaches the screen and the input only through the
# desktop portal, whose "Remote desktop" dialog the user answers (gnome_desk reads it off the
# screen and clicks it, as a user would); the test's own clicks and keys go through a session of
# the compositor of its own.
# GNOME does not tell which program is in front, so Brisquel leaves the page's zoom alone: the
# page is zoomed before Brisquel starts, stays so while Brisquel runs, and the user resets it.
# Arguments: brisquel brisquel-practice gnome_desk open-browser.sh firefox|chromium|window
#            artefact-folder
set -uo pipefail
program=$1 practice=$2 desk=$3 opener=$4 client=$5 out=$6
for tool in mutter pipewire wireplumber /usr/libexec/xdg-desktop-portal \
    /usr/libexec/xdg-desktop-portal-gnome; do
    command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 0; }
done
browser=
case "$client" in
firefox) browser=firefox-esr ;;
chromium) browser=chromium ;;
window) ;;
*)
    echo "unknown game client $client (firefox, chromium or window)"
    exit 2
    ;;
esac
if [ -n "$browser" ]; then
    command -v $browser >/dev/null || { echo "SKIP: $browser is not installed"; exit 0; }
fi

rm -rf "$out"
mkdir -p "$out"
log="$out/practice.log"
source "$(dirname "$0")/../lib/practice_log.sh"
source "$(dirname "$0")/mutter_session.sh"
cleanup() {
    cp "$tmp"/*.err "$out/" 2>/dev/null
    stop_mutter
}
trap cleanup EXIT
# The user's screen, mouse and keyboard: one gnome_desk for the whole test, a command line each;
# what the commands print goes to $said. (Called in this shell only: a coprocess's descriptors
# do not reach subshells.)
desk() {
    echo "$*" >&"${DESK[1]}" || return 1
    local reply
    read -r reply <&"${DESK[0]}" || return 1
    said=${reply#ok}
    said=${said# }
    [ "${reply%% *}" = ok ]
}
fail() {
    echo "FAIL ($client): $*"
    [ -n "${DESK_PID:-}" ] && desk shot "$out/failure.bmp"
    tail -5 "$log"
    exit 1
}

moves() { count '"event":"turn"\|"what":"letter"'; }
zoom() { grep '"event":"page-zoom"' "$log" | tail -1 | sed 's/.*"percent":\([0-9]*\).*/\1/'; }
zoom_is() { [ "$(zoom)" = "$1" ]; }
# Away from every window, so the hover stays out of play.
pointer_away() { desk move 1279 1023; }

start_mutter || fail "the GNOME session did not start"
# Starts the test's own session; a session made before the portal's starts no longer takes
# effect after it, so the test starts a fresh one once the portal's session runs.
start_desk() {
    if [ -n "${DESK_PID:-}" ]; then
        local old=$DESK_PID
        eval "exec ${DESK[1]}>&-"
        wait "$old"
    fi
    coproc DESK { "${session[@]}" "$desk" 2>>"$tmp/desk.err"; }
    pids+=($DESK_PID)
    desk move 1279 1023
}
start_desk || fail "no session of the compositor for the test's own input"

# --- Brisquel first, with its settings file beside it: it asks the desktop for the screen and
# the input, and the user answers the portal's dialog, then drags Brisquel's window to the
# right edge of the screen ---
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
desk shot "$tmp/empty.bmp" || fail "the screen could not be read"
"${session[@]}" QT_QPA_PLATFORM=wayland "$tmp/program/brisquel" >"$out/brisquel.out" \
    2>"$tmp/brisquel.err" &
pids+=($!)
desk pass-dialog || fail "the portal's dialog did not show or was not passed"
start_desk || fail "no session of the compositor for the test's own input"
echo "ok ($client): the portal's dialog was answered"
pointer_away
# Brisquel's window: what differs from the empty screen (x y width height), the same in two
# pictures in a row (the dialog fades out) and no wider than a small window.
# Sets bx by bw bh.
brisquel_rect() {
    local first
    desk changed "$tmp/empty.bmp" && first=$said && desk changed "$tmp/empty.bmp" &&
        [ "$first" = "$said" ] && read -r bx by bw bh <<<"$said" && [ "$bw" -lt 600 ]
}
wait_for 20 brisquel_rect || fail "Brisquel's window did not show"
# Dragged by its display panel, the whole window onto the screen's right edge; a drag the
# compositor missed (a new session may lose its first events) is repeated.
at_right_edge() { brisquel_rect && [ "$bx" -ge $((1280 - bw - 8)) ]; }
for _ in 1 2 3; do
    desk drag $((bx + bw / 2)) $((by + bh / 3)) $((1280 - bw + bw / 2)) $((by + bh / 3))
    wait_for 5 at_right_edge && break
done
at_right_edge || fail "Brisquel's window did not move to the right edge"
echo "ok ($client): Brisquel's window is at $bx,$by, $bw x $bh"

# --- the game, left of Brisquel's window: it writes one JSON line per game event to $log ---
# GNOME places a new window where it finds room; the user drags it to the left edge.
# The game's window is what differs from the screen with Brisquel's window alone: it is dragged
# until its left edge is at the given x (the screen's left edge by default) and it shows whole.
desk shot "$tmp/brisquel.bmp" || fail "the screen could not be read"
game_rect() { desk changed "$tmp/brisquel.bmp" && read -r gx gy gw gh <<<"$said"; }
# A window that opens fades in and may grow to its size: the same box in two pictures in a row.
steady_game_rect() {
    local first
    game_rect && first=$said && game_rect && [ "$first" = "$said" ]
}
drag_to_left_edge() { # [x]
    wait_for 10 steady_game_rect || return 1
    local width=$gw target=${1:-0}
    there() { [ "$gx" -ge $((target - 2)) ] && [ "$gx" -le $((target + 2)) ] && [ "$gw" -ge $((width - 4)) ]; }
    for _ in 1 2 3; do
        there && return 0
        local before=$gx
        desk drag 500 500 $((500 + target - gx)) 500
        moved() { steady_game_rect && [ "$gx" != "$before" ]; }
        wait_for 5 moved
    done
    there
}
if [ -n "$browser" ]; then
    "${session[@]}" "$practice" --serve 0 --seed 5 --pairs 8 --flip-ms 500 --memorize-ms 2000 \
        >"$log" 2>"$tmp/practice.err" &
    pids+=($!)
    wait_for 10 grep -q '"event":"serving"' "$log" || fail "the game was not served"
    url=$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" | head -1)
    "${session[@]}" MOZ_ENABLE_WAYLAND=1 bash "$opener" "$client" "$url" "$tmp/home/$client" \
        >"$tmp/$client.err" 2>&1 &
    pids+=($!)
    wait_for 60 zoom_is 100 || fail "the page did not open"
    drag_to_left_edge || fail "the browser's window was not moved"
    # The page zoomed in two steps by keyboard, as a user might have left it (110 %, then 120 %
    # in Firefox, 125 % in Chromium) with Ctrl+=, after a click in the page beside the game; a
    # press the browser missed is repeated.
    desk click 60 700
    for _ in 1 2 3 4 5 6; do
        [ "$(zoom)" -ge 120 ] && break
        before=$(zoom)
        desk keys 29 13
        zoom_changed() { [ "$(zoom)" != "$before" ]; }
        wait_for 3 zoom_changed
    done
    [ "$(zoom)" -ge 120 ] || fail "the page did not zoom to 120 %"
    echo "ok ($client): the page zoomed to $(zoom) %"
    # Brisquel has watched the page since it opened; it cannot tell that a browser is in
    # front, so it leaves the zoom alone. The user resets it (Ctrl+0), as the user guide asks.
    [ "$(zoom)" -ge 120 ] || fail "the zoom changed while nobody asked"
    for _ in 1 2 3 4 5 6; do
        zoom_is 100 && break
        desk click 60 700 keys 29 11
        wait_for 3 zoom_is 100
    done
    zoom_is 100 || fail "the zoom was not reset"
    echo "ok ($client): Brisquel left the zoom alone; the user reset it to 100 %"
else
    "${session[@]}" QT_QPA_PLATFORM=wayland "$practice" --seed 5 --pairs 8 --flip-ms 500 \
        --memorize-ms 2000 >"$log" 2>"$tmp/practice.err" &
    pids+=($!)
    wait_for 20 grep -q '"event":"screen"' "$log" || fail "the game window did not open"
    # The whole monitor is searched in quarters: the window goes right beside Brisquel's, where
    # its welcome screen's marks fall within one quarter, as they do in the browsers' pages.
    wait_for 10 game_rect || fail "the game's window did not show"
    drag_to_left_edge $((bx - gw)) || fail "the game's window was not moved"
fi
pointer_away

press_autoplay() {
    desk click $((bx + 166)) $((by + bh - 79))
    pointer_away
}

# AutoPlay starts only once Brisquel has found the game, which it shows nowhere outside its
# window: the press is repeated until the game answers (auto-play presses PLAY at once).
actions() { count '"event":"button"\|"event":"turn"'; }
started=
for _ in 1 2 3; do
    before=$(actions)
    press_autoplay
    acted() { [ "$(actions)" != "$before" ]; }
    wait_for 10 acted && started=1 && break
done
[ -n "$started" ] || fail "AutoPlay did not start"
wait_for 240 game_over || fail "the first game did not end"
wait_for 60 second_game || fail "no second game started"
miss=$(stray_click) && fail "a click hit nothing: $miss"
echo "ok ($client): a whole game played through the portal, the next started, no stray click"

# Stop: the move under way may still end, then nothing more is played. The desktop has one
# pointer, Brisquel's too: when Brisquel moves it to a card just before the press, the press
# goes there, and Stop is pressed again. (Holding the mouse button cannot stop auto-play here:
# no portal tells which buttons are held.)
quiet_for_3s() {
    local before
    before=$(moves)
    sleep 3
    [ "$(moves)" = "$before" ]
}
stopped=
for _ in 1 2 3; do
    press_autoplay
    wait_for 8 quiet_for_3s && stopped=1 && break
done
[ -n "$stopped" ] || fail "auto-play went on after Stop"
before=$(moves)
sleep 3
[ "$(moves)" = "$before" ] || fail "auto-play started again after Stop"
echo "ok ($client): Stop ends auto-play"
