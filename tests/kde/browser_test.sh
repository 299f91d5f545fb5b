#!/usr/bin/env bash
# Firefox ESR as a native Wayland client inside a headless kwin, showing a loopback page, with
# the practice game's window laid over part of it; the KWin desktop must find the browser's
# window by its class among the others, read the page's pixels under the other window, raise
# it and reach it with its pointer and keyboard (kwin_desktop_tests).
# Arguments: kwin_desktop_tests brisquel-practice kwin_desk open-browser.sh artefact-folder
set -uo pipefail
probe=$1 practice=$2 desk=$3 opener=$4 out=$5
source "$(dirname "$0")/../lib/skip.sh"
need_tools kwin_wayland pipewire wireplumber firefox-esr

rm -rf "$out"
mkdir -p "$out"
source "$(dirname "$0")/kwin_session.sh"
cleanup() {
    cp "$tmp"/*.err "$out/" 2>/dev/null
    stop_session
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

start_kwin || fail "kwin did not start"

# The page: one colour; a press of the mouse button and Ctrl+0 each change its title, which
# KWin's window list shows.
mkdir -p "$tmp/site"
cat >"$tmp/site/index.html" <<'HTML'
<!doctype html>
<html><head><title>Wayland probe</title><style>
html, body { margin: 0; height: 100%; background: #123456; }
</style></head><body><script>
document.addEventListener("mousedown", () => { document.title = "pressed"; });
document.addEventListener("keydown", (e) => {
    if (e.ctrlKey && e.key === "0") document.title = "control zero";
});
</script></body></html>
HTML
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$tmp/site" >/dev/null 2>&1 &
pids+=($!)
wait_for 30 python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" ||
    fail "the page server did not start"

"${session[@]}" MOZ_ENABLE_WAYLAND=1 bash "$opener" firefox "http://127.0.0.1:$port/" \
    "$tmp/home/firefox" >"$tmp/firefox.err" 2>&1 &
pids+=($!)

# The user's eyes on KWin's window list: one kwin_desk, a command line each.
coproc DESK { "${session[@]}" "$desk" 2>>"$tmp/desk.err"; }
pids+=($DESK_PID)
desk() {
    echo "$*" >&"${DESK[1]}" || return 1
    local reply
    read -r reply <&"${DESK[0]}" || return 1
    said=${reply#ok}
    said=${said# }
    [ "${reply%% *}" = ok ]
}
# The user puts the browser at the top left, then opens the practice game's window and puts it
# over the page's middle.
placed() { # class x y [width height]
    place_window "$@" && desk find "$1" && [ "${said% * *}" = "$2 $3" ] &&
        { [ $# -lt 5 ] || [ "${said#* * }" = "$4 $5" ]; }
}
wait_for 60 desk find firefox-esr || fail "the browser's window did not show"
wait_for 10 placed firefox-esr 20 20 900 700 || fail "the browser's window was not placed"
"${session[@]}" QT_QPA_PLATFORM=wayland "$practice" --seed 1 --pairs 2 >/dev/null \
    2>"$tmp/practice.err" &
pids+=($!)
wait_for 30 desk find brisquel-practice || fail "the practice window did not show"
wait_for 10 placed brisquel-practice 400 400 || fail "the practice window was not placed"
active_is() { desk active && [ "$said" = "$1" ]; }
wait_for 10 active_is brisquel-practice || fail "the practice window is not in front"

as_user BRISQUEL_TEST_CLASS=firefox-esr BRISQUEL_TEST_COVER_CLASS=brisquel-practice "$probe" ||
    fail "the KWin desktop did not find, read or reach Firefox"
echo "ok: Firefox found by its class, its page read under another window, raised and reached"
