#!/usr/bin/env bash
# Brisquel plays the served practice game in real browsers on the X display in $DISPLAY, driven
# only by synthesised (XTest) input. For each browser: the page is zoomed to 125 % before
# Brisquel starts, AutoPlay is pressed, and then the zoom is reset by Brisquel, a whole game is
# played to its end box and the next one started, no click hits nothing, Show Hint puts the
# marker on the display panel, and holding the button on the page stops auto-play.
# Arguments: brisquel brisquel-practice brisquel-shot open-browser.sh marker.bmp artefact-folder
#            browser...
set -uo pipefail
program=$1 practice=$2 shot=$3 opener=$4 marker=$5 out=$6
shift 6
browsers=("$@")
source "$(dirname "$0")/../lib/skip.sh"
need_display

rm -rf "$out"
mkdir -p "$out"
# Each browser starts from a fresh profile in a temporary folder.
profiles=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
    pids=()
}
trap 'cleanup; rm -rf "$profiles"' EXIT
log=/dev/null
fail() {
    echo "FAIL ($browser): $*"
    "$shot" "$out/$browser-failure.png"
    tail -5 "$log"
    exit 1
}

source "$(dirname "$0")/../lib/practice_log.sh"
source "$(dirname "$0")/../lib/settings_file.sh"
source "$(dirname "$0")/../lib/x11_windows.sh"
# The display panel of Brisquel's window, cut from a shot of the screen into $1.
panel_shot() {
    read -r X Y W H <<<"$(client_geometry "$win")"
    "$shot" "$out/screen.bmp" >/dev/null 2>&1
    convert "$out/screen.bmp" -crop "212x177+$((X + 8))+$((Y + H - 328 + 11))" +repage "$1"
}
# Pixels of the hint marker's red on a cut of the display panel.
marker_red=$(convert "$marker" -format '%[hex:p{11,11}]' info: 2>/dev/null)
marker_pixels() { # panel picture
    convert "$1" -fill black +opaque "#$marker_red" -fill white -opaque "#$marker_red" \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}
# Without "Always hint" the marker shows only until the panel's next repaint (half a second at
# most), so shots are taken one after another from just before Show Hint is pressed, and the
# press is repeated until one of them catches the marker.
hint_marked() {
    rm -f "$out"/hint-*.png
    (for k in 1 2 3 4 5; do panel_shot "$out/hint-$k.png"; done) &
    local burst=$!
    press_show_hint
    wait "$burst"
    for f in "$out"/hint-*.png; do
        [ "$(marker_pixels "$f")" -ge $((panel_before + 60)) ] && return 0
    done
    return 1
}
# A button of Brisquel's window, then the pointer away from both windows.
press_button() { # autoplay|show-hint
    click_button "$win" "$1"
    xdotool mousemove $((screen_w - 20)) $((screen_h - 20))
}
press_autoplay() { press_button autoplay; }
press_show_hint() { press_button show-hint; }

screen_w=$(xdotool getdisplaygeometry | cut -d' ' -f1)
screen_h=$(xdotool getdisplaygeometry | cut -d' ' -f2)

play_in() {
    browser=$1
    local started=$SECONDS class
    case "$browser" in
    chromium) class='^Chromium$' ;;
    firefox) class='^firefox-esr$' ;;
    *) echo "unknown browser $browser"; exit 2 ;;
    esac
    log="$out/$browser-practice.log"
    mkdir -p "$out/$browser/program"

    "$practice" --serve 0 --seed 5 --pairs 4 --flip-ms 300 --memorize-ms 1500 >"$log" 2>"$out/$browser-server.err" &
    pids+=($!)
    wait_for 10 grep -q '"event":"serving"' "$log" || fail "the game was not served"
    local url
    url=$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" | head -1)
    "$opener" "$browser" "$url" "$profiles/$browser" >"$out/$browser-browser.log" 2>&1 &
    pids+=($!)
    wait_for 60 zoom_is 100 || fail "the page did not open"
    local page=
    find_page() { page=$(xdotool search --onlyvisible --class "$class" | tail -1); [ -n "$page" ]; }
    wait_for 10 find_page || fail "no window of class $class"
    # Chromium opens at the top-left corner by itself; Firefox goes where the window manager
    # puts it. Brisquel's own window stands to the right of the page.
    xdotool windowmove --sync "$page" 0 0

    # The page zoomed in two steps by keyboard, as a user might have left it: Chromium goes
    # 110 %, 125 %; Firefox 110 %, 120 % (and reports 110 % as a device pixel ratio of 1.0909).
    xdotool windowactivate --sync "$page"
    xdotool key --clearmodifiers ctrl+plus
    zoomed_in() { zoom_is 110 || zoom_is 109; }
    wait_for 10 zoomed_in || fail "the page did not zoom to 110 %"
    xdotool key --clearmodifiers ctrl+plus
    zoomed_more() { zoom_is 125 || zoom_is 120; }
    wait_for 10 zoomed_more || fail "the page did not zoom to 120 or 125 %"
    echo "ok ($browser): the page zoomed to $(zoom) %"

    cp "$program" "$out/$browser/program/brisquel"
    write_settings "$out/$browser/program/Zentorra.ini"
    "$out/$browser/program/brisquel" >"$out/$browser-brisquel.out" 2>/dev/null &
    pids+=($!)
    wait_for 20 brisquel_window || fail "Brisquel did not open"
    win=$(brisquel_window)
    xdotool windowmove --sync "$win" $((screen_w - 232)) 40

    panel_shot "$out/$browser-panel-blank.png"

    # The user clicks beside the game in the page: with the browser in front, Brisquel resets
    # the zoom, then finds the game and shows its screen on the display panel.
    local px py pw ph
    read -r px py pw ph <<<"$(client_geometry "$page")"
    xdotool mousemove $((px + 60)) $((py + ph - 30)) click 1
    wait_for 20 zoom_is 100 || fail "Brisquel did not reset the zoom"
    echo "ok ($browser): the page zoom was reset to 100 %"
    panel_changed() {
        panel_shot "$out/panel.png"
        [ "$(convert "$out/panel.png" "$out/$browser-panel-blank.png" -compose difference \
            -composite -format '%[fx:maxima.r+maxima.g+maxima.b>0]' info:)" = 1 ]
    }
    wait_for 20 panel_changed || fail "Brisquel did not find the game"
    # Show Hint marks the game's PLAY button on the display panel.
    panel_shot "$out/panel.png"
    panel_before=$(marker_pixels "$out/panel.png")
    wait_for 30 hint_marked || fail "Show Hint put no marker on the display panel"
    echo "ok ($browser): Show Hint marked the PLAY button on the display panel"
    press_autoplay
    wait_for 20 grep -q '"event":"button"' "$log" || fail "auto-play pressed no button of the game"
    wait_for 150 game_over || fail "the first game did not end"
    wait_for 60 second_game || fail "no second game started"
    "$shot" "$out/$browser-second-game.png"
    local miss
    miss=$(stray_click) && fail "a click hit nothing: $miss"
    echo "ok ($browser): a whole game played, the next one started, no stray click"

    # The primary button held on the page for longer than Brisquel's 3 s guard: auto-play
    # stops. The hold is the input under test; afterwards no card may turn for 3 s.
    read -r px py pw ph <<<"$(client_geometry "$page")"
    hold_primary_button $((px + 60)) $((py + ph - 30)) 3.8
    xdotool mousemove $((screen_w - 20)) $((screen_h - 20))
    local before
    before=$(turns)
    sleep 3
    [ "$(turns)" = "$before" ] || fail "auto-play went on after the button was held"
    echo "ok ($browser): holding the button stopped auto-play"

    echo "time ($browser): $((SECONDS - started)) s"
    cleanup
}

for b in "${browsers[@]}"; do play_in "$b"; done
