#!/usr/bin/env bash
# Brisquel auto-plays the served practice game in browsers whose own notification bar comes while
# the game is played and pushes the page down: Firefox ESR with a fresh profile that leaves its
# data-reporting bar on, which it shows a minute after it started, and Chromium with an extension
# that attaches the debugger after 45 seconds, for which it shows its debugging bar. The page
# reports where its view stands on the screen with the pointer events that Brisquel's moves and
# clicks give it. For each browser the test passes when, after auto-play started at one place,
# the view moved down by the height of a bar; the game under way then finished, a whole game
# more was played and the next one started; and no click hit nothing, before the bar or after
# it. It fails when no bar came.
# Arguments: brisquel brisquel-practice brisquel-shot open-browser.sh artefact-folder browser...
set -uo pipefail
program=$1 practice=$2 shot=$3 opener=$4 out=$5
shift 5
browsers=("$@")
source "$(dirname "$0")/../lib/skip.sh"
need_display

rm -rf "$out"
mkdir -p "$out"
profiles=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
    pids=()
}
trap 'cleanup; rm -rf "$profiles"' EXIT
log=/dev/null
browser=
fail() {
    echo "FAIL ($browser): $*"
    "$shot" "$out/$browser-failure.png"
    tail -5 "$log"
    exit 1
}

source "$(dirname "$0")/../lib/practice_log.sh"
source "$(dirname "$0")/../lib/settings_file.sh"
source "$(dirname "$0")/../lib/x11_windows.sh"

screen_w=$(xdotool getdisplaygeometry | cut -d' ' -f1)
screen_h=$(xdotool getdisplaygeometry | cut -d' ' -f2)
press_autoplay() {
    click_button "$win" autoplay
    xdotool mousemove $((screen_w - 20)) $((screen_h - 20))
}

# The bar is at least this many pixels high: Firefox's is 51, Chromium's 56.
bar_height=30

# The places of the page's view as the log reports them: line number, x and y.
places() {
    awk '/"event":"page-place"/ {
        x = $0; sub(/.*"x":/, "", x); sub(/[,}].*/, "", x)
        y = $0; sub(/.*"y":/, "", y); sub(/[,}].*/, "", y)
        print NR, x, y }' "$log"
}
# The line of the log where auto-play pressed its first button of the game.
first_press() { grep -n -m1 '"event":"button"' "$log" | cut -d: -f1 | grep .; }
# The place of the view when auto-play pressed that button: the page reports it just before.
start_place() {
    local at
    at=$(first_press) || return 1
    places | awk -v at="$at" '$1 < at' | tail -1 | grep .
}
# The first place after the first press a bar's height lower than at that press.
pushed_place() {
    places | awk -v at="$(first_press)" -v y0="$from_y" -v h="$bar_height" \
        '$1 > at && $3 >= y0 + h { print; exit }' | grep .
}
# After the given line: games over, and the main board shown after the last of them.
games_over_after() { awk -v from="$1" 'NR > from && /"event":"game-over"/' "$log" | wc -l; }
started_after_games() { # line games
    awk -v from="$1" -v games="$2" 'NR > from && /"event":"game-over"/ { over++ }
        over >= games && /"event":"screen".*"screen":"main-board"/ { found = 1 }
        END { exit !found }' "$log"
}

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

    "$practice" --serve 0 --seed 5 --pairs 4 --flip-ms 300 --memorize-ms 1500 >"$log" \
        2>"$out/$browser-server.err" &
    pids+=($!)
    wait_for 10 grep -q '"event":"serving"' "$log" || fail "the game was not served"
    local url
    url=$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" | head -1)
    "$opener" "$browser" "$url" "$profiles/$browser" bars >"$out/$browser-browser.log" 2>&1 &
    pids+=($!)
    wait_for 60 zoom_is 100 || fail "the page did not open"
    local page=
    find_page() { page=$(xdotool search --onlyvisible --class "$class" | tail -1); [ -n "$page" ]; }
    wait_for 10 find_page || fail "no window of class $class"
    xdotool windowmove --sync "$page" 0 0

    cp "$program" "$out/$browser/program/brisquel"
    write_settings "$out/$browser/program/Zentorra.ini"
    "$out/$browser/program/brisquel" >"$out/$browser-brisquel.out" 2>/dev/null &
    pids+=($!)
    wait_for 20 brisquel_window || fail "Brisquel did not open"
    win=$(brisquel_window)
    xdotool windowmove --sync "$win" $((screen_w - 232)) 40

    # The user clicks beside the game in the page, then presses AutoPlay.
    local px py ph
    read -r px py _ ph <<<"$(client_geometry "$page")"
    xdotool mousemove $((px + 60)) $((py + ph - 30)) click 1
    start_autoplay || fail "AutoPlay did not start"
    start_place >/dev/null || fail "the page reported no place when auto-play pressed a button"
    local from_x from_y
    read -r _ from_x from_y <<<"$(start_place)"
    echo "ok ($browser): auto-play started with the page's view at $from_x,$from_y"

    # The bar comes 45 seconds (Chromium) or a minute (Firefox) after the browser started.
    wait_for 120 pushed_place || fail "no bar pushed the page down while the game was played"
    local line to_x to_y
    read -r line to_x to_y <<<"$(pushed_place)"
    "$shot" "$out/$browser-bar.png"
    echo "ok ($browser): a bar pushed the page's view down to $to_x,$to_y after" \
        "$(head -n "$line" "$log" | grep -c '"event":"turn"') cards turned"

    wait_for 150 started_after_games "$line" 2 ||
        fail "$(games_over_after "$line") games ended after the bar, and no third one started"
    local miss
    miss=$(stray_click) && fail "a click hit nothing: $miss"
    echo "ok ($browser): the game under way and a whole one more played, the next one" \
        "started, no stray click"
    echo "time ($browser): $((SECONDS - started)) s"
    cleanup
}

for b in "${browsers[@]}"; do play_in "$b"; done
