#!/usr/bin/env bash
# ./brisquel demo --desktop kde: Brisquel plays two whole practice games in Firefox ESR (a native
# Wayland client) inside a headless KDE Plasma session (kwin), reading the game through a cast of
# the browser's window and clicking through KWin's fake input. The user's clicks, keys and
# screenshots go through kwin_desk. Run from the top of the tree after a build; screens go to
# demo-out/screens (BMP), the game's events to demo-out/practice.log.
# Where this differs from a user's Plasma desktop: the compositor runs with its permission checks
# off, since the programs run from a scratch folder that no installed .desktop file names; the
# installed package's file grants the same.
set -uo pipefail
top=$(pwd)
out="$top/demo-out"
desk_tool="$top/build/tests/kde/kwin_desk"
for need in kwin_wayland pipewire wireplumber firefox-esr "$desk_tool"; do
    command -v "$need" >/dev/null || { echo "demo: $need is missing" >&2; exit 1; }
done
rm -rf "$out"
mkdir -p "$out/screens"
source "$top/tests/kde/kwin_session.sh"
# The session's own messages stay in demo-out when it ends.
cleanup() {
    cp "$tmp"/*.err "$out/" 2>/dev/null
    stop_session
}
trap cleanup EXIT
source "$top/tests/kde/desk.sh"
source "$top/tests/lib/settings_file.sh"
source "$top/tests/lib/brisquel_window.sh"
log="$out/practice.log"
source "$top/tests/lib/practice_log.sh"
source "$top/tools/demo/two_games.sh"
games_over() { count '"event":"game-over"'; }

start_kwin || { echo "demo: kwin did not start" >&2; exit 1; }
start_desk
echo "demo: headless KDE Plasma session (kwin) on a 1280 x 1024 virtual output"

"${session[@]}" "$top/build/practice/brisquel-practice" --seed "${DEMO_SEED:-7}" --serve 0 \
    >"$log" 2>/dev/null &
pids+=($!)
wait_for 10 grep -q '"event":"serving"' "$log" || { echo "demo: the game was not served" >&2; exit 1; }
url=$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" | head -1)
echo "demo: the practice game is served at $url; opening it in Firefox ESR (Wayland)"
"${session[@]}" MOZ_ENABLE_WAYLAND=1 bash "$top/tools/browser/open-browser.sh" firefox "$url" \
    "$tmp/home/firefox" >"$out/browser.log" 2>&1 &
pids+=($!)
wait_for 60 zoom_is 100 || { echo "demo: the page did not open" >&2; exit 1; }
# The browser's window at the top left, where the user put it; Brisquel's to its right.
wait_for 10 placed firefox-esr 0 0 1040 960 || { echo "demo: the browser's window was not placed" >&2; exit 1; }

cp "$top/build/app/brisquel" "$tmp/program/brisquel"
write_settings "$tmp/program/Zentorra.ini" AlwaysHint=1
"${session[@]}" QT_QPA_PLATFORM=wayland "$tmp/program/brisquel" >"$out/brisquel.out" \
    2>/dev/null &
brisquel_pid=$!
pids+=("$brisquel_pid")
wait_for 20 desk find brisquel || { echo "demo: Brisquel did not open" >&2; exit 1; }
wait_for 10 placed brisquel 1040 40 || { echo "demo: Brisquel's window was not placed" >&2; exit 1; }
read -r bx by _ bh <<<"$said"
# The game to the front by a click in the page below it, as a user brings it there.
desk click 60 900
pointer_away
desk shot "$out/screens/00-start.bmp"

press_autoplay() {
    local x y
    read -r x y <<<"$(button_centre autoplay "$bx" "$by" "$bh")"
    desk click "$x" "$y"
    pointer_away
}
start_autoplay || echo "demo: the game did not answer AutoPlay" >&2
echo "demo: AutoPlay pressed; Brisquel plays two games"
play_two_games "$log" "KDE Plasma, Firefox ESR on Wayland, through KWin"
