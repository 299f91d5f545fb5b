#!/usr/bin/env bash
# Plays a short practice game with the real program on the X display in $DISPLAY, using only
# synthesised (XTest) mouse input, then checks the foreground keeper and the held-button guard.
# Arguments: brisquel brisquel-practice brisquel-shot artefact-folder
set -uo pipefail
program=$1 practice=$2 shot=$3 out=$4
source "$(dirname "$0")/../lib/skip.sh"
need_display

rm -rf "$out"
mkdir -p "$out/program"
log="$out/practice.log"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; "$shot" "$out/failure.png"; tail -5 "$log"; exit 1; }

source "$(dirname "$0")/../lib/practice_log.sh"
source "$(dirname "$0")/../lib/settings_file.sh"
source "$(dirname "$0")/../lib/x11_windows.sh"

cp "$program" "$out/program/brisquel"
write_settings "$out/program/Zentorra.ini"

"$practice" --seed 5 --pairs 8 --flip-ms 500 --memorize-ms 2000 >"$log" 2>/dev/null &
pids+=($!)
wait_for 20 xdotool search --onlyvisible --name '^Brisquel Practice$' || fail "the practice game did not open"
game=$(xdotool search --onlyvisible --name '^Brisquel Practice$' | head -1)
"$out/program/brisquel" >"$out/brisquel.out" 2>/dev/null &
pids+=($!)
wait_for 20 brisquel_window || fail "Brisquel did not open"
win=$(brisquel_window)
width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
xdotool windowmove "$win" $((width - 232)) 40
xdotool windowactivate --sync "$game"
sleep 1.5

press_autoplay() {
    click_button "$win" autoplay
    # Away from both windows, so the hover and the guard stay out of play.
    sleep 0.3
    xdotool mousemove $((width - 20)) 1000
}

press_autoplay
wait_for 180 game_over || fail "the first game did not end"
wait_for 60 second_game || fail "no second game started"
"$shot" "$out/second-game.png"
miss=$(stray_click) && fail "a click hit nothing: $miss"
echo "ok: one whole game played and a second one started, no stray click"

# Stop: no more cards are turned.
press_autoplay
sleep 2
before=$(turns)
sleep 3
[ "$(turns)" = "$before" ] || fail "cards were turned after Stop"
echo "ok: Stop ends auto-play"

# Auto-play again, then another window takes the front for 4 s: the keeper brings the game back.
press_autoplay
sleep 1
xmessage -geometry 700x600+10+10 "A window in front of the game" &
pids+=($!)
wait_for 10 xdotool search --onlyvisible --name '^xmessage$' || fail "the covering window did not open"
cover=$(xdotool search --onlyvisible --name '^xmessage$' | head -1)
xdotool windowactivate --sync "$cover"
sleep 4
game_in_front() { [ "$(xdotool getactivewindow)" = "$game" ]; }
wait_for 4 game_in_front || fail "the game window was not brought back"
echo "ok: the foreground keeper brought the game back"
kill "${pids[-1]}" 2>/dev/null

# The primary button held on the game for 4 s: auto-play stops.
read -r X Y WIDTH HEIGHT <<<"$(client_geometry "$game")"
hold_primary_button $((X + 20)) $((Y + HEIGHT - 20)) 4.5
xdotool mousemove $((width - 20)) 1000
sleep 2
before=$(turns)
sleep 3
[ "$(turns)" = "$before" ] || fail "auto-play went on after the button was held"
echo "ok: holding the button stopped auto-play"
"$shot" "$out/end.png"
