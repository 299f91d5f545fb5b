#!/usr/bin/env bash
# Brisquel plays the served practice game in real browsers on an X display scaled to 200 % the
# way X11 desktops scale: "Xft.dpi: 192" in the X resources, set before the browsers start (or
# another dpi, as 120 for 125 %). The browsers then draw a page at 100 % zoom with two (or 1.25)
# screen pixels per page pixel. For each browser: the page is zoomed to 120 or 125 % by the user
# before Brisquel starts; Brisquel must bring it to one page pixel per screen pixel (50 %, or 80 %
# at 125 %, where the page reports a device pixel ratio of 1), play a whole game to its end box,
# start the next one, and click nothing outside the game. The test runs its own Xvfb and openbox
# on a free display, so the resources it sets reach no other test, with a screen of 1280 x 1024
# pixels times the scale (2560 x 2048 at 200 %): the size of the browsers' windows grows too.
# Arguments: brisquel brisquel-practice brisquel-shot open-browser.sh artefact-folder [dpi=N]
#            browser...
set -uo pipefail
program=$1 practice=$2 shot=$3 opener=$4 out=$5
shift 5
dpi=192
if [[ ${1:-} == dpi=* ]]; then
    dpi=${1#dpi=}
    shift
fi
browsers=("$@")
# The page's zoom as it reports it (its device pixel ratio in percent) at 100 %, and the screen.
base=$((dpi * 100 / 96))
screen_w=$((1280 * dpi / 96)) screen_h=$((1024 * dpi / 96))
source "$(dirname "$0")/../lib/skip.sh"
need_tools Xvfb openbox xrdb xdotool xwininfo

rm -rf "$out"
mkdir -p "$out"
profiles=$(mktemp -d)
pids=()
server_pids=()
stop_clients() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
    pids=()
}
stop_all() {
    stop_clients
    for ((i = ${#server_pids[@]} - 1; i >= 0; i--)); do
        kill "${server_pids[i]}" 2>/dev/null
        wait "${server_pids[i]}" 2>/dev/null
    done
    rm -rf "$profiles"
}
trap stop_all EXIT
log=/dev/null
browser=
fail() {
    echo "FAIL ($browser): $*"
    QT_QPA_PLATFORM=offscreen "$shot" "$out/$browser-failure.png"
    tail -5 "$log"
    exit 1
}
source "$(dirname "$0")/../lib/practice_log.sh"
source "$(dirname "$0")/../lib/settings_file.sh"
source "$(dirname "$0")/../lib/x11_windows.sh"

xrdb_set() { xrdb -query | grep -q "^Xft.dpi:[[:space:]]*$dpi\$"; }
source "$(dirname "$0")/../lib/x_server.sh"
# -noreset: the X server would otherwise reset, dropping the resources, whenever its last client
# leaves.
start_xvfb -screen 0 "${screen_w}x${screen_h}x24" -noreset || fail "Xvfb did not start"
server_pids+=("$XVFB_PID")
echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
wait_for 5 xrdb_set || fail "the X resources were not set"
openbox >/dev/null 2>&1 &
server_pids+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_for 10 wm_ready || fail "openbox did not start"

press_autoplay() {
    click_button "$win" autoplay
    xdotool mousemove $((screen_w - 20)) $((screen_h - 20))
}

play_in() {
    browser=$1
    local class
    case "$browser" in
    chromium) class='^Chromium$' ;;
    firefox) class='^firefox-esr$' ;;
    *) echo "unknown browser $browser"; exit 2 ;;
    esac
    log="$out/$browser-practice.log"
    mkdir -p "$out/$browser/program"

    "$practice" --serve 0 --seed 5 --pairs 4 --flip-ms 300 --memorize-ms 1500 >"$log" \
        2>"$out/$browser-server.err" &
    pids+=($!)
    wait_for 10 grep -q '"event":"serving"' "$log" || fail "the game was not served"
    local url
    url=$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" | head -1)
    "$opener" "$browser" "$url" "$profiles/$browser" >"$out/$browser-browser.log" 2>&1 &
    pids+=($!)
    # At 100 % zoom the scaled page reports the desktop's scale as its device pixel ratio.
    wait_for 60 zoom_is $base || fail "the page did not open at a device pixel ratio of $base %"
    local page=
    find_page() { page=$(xdotool search --onlyvisible --class "$class" | tail -1); [ -n "$page" ]; }
    wait_for 10 find_page || fail "no window of class $class"
    # The window spans 1040 x 960 screen pixels, as in the unscaled test: the game area is
    # searched in quarters of the window, so the game must stand where it does there.
    xdotool windowsize --sync "$page" 1040 960
    xdotool windowmove --sync "$page" 0 0

    # The page zoomed in two steps by keyboard: 110 %, then 120 % (Firefox) or 125 % (Chromium).
    xdotool windowactivate --sync "$page"
    xdotool key --clearmodifiers ctrl+plus
    zoomed_in() { [ "$(zoom)" -ge $((base * 109 / 100)) ]; }
    wait_for 10 zoomed_in || fail "the page did not zoom to 110 %"
    xdotool key --clearmodifiers ctrl+plus
    zoomed_more() { [ "$(zoom)" -ge $((base * 12 / 10)) ]; }
    wait_for 10 zoomed_more || fail "the page did not zoom to 120 or 125 %"
    echo "ok ($browser): the page zoomed to $(zoom) % of the screen's pixels"

    cp "$program" "$out/$browser/program/brisquel"
    write_settings "$out/$browser/program/Zentorra.ini"
    "$out/$browser/program/brisquel" >"$out/$browser-brisquel.out" 2>/dev/null &
    pids+=($!)
    wait_for 20 brisquel_window || fail "Brisquel did not open"
    local W
    win=$(brisquel_window)
    read -r _ _ W _ <<<"$(client_geometry "$win")"
    xdotool windowmove --sync "$win" $((screen_w - W - 20)) 80

    # The user clicks beside the game in the page: with the browser in front, Brisquel resets
    # the zoom and zooms out to one page pixel per screen pixel.
    local px py pw ph
    read -r px py pw ph <<<"$(client_geometry "$page")"
    xdotool mousemove $((px + 120)) $((py + ph - 60)) click 1
    xdotool mousemove $((screen_w - 20)) $((screen_h - 20))
    wait_for 20 zoom_is 100 || fail "Brisquel did not bring the page to one to one"
    echo "ok ($browser): the page was brought to one page pixel per screen pixel"

    # AutoPlay, at its place in Brisquel's window scaled as Qt scales it for the screen.
    start_autoplay || fail "AutoPlay did not start"
    wait_for 150 game_over || fail "the first game did not end"
    wait_for 60 second_game || fail "no second game started"
    local miss
    miss=$(stray_click) && fail "a click hit nothing: $miss"
    echo "ok ($browser): a whole game played at Xft.dpi $dpi, the next one started, no stray click"
    stop_clients
}

for b in "${browsers[@]}"; do play_in "$b"; done
