#!/usr/bin/env bash
# Plays a practice game with the real program on the wlroots backend inside a headless sway.
# The game is a native Wayland client: the served game in Firefox ESR or Chromium (zoomed by the
# user's keyboard before Brisquel starts, so Brisquel must reset the zoom first) or the practice
# window. With a scale (2 or 1.25) the output is scaled: the browser draws the page at that many
# pixels per page pixel at 100 %, and Brisquel must zoom the page out until it is one to one
# (the page then reports a device pixel ratio of 1) and read and click it in physical pixels.
# Brisquel clicks it only through its virtual pointer; the test's own clicks go through the
# seat's cursor and its keys through a virtual keyboard of its own (wlr_keys), as a user's
# devices would.
# Arguments: brisquel brisquel-practice brisquel-shot wlr_keys open-browser.sh
#            firefox|chromium|window artefact-folder [scale]
set -uo pipefail
program=$1 practice=$2 shot=$3 keys=$4 opener=$5 client=$6 out=$7 scale=${8:-1}
source "$(dirname "$0")/../lib/skip.sh"
need_tools sway
browser=
case "$client" in
firefox) browser=firefox-esr ;;
chromium) browser=chromium ;;
esac
[ -z "$browser" ] || need_tools $browser

rm -rf "$out"
mkdir -p "$out"
log="$out/practice.log"
source "$(dirname "$0")/../lib/practice_log.sh"
source "$(dirname "$0")/../lib/settings_file.sh"
source "$(dirname "$0")/../lib/brisquel_window.sh"
case "$scale" in
1) sway_output="resolution 1280x1024" ;;
2) sway_output="resolution 2560x2048 scale 2" ;;
1.25) sway_output="resolution 1600x1280 scale 1.25" ;;
*)
    echo "unsupported scale $scale (1, 2 or 1.25)"
    exit 2
    ;;
esac
# The page's zoom as it reports it (its device pixel ratio in percent) at 100 %.
base=$(python3 -c "print(round(100 * $scale))")
source "$(dirname "$0")/sway_session.sh"
cleanup() {
    cp "$tmp"/*.err "$out/" 2>/dev/null
    stop_session
}
trap cleanup EXIT
fail() {
    echo "FAIL ($client): $*"
    (cd "$tmp/program" && as_user QT_QPA_PLATFORM=offscreen ./brisquel-shot failure.png) &&
        cp "$tmp/program/failure.png" "$out/"
    tail -5 "$log"
    exit 1
}


# The window whose title or app id matches the given expression in sway's tree: x y width height.
window_rect() {
    as_user swaymsg -t get_tree | python3 -c '
import json, re, sys
def walk(n):
    if "pid" in n and any(re.search(sys.argv[1], n.get(k) or "") for k in ("name", "app_id")):
        r = n["rect"]
        print(r["x"], r["y"], r["width"], r["height"])
        sys.exit(0)
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))
sys.exit(1)' "$1"
}

# A click through the seat's own cursor, as a user's mouse gives it. The pointer comes to the
# place first (Qt takes a press only on a surface the pointer had already entered), then moves
# there again and clicks in one batch of commands: the seat has one cursor, and Brisquel's own
# pointer moves it to the cards while it plays.
seat_click() { # x y
    as_user swaymsg "seat seat0 cursor set $1 $2" >/dev/null
    sleep 0.3
    as_user swaymsg "seat seat0 cursor set $1 $2, seat seat0 cursor press button1," \
        "seat seat0 cursor release button1" >/dev/null
}
# Away from every window, so the hover stays out of play.
pointer_away() { as_user swaymsg "seat seat0 cursor set 1270 1010" >/dev/null; }

# The browser's window spans 1040 x 960 screen pixels at every scale (the game area is searched
# in quarters of the window, so the game must stand where it does in an unscaled window of that
# size): 520 x 480 logical pixels at scale 2.
browser_size=$(python3 -c "print(round(1040 / $scale), round(960 / $scale))")
start_sway <<CONFIG || fail "sway did not start"
for_window [app_id=".*"] floating enable
for_window [app_id="^(firefox-esr|chromium)\$"] resize set $browser_size, move position 0 0
for_window [title="^Brisquel Practice\$"] move position 10 10
for_window [title="$brisquel_title"] move position 1040 40
CONFIG
cp "$shot" "$tmp/program/brisquel-shot"
cp "$practice" "$tmp/program/brisquel-practice"
cp "$keys" "$tmp/program/wlr_keys"
# The session's user may not read the source tree: the opener runs from a copy.
cp "$opener" "$tmp/program/open-browser.sh"

# --- the game: it writes one JSON line per game event to $log ---
case "$client" in
firefox | chromium)
    "${session[@]}" "$tmp/program/brisquel-practice" --serve 0 --seed 5 --pairs 8 \
        --flip-ms 500 --memorize-ms 2000 >"$log" 2>"$tmp/practice.err" &
    pids+=($!)
    wait_for 10 grep -q '"event":"serving"' "$log" || fail "the game was not served"
    url=$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" | head -1)
    "${session[@]}" MOZ_ENABLE_WAYLAND=1 bash "$tmp/program/open-browser.sh" "$client" "$url" \
        "$tmp/home/$client" >"$tmp/$client.err" 2>&1 &
    pids+=($!)
    wait_for 60 zoom_is "$base" || fail "the page did not open"
    game_window="^$browser\$"
    wait_for 10 window_rect "$game_window" || fail "the browser's window is not in sway's tree"
    # The page zoomed in two steps by keyboard, as a user might have left it (110 %, then 120 %
    # in Firefox, 125 % in Chromium) with Ctrl+=. Each wlr_keys run is a fresh virtual keyboard,
    # which may lose its keys while the browser picks it up: a lost press is repeated.
    zoomed=$((base * 12 / 10))
    for _ in 1 2 3 4 5 6; do
        [ "$(zoom)" -ge $zoomed ] && break
        before=$(zoom)
        as_user "$tmp/program/wlr_keys" 29 13
        zoom_changed() { [ "$(zoom)" != "$before" ]; }
        wait_for 3 zoom_changed
    done
    [ "$(zoom)" -ge $zoomed ] || fail "the page did not zoom to 120 %"
    echo "ok ($client): the page zoomed to $(zoom) % of the screen's pixels"
    ;;
window)
    "${session[@]}" QT_QPA_PLATFORM=wayland "$tmp/program/brisquel-practice" --seed 5 --pairs 8 \
        --flip-ms 500 --memorize-ms 2000 >"$log" 2>"$tmp/practice.err" &
    pids+=($!)
    game_window='^Brisquel Practice$'
    wait_for 20 window_rect "$game_window" || fail "the game window did not open"
    ;;
*)
    echo "unknown game client $client (firefox, chromium or window)"
    exit 2
    ;;
esac

# --- Brisquel, with its settings file beside it ---
cp "$program" "$tmp/program/brisquel"
write_settings "$tmp/program/Zentorra.ini"
chmod -R a+rwX "$tmp/program"
"${session[@]}" QT_QPA_PLATFORM=wayland "$tmp/program/brisquel" >"$out/brisquel.out" \
    2>"$tmp/brisquel.err" &
pids+=($!)
wait_for 20 window_rect "$brisquel_title" || fail "Brisquel did not open"

# The user brings the game to the front (in the browser by a click in the page below the game);
# with a browser in front Brisquel first resets the page's zoom: to 100 %, or on a scaled output
# to one page pixel per screen pixel.
if [ -n "$browser" ]; then
    read -r gx gy gw gh <<<"$(window_rect "$game_window")"
    seat_click $((gx + 60)) $((gy + gh - 30))
    pointer_away
    wait_for 20 zoom_is 100 || fail "Brisquel did not bring the page to one to one"
    echo "ok ($client): the page was brought to one page pixel per screen pixel"
else
    as_user swaymsg "[title=\"$game_window\"] focus" >/dev/null
fi

press_autoplay() {
    local x y w h
    read -r x y w h <<<"$(window_rect "$brisquel_title")"
    read -r x y <<<"$(button_centre autoplay "$x" "$y" "$h")"
    seat_click "$x" "$y"
    pointer_away
}

start_autoplay || fail "AutoPlay did not start"
wait_for 240 game_over || fail "the first game did not end"
wait_for 60 second_game || fail "no second game started"
miss=$(stray_click) && fail "a click hit nothing: $miss"
echo "ok ($client): a whole game played on the wlroots backend, the next started, no stray click"

# Stop, pressed until nothing more is played. (Holding the mouse button cannot stop auto-play
# here: Wayland tells no client which buttons are held.)
stop_autoplay || fail "auto-play went on after Stop"
before=$(moves)
sleep 3
[ "$(moves)" = "$before" ] || fail "auto-play started again after Stop"
echo "ok ($client): Stop ends auto-play"
