#!/usr/bin/env bash
# Firefox ESR as a native Wayland client inside a headless sway, showing a loopback page; the
# wlroots desktop must find its window by app id, read the page's pixels, bring it to the
# front and reach it with the virtual pointer and keyboard (wlroots_desktop_tests).
# Arguments: wlroots_desktop_tests open-browser.sh artefact-folder
set -uo pipefail
probe=$1 opener=$2 out=$3
source "$(dirname "$0")/../lib/skip.sh"
need_tools sway firefox-esr

rm -rf "$out"
mkdir -p "$out"
source "$(dirname "$0")/sway_session.sh"
cleanup() {
    cp "$tmp"/*.err "$out/" 2>/dev/null
    stop_session
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

start_sway <<'CONFIG' || fail "sway did not start"
for_window [app_id=".*"] floating enable, resize set 900 700, move position 20 20
CONFIG

# The page: one colour; a press of the mouse button and Ctrl+0 each change its title, which
# sway's tree shows.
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

# Firefox from a fresh profile that asks nothing of the network. The session's user may not
# read the source tree: the opener runs from a copy.
cp "$opener" "$tmp/program/open-browser.sh"
chmod a+rx "$tmp/program/open-browser.sh"
"${session[@]}" MOZ_ENABLE_WAYLAND=1 bash "$tmp/program/open-browser.sh" firefox \
    "http://127.0.0.1:$port/" "$tmp/home/firefox" >"$tmp/firefox.err" 2>&1 &
pids+=($!)

cp "$probe" "$tmp/program/"
chmod -R a+rX "$tmp/program"
as_user BRISQUEL_TEST_APP_ID=firefox-esr "$tmp/program/$(basename "$probe")" ||
    fail "the wlroots desktop did not find, read or reach Firefox"
echo "ok: Firefox found by its app id, its page captured, reached by pointer and keyboard"
