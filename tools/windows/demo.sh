#!/usr/bin/env bash
# The Windows edition's demo under Wine: brisquel.exe plays two whole games of
# brisquel-practice.exe on the display in DISPLAY, or on an X server of its own when none is set.
#   tools/windows/demo.sh BUILD_DIR      (a Windows build, tools/windows/build.sh)
# Brisquel runs from a copy with a settings file beside it; a real click on AutoPlay starts it.
# Screenshots, the game's events and a summary go to demo-out/windows/. Ends only what it started.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
[[ $# -eq 1 ]] || { echo "usage: tools/windows/demo.sh BUILD_DIR" >&2; exit 2; }
build=$(realpath "$1")
for tool in wine wineserver xdotool xwininfo import; do
    command -v "$tool" >/dev/null || { echo "demo.sh: $tool is not installed" >&2; exit 1; }
done
for program in app/win32/brisquel.exe practice/brisquel-practice.exe; do
    [[ -f $build/$program ]] || { echo "demo.sh: $build/$program is missing" >&2; exit 1; }
done

# shellcheck source=tests/lib/wait_for.sh
source "$root/tests/lib/wait_for.sh"
# shellcheck source=tests/lib/settings_file.sh
source "$root/tests/lib/settings_file.sh"
# shellcheck source=tests/lib/x11_windows.sh
source "$root/tests/lib/x11_windows.sh"
# shellcheck source=tools/windows/wine.sh
source "$root/tools/windows/wine.sh"

out=$root/demo-out/windows
rm -rf "$out"
mkdir -p "$out/program" "$out/screens"
practice_pid=
brisquel_pid=
cleanup() {
    for pid in $brisquel_pid $practice_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    wine_stop
    wine_x_stop
}
trap cleanup EXIT

if [[ -z ${DISPLAY:-} ]]; then
    wine_x_start "$out"
fi
# Each Wine window is a window of the X server, so xdotool finds and clicks them as a user would.
wine_start "$build/wine-demo-prefix"

cp "$build/app/win32/brisquel.exe" "$out/program/brisquel.exe"
write_settings "$out/program/Zentorra.ini"
sed -i 's/$/\r/' "$out/program/Zentorra.ini"

games_over() { grep -c '"event":"game-over"' "$out/practice.log" 2>/dev/null || true; }
shot() { import -window root "$out/screens/$1.png" 2>/dev/null || true; }

start=$SECONDS
wine "$build/practice/brisquel-practice.exe" --games 2 --pairs 6 >"$out/practice.log" 2>/dev/null &
practice_pid=$!
wait_for 60 xdotool search --onlyvisible --name '^Brisquel Practice$' ||
    { echo "demo.sh: the practice game did not open" >&2; exit 1; }
game=$(xdotool search --onlyvisible --name '^Brisquel Practice$' | head -1)
xdotool windowmove --sync "$game" 0 0 >/dev/null 2>&1 || true
echo "demo: the practice game is on screen after $((SECONDS - start)) s"

(cd "$out/program" && exec wine ./brisquel.exe >"$out/brisquel.out" 2>/dev/null) &
brisquel_pid=$!
wait_for 60 brisquel_window || { echo "demo.sh: Brisquel did not open" >&2; exit 1; }
win=$(brisquel_window "")
screen_w=$(xdotool getdisplaygeometry | cut -d' ' -f1)
# Beside the game, so it covers none of it.
xdotool windowmove --sync "$win" $((screen_w - 240)) 40 >/dev/null 2>&1 || true
wait_for 10 xdotool search --onlyvisible --name '^Brisquel Practice$'
shot 00-start
# AutoPlay takes effect only once Brisquel has found the game; its button then shows Stop. The
# button's look, under the pointer, is compared before and after each press, and it is pressed
# again until the press is taken.
autoplay_centre() {
    local x y w h
    read -r x y w h <<<"$(client_geometry "$win")"
    button_centre autoplay "$x" "$y" "$h" "$(brisquel_scale "$w")"
}
autoplay_look() {
    local x y
    read -r x y <<<"$(autoplay_centre)"
    import -window root -crop "60x16+$((x - 30))+$((y - 8))" rgb:- 2>/dev/null | md5sum
}
look_steady() {
    local first
    first=$(autoplay_look)
    sleep 0.2
    [[ $(autoplay_look) == "$first" ]]
}
look_changed() { [[ $(autoplay_look) != "$before" ]]; }
read -r x y <<<"$(autoplay_centre)"
xdotool mousemove "$x" "$y"
taken=
for _ in $(seq 20); do
    wait_for 5 look_steady || true
    before=$(autoplay_look)
    xdotool click 1
    if wait_for 3 look_changed; then
        taken=1
        break
    fi
done
[[ -n $taken ]] || { echo "demo.sh: Brisquel never took the AutoPlay press" >&2; exit 1; }
echo "demo: AutoPlay pressed after $((SECONDS - start)) s; two games follow"

limit=$((SECONDS + ${DEMO_LIMIT:-600}))
seen=
times=()
last=$SECONDS
while (($(games_over) < 2)); do
    ((SECONDS < limit)) || { echo "demo: time is up before two games ended" >&2; break; }
    kill -0 "$brisquel_pid" 2>/dev/null || { echo "demo: Brisquel ended early" >&2; break; }
    if ((${#times[@]} < $(games_over))); then
        times+=($((SECONDS - last)))
        last=$SECONDS
    fi
    screen=$(grep -o '"event":"screen","tick":[0-9]*,"screen":"[a-z-]*"' "$out/practice.log" |
        tail -1 | sed 's/.*"screen":"//; s/"//')
    if [[ -n $screen && " $seen " != *" $screen "* ]]; then
        seen="$seen $screen"
        shot "$(printf '%02d' "$(wc -w <<<"$seen")")-$screen"
    fi
    sleep 0.3
done
(($(games_over) < 2)) || times+=($((SECONDS - last)))
shot final

echo
echo "== Brisquel demo under Wine"
python3 - "$out/practice.log" "${times[@]}" <<'PY'
import json, sys
games, counts = [], {"match": 0, "mismatch": 0, "miss": 0}
for line in open(sys.argv[1]):
    try:
        e = json.loads(line)
    except ValueError:
        continue
    kind = e.get("event")
    if kind in counts:
        counts[kind] += 1
    if kind == "game-over":
        games.append((e.get("score", 0), e.get("tokens", 0)))
times = sys.argv[2:]
print("games over: %d" % len(games))
for i, (score, tokens) in enumerate(games):
    took = " in %s s" % times[i] if i < len(times) else ""
    print("  game %d: score %d, tokens %d%s" % (i + 1, score, tokens, took))
print("pairs matched %d, mismatched pairs %d, clicks that missed every card %d"
      % (counts["match"], counts["mismatch"], counts["miss"]))
PY
echo "wall time: $((SECONDS - start)) s; screenshots and the game's events in demo-out/windows/"
(($(games_over) >= 2))
