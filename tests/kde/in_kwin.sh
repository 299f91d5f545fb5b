#!/usr/bin/env bash
# in_kwin.sh OUT-FOLDER PROGRAM [ARGS...]: runs PROGRAM inside a headless kwin beside Chromium,
# a native Wayland client showing a loopback page of one colour that turns to another at each
# press of the mouse button, and a message window (zenity), in OUT-FOLDER (made when missing). Used for the KWin benchmarks,
# which wait for the browser's window themselves.
set -uo pipefail
out=$1 program=$(realpath "$2")
shift 2
for tool in kwin_wayland pipewire wireplumber chromium zenity; do
    command -v $tool >/dev/null || { echo "in_kwin: $tool is not installed" >&2; exit 1; }
done
source "$(dirname "$0")/kwin_session.sh"
trap stop_session EXIT
start_kwin || { echo "in_kwin: kwin did not start" >&2; exit 1; }

mkdir -p "$tmp/site"
cat >"$tmp/site/index.html" <<'HTML'
<!doctype html>
<html><head><title>Pressed 0</title><style>
html, body { margin: 0; height: 100%; background: #123456; }
</style></head><body><script>
let presses = 0;
document.addEventListener("mousedown", () => {
    ++presses;
    document.body.style.background = presses % 2 ? "#654321" : "#123456";
    document.title = "Pressed " + presses;
});
</script></body></html>
HTML
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$tmp/site" >/dev/null 2>&1 &
pids+=($!)
wait_for 30 python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" ||
    { echo "in_kwin: the page server did not start" >&2; exit 1; }
"${session[@]}" bash "$(dirname "$0")/../../tools/browser/open-browser.sh" chromium \
    "http://127.0.0.1:$port/" "$tmp/home/chromium" >"$tmp/chromium.err" 2>&1 &
pids+=($!)
"${session[@]}" GDK_BACKEND=wayland zenity --info --title Notes --text "Cards to buy" \
    >/dev/null 2>"$tmp/zenity.err" &
pids+=($!)
mkdir -p "$out"
(cd "$out" && as_user "$program" "$@")
