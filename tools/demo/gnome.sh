#!/usr/bin/env bash
# ./brisquel demo --desktop gnome: Brisquel plays two whole practice games in Firefox ESR (a
# native Wayland client) inside a headless GNOME session (mutter), reaching the screen and the
# input through the desktop portal. The portal's "Remote desktop" dialog is answered by
# gnome_desk, as a user would answer it. Run from the top of the tree after a build; screens go
# to demo-out/screens (BMP), the game's events to demo-out/practice.log.
set -uo pipefail
top=$(pwd)
out="$top/demo-out"
desk_tool="$top/build/tests/gnome/gnome_desk"
for need in mutter pipewire wireplumber firefox-esr /usr/libexec/xdg-desktop-portal "$desk_tool"; do
    command -v "$need" >/dev/null || { echo "demo: $need is missing" >&2; exit 1; }
done
rm -rf "$out"
mkdir -p "$out/screens"
source "$top/tests/gnome/mutter_session.sh"
trap stop_session EXIT
source "$top/tests/gnome/desk.sh"
source "$top/tests/lib/settings_file.sh"
log="$out/practice.log"
source "$top/tests/lib/practice_log.sh"
source "$top/tools/demo/two_games.sh"
games_over() { count '"event":"game-over"'; }

start_mutter || { echo "demo: the GNOME session did not start" >&2; exit 1; }
start_desk || { echo "demo: no session of the compositor" >&2; exit 1; }
echo "demo: headless GNOME session on a 1280 x 1024 virtual monitor"
cp "$top/build/app/brisquel" "$tmp/program/brisquel"
write_settings "$tmp/program/Zentorra.ini" AlwaysHint=1
desk shot "$tmp/empty.bmp"
"${session[@]}" QT_QPA_PLATFORM=wayland "$tmp/program/brisquel" >"$out/brisquel.out" 2>/dev/null &
brisquel_pid=$!
pids+=($brisquel_pid)
echo "demo: Brisquel asks the desktop for the screen and input; answering the dialog"
desk pass-dialog || { echo "demo: the portal's dialog was not answered" >&2; exit 1; }
start_desk
brisquel_to_right_edge || { echo "demo: Brisquel's window did not show" >&2; exit 1; }
desk shot "$tmp/brisquel.bmp"

"${session[@]}" "$top/build/practice/brisquel-practice" --seed "${DEMO_SEED:-7}" --serve 0 \
    >"$out/practice.log" 2>/dev/null &
pids+=($!)
wait_for 10 grep -q '"event":"serving"' "$out/practice.log" || { echo "demo: the game was not served" >&2; exit 1; }
url=$(grep -o 'http://127.0.0.1:[0-9]*/' "$out/practice.log" | head -1)
echo "demo: the practice game is served at $url; opening it in Firefox ESR (Wayland)"
"${session[@]}" MOZ_ENABLE_WAYLAND=1 bash "$top/tools/browser/open-browser.sh" firefox "$url" \
    "$tmp/home/firefox" >"$out/browser.log" 2>&1 &
pids+=($!)
wait_for 60 grep -q '"event":"page-zoom"' "$out/practice.log" || { echo "demo: the page did not open" >&2; exit 1; }
# The browser's window to the left edge, beside Brisquel's.
drag_game_to || { echo "demo: the browser's window was not moved" >&2; exit 1; }
desk move 1279 1023
desk shot "$out/screens/00-start.bmp"

start_autoplay || echo "demo: the game did not answer AutoPlay" >&2
echo "demo: AutoPlay pressed; Brisquel plays two games"
play_two_games "$out/practice.log" "GNOME, Firefox ESR on Wayland, through the desktop portal"
