#!/usr/bin/env bash
# Plays a practice game with the real program on the KWin backend inside a headless kwin. The
# game is the served game in Firefox ESR or Chromium, a native Wayland client, zoomed by the
# user's keyboard before Brisquel starts, so Brisquel must reset the zoom first; a terminal
# window stands beside it, so Brisquel must tell the browser's window by its class. Brisquel
# reads the game through a cast of the browser's window and clicks through KWin's fake input;
# the test's own clicks and keys go through a fake-input connection of its own (kwin_desk), as
# a user's devices would.
# Where this differs from a user's Plasma desktop: the compositor runs with its permission
# checks off (KWIN_WAYLAND_NO_PERMISSION_CHECKS), since the programs run from a scratch folder
# that no installed .desktop file names; the installed package's file grants the same.
# Arguments: brisquel brisquel-practice kwin_desk open-browser.sh firefox|chromium
#            artefact-folder
set -uo pipefail
program=$1 practice=$2 desk=$3 opener=$4 client=$5 out=$6
case "$client" in
firefox) browser=firefox-esr ;;
chromium) browser=chromium ;;
*)
    echo "unknown game client $client (firefox or chromium)"
    exit 2
    ;;
esac
source "$(dirname "$0")/../lib/skip.sh"
need_tools kwin_wayland pipewire wireplumber zenity $browser

rm -rf "$out"
mkdir -p "$out"
log="$out/practice.log"
source "$(dirname "$0")/../lib/practice_log.sh"
source "$(dirname "$0")/../lib/settings_file.sh"
source "$(dirname "$0")/../lib/brisquel_window.sh"
source "$(dirname "$0")/kwin_session.sh"
cleanup() {
    cp "$tmp"/*.err "$out/" 2>/dev/null
    stop_session
}
trap cleanup EXIT
fail() {
    echo "FAIL ($client): $*"
    [ -n "${DESK_PID:-}" ] && desk shot "$out/failure.bmp"
    tail -5 "$log"
    exit 1
}


start_kwin || fail "kwin did not start"

desk_tool=$desk
source "$(dirname "$0")/desk.sh"
start_desk

# --- the game: it writes one JSON line per game event to $log. The browser's window spans
# 1040 x 960 pixels at the top left (the game area is searched in quarters of the window) ---
"${session[@]}" "$practice" --serve 0 --seed 5 --pairs 8 --flip-ms 500 --memorize-ms 2000 \
    >"$log" 2>"$tmp/practice.err" &
pids+=($!)
wait_for 10 grep -q '"event":"serving"' "$log" || fail "the game was not served"
url=$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" | head -1)
"${session[@]}" MOZ_ENABLE_WAYLAND=1 bash "$opener" "$client" "$url" "$tmp/home/$client" \
    >"$tmp/$client.err" 2>&1 &
pids+=($!)
wait_for 60 zoom_is 100 || fail "the page did not open"
wait_for 10 placed $browser 0 0 1040 960 || fail "the browser's window was not placed"
# The page zoomed in two steps by keyboard, as a user might have left it (110 %, then 120 % in
# Firefox, 125 % in Chromium) with Ctrl+=, after a click in the page beside the game; a press
# the browser missed is repeated.
desk click 60 900
for _ in 1 2 3 4 5 6; do
    [ "$(zoom)" -ge 120 ] && break
    before=$(zoom)
    desk keys 29 13
    zoom_changed() { [ "$(zoom)" != "$before" ]; }
    wait_for 3 zoom_changed
done
[ "$(zoom)" -ge 120 ] || fail "the page did not zoom to 120 %"
echo "ok ($client): the page zoomed to $(zoom) %"

# Another window beside the game, below where Brisquel's goes: not a browser.
"${session[@]}" GDK_BACKEND=wayland zenity --info --title Notes --text "Cards to buy" \
    >/dev/null 2>"$tmp/zenity.err" &
pids+=($!)
wait_for 20 desk find zenity || fail "the other window did not open"
wait_for 10 placed zenity 1040 700 || fail "the other window was not placed"

# --- Brisquel, with its settings file beside it, at the right of the browser ---
cp "$program" "$tmp/program/brisquel"
write_settings "$tmp/program/Zentorra.ini"
"${session[@]}" QT_QPA_PLATFORM=wayland "$tmp/program/brisquel" >"$out/brisquel.out" \
    2>"$tmp/brisquel.err" &
pids+=($!)
wait_for 20 desk find brisquel || fail "Brisquel did not open"
wait_for 10 placed brisquel 1040 40 || fail "Brisquel's window was not placed"
read -r bx by bw bh <<<"$said"
echo "ok ($client): Brisquel's window is at $bx,$by, $bw x $bh"

# The user brings the game to the front by a click in the page below the game; with a browser
# in front Brisquel first resets the page's zoom to 100 %.
desk click 60 900
pointer_away
wait_for 20 zoom_is 100 || fail "Brisquel did not reset the page's zoom"
echo "ok ($client): Brisquel reset the page's zoom to 100 %"

press_autoplay() {
    local x y
    read -r x y <<<"$(button_centre autoplay "$bx" "$by" "$bh")"
    desk click "$x" "$y"
    pointer_away
}

start_autoplay || fail "AutoPlay did not start"
wait_for 240 game_over || fail "the first game did not end"
wait_for 60 second_game || fail "no second game started"
miss=$(stray_click) && fail "a click hit nothing: $miss"
echo "ok ($client): a whole game played on the KWin backend, the next started, no stray click"

# Stop, pressed until nothing more is played. (Holding the mouse button cannot stop auto-play
# here: Wayland tells no client which buttons are held.)
stop_autoplay || fail "auto-play went on after Stop"
before=$(moves)
sleep 3
[ "$(moves)" = "$before" ] || fail "auto-play started again after Stop"
echo "ok ($client): Stop ends auto-play"
