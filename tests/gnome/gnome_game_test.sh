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
program=$1 practice=$2 desk_tool=$3 opener=$4 client=$5 out=$6
source "$(dirname "$0")/../lib/skip.sh"
need_tools mutter pipewire wireplumber /usr/libexec/xdg-desktop-portal \
    /usr/libexec/xdg-desktop-portal-gnome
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
[ -z "$browser" ] || need_tools $browser

rm -rf "$out"
mkdir -p "$out"
log="$out/practice.log"
source "$(dirname "$0")/../lib/practice_log.sh"
source "$(dirname "$0")/../lib/settings_file.sh"
source "$(dirname "$0")/mutter_session.sh"
cleanup() {
    cp "$tmp"/*.err "$out/" 2>/dev/null
    stop_session
}
trap cleanup EXIT
source "$(dirname "$0")/desk.sh"
fail() {
    echo "FAIL ($client): $*"
    [ -n "${DESK_PID:-}" ] && desk shot "$out/failure.bmp"
    tail -5 "$log"
    exit 1
}

start_mutter || fail "the GNOME session did not start"
start_desk || fail "no session of the compositor for the test's own input"

# --- Brisquel first, with its settings file beside it: it asks the desktop for the screen and
# the input, and the user answers the portal's dialog, then drags Brisquel's window to the
# right edge of the screen ---
cp "$program" "$tmp/program/brisquel"
write_settings "$tmp/program/Zentorra.ini"
desk shot "$tmp/empty.bmp" || fail "the screen could not be read"
"${session[@]}" QT_QPA_PLATFORM=wayland "$tmp/program/brisquel" >"$out/brisquel.out" \
    2>"$tmp/brisquel.err" &
pids+=($!)
desk pass-dialog || fail "the portal's dialog did not show or was not passed"
start_desk || fail "no session of the compositor for the test's own input"
echo "ok ($client): the portal's dialog was answered"
pointer_away
brisquel_to_right_edge || fail "Brisquel's window did not move to the right edge"
echo "ok ($client): Brisquel's window is at $bx,$by, $bw x $bh"

# --- the game, left of Brisquel's window: it writes one JSON line per game event to $log ---
desk shot "$tmp/brisquel.bmp" || fail "the screen could not be read"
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
    drag_game_to || fail "the browser's window was not moved"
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
    # At the left edge the welcome screen's gem falls in the monitor's upper-left quarter, not
    # where it lies in a browser's window: the whole monitor is searched for it.
    drag_game_to || fail "the game's window was not moved"
fi
pointer_away

start_autoplay || fail "AutoPlay did not start"
wait_for 240 game_over || fail "the first game did not end"
wait_for 60 second_game || fail "no second game started"
miss=$(stray_click) && fail "a click hit nothing: $miss"
echo "ok ($client): a whole game played through the portal, the next started, no stray click"

# Stop, pressed until nothing more is played. (Holding the mouse button cannot stop auto-play
# here: no portal tells which buttons are held.)
stop_autoplay || fail "auto-play went on after Stop"
before=$(moves)
sleep 3
[ "$(moves)" = "$before" ] || fail "auto-play started again after Stop"
echo "ok ($client): Stop ends auto-play"
