#!/usr/bin/env bash
# Firefox ESR as a native Wayland client inside a headless sway, showing a loopback page; the
# wlroots desktop must find its window by app id, read the page's pixels, bring it to the
# front and reach it with the virtual pointer and keyboard (wlroots_desktop_tests).
# Arguments: wlroots_desktop_tests artefact-folder
set -uo pipefail
probe=$1 out=$2
command -v sway >/dev/null || { echo "SKIP: sway is not installed"; exit 0; }
command -v firefox-esr >/dev/null || { echo "SKIP: firefox-esr is not installed"; exit 0; }

rm -rf "$out"
mkdir -p "$out"
source "$(dirname "$0")/sway_session.sh"
cleanup() {
    cp "$tmp"/*.err "$out/" 2>/dev/null
    stop_sway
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

# A fresh profile that asks nothing of the network.
profile="$tmp/home/profile"
mkdir -p "$profile"
cat >"$profile/user.js" <<'PREFS'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("browser.startup.firstrunSkipsHomepage", true);
user_pref("trailhead.firstrun.didSeeAboutWelcome", true);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.healthreport.uploadEnabled", false);
user_pref("toolkit.telemetry.enabled", false);
user_pref("toolkit.telemetry.unified", false);
user_pref("app.update.auto", false);
user_pref("app.update.enabled", false);
user_pref("app.normandy.enabled", false);
user_pref("extensions.update.enabled", false);
user_pref("extensions.getAddons.cache.enabled", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("network.dns.disablePrefetch", true);
user_pref("network.prefetch-next", false);
user_pref("browser.safebrowsing.malware.enabled", false);
user_pref("browser.safebrowsing.phishing.enabled", false);
user_pref("browser.safebrowsing.downloads.enabled", false);
user_pref("browser.region.update.enabled", false);
user_pref("browser.newtabpage.enabled", false);
user_pref("browser.discovery.enabled", false);
user_pref("media.gmp-manager.updateEnabled", false);
user_pref("browser.tabs.warnOnClose", false);
PREFS
[ "$(id -u)" = 0 ] && chown -R nobody:nogroup "$tmp/home"
"${session[@]}" MOZ_ENABLE_WAYLAND=1 firefox-esr --no-remote --new-instance --profile "$profile" \
    "http://127.0.0.1:$port/" >"$tmp/firefox.err" 2>&1 &
pids+=($!)

cp "$probe" "$tmp/program/"
chmod -R a+rX "$tmp/program"
as_user BRISQUEL_TEST_APP_ID=firefox-esr "$tmp/program/$(basename "$probe")" ||
    fail "the wlroots desktop did not find, read or reach Firefox"
echo "ok: Firefox found by its app id, its page captured, reached by pointer and keyboard"
