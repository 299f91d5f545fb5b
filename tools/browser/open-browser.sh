#!/usr/bin/env bash
# Opens a page on loopback in Chromium or Firefox ESR with a fresh profile in a temporary folder,
# no first-run pages and no background networking, at a fixed place and size on $DISPLAY.
# Usage: open-browser.sh chromium|firefox URL PROFILE-FOLDER [bars]
# With "bars" a bar of the browser's own comes above the page while it is in use and pushes the
# page down: Firefox's data-reporting bar, which a fresh profile shows a minute after start, and
# Chromium's bar that an extension is debugging the browser, 45 seconds after start.
# It runs the browser in the foreground (exec), so the caller's PID is the browser's.
set -euo pipefail
browser=$1 url=$2 profile=$3 bars=${4:-}
case "$bars" in
"" | bars) ;;
*)
    echo "open-browser: the fourth argument is bars or nothing, not $bars" >&2
    exit 2
    ;;
esac
case "$url" in
http://127.0.0.1:*) ;;
*)
    echo "open-browser: only pages on 127.0.0.1 are opened" >&2
    exit 2
    ;;
esac
mkdir -p "$profile"
# The page's frame fits beside Brisquel's window on a 1280-pixel-wide screen.
width=1040 height=960

case "$browser" in
chromium)
    # No host name is looked up (the page is on an address): Chromium looks up its sign-in and
    # update servers even without background networking.
    flags=(--no-first-run --no-default-browser-check --disable-background-networking
        --disable-component-update --disable-sync --disable-quic --disable-default-apps
        --disable-translate --disable-features=Translate,MediaRouter
        --password-store=basic --use-mock-keychain --disable-session-crashed-bubble
        --noerrdialogs --window-position=0,0 "--window-size=$width,$height"
        "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"
        "--user-data-dir=$profile" --new-window)
    # With bars, the one extension loaded is the one next to this script that makes Chromium
    # show its debugging bar 45 seconds after start; otherwise there are no extensions.
    if [ "$bars" = bars ]; then
        flags+=("--load-extension=$(cd "$(dirname "$0")" && pwd)/debugging-bar")
    else
        flags+=(--disable-extensions)
    fi
    # --test-type hides the warning bar that Chromium shows for flags it does not support
    # (--host-resolver-rules above, and --no-sandbox, without which it runs not as root), which
    # would push the page down from the start for every user.
    flags+=(--test-type)
    [ "$(id -u)" = 0 ] && flags+=(--no-sandbox)
    exec chromium "${flags[@]}" "$url"
    ;;
firefox)
    # No host name is looked up (network.dns.disabled): a release build takes no remote settings
    # server from the prefs and would look up Mozilla's, as it does the telemetry and push ones.
    cat >"$profile/user.js" <<'JS'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.startup.firstrunSkipsHomepage", true);
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("startup.homepage_override_url", "");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.messaging-system.whatsNewPanel.enabled", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("toolkit.telemetry.enabled", false);
user_pref("toolkit.telemetry.unified", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.healthreport.uploadEnabled", false);
user_pref("app.update.enabled", false);
user_pref("app.update.auto", false);
user_pref("app.normandy.enabled", false);
user_pref("app.shield.optoutstudies.enabled", false);
user_pref("extensions.update.enabled", false);
user_pref("extensions.getAddons.cache.enabled", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("network.dns.disablePrefetch", true);
user_pref("network.dns.disabled", true);
user_pref("network.prefetch-next", false);
user_pref("browser.safebrowsing.malware.enabled", false);
user_pref("browser.safebrowsing.phishing.enabled", false);
user_pref("browser.safebrowsing.downloads.enabled", false);
user_pref("browser.safebrowsing.downloads.remote.enabled", false);
user_pref("browser.newtabpage.enabled", false);
user_pref("browser.newtabpage.activity-stream.feeds.topsites", false);
user_pref("browser.newtabpage.activity-stream.feeds.section.topstories", false);
user_pref("browser.region.network.url", "");
user_pref("browser.region.update.enabled", false);
user_pref("browser.search.update", false);
user_pref("browser.ping-centre.telemetry", false);
user_pref("services.settings.server", "http://127.0.0.1:9/");
user_pref("media.gmp-manager.url", "");
user_pref("media.gmp-gmpopenh264.enabled", false);
user_pref("browser.uitour.enabled", false);
user_pref("browser.discovery.enabled", false);
user_pref("browser.contentblocking.report.lockwise.enabled", false);
user_pref("identity.fxaccounts.enabled", false);
user_pref("privacy.sanitize.sanitizeOnShutdown", false);
user_pref("datareporting.policy.firstRunURL", "");
user_pref("browser.translations.enable", false);
user_pref("sidebar.revamp", false);
user_pref("browser.tabs.firefox-view", false);
JS
    # The data-reporting policy notifies the user while data submission is on and it has not
    # done so yet: on a profile's first run a minute after the window was restored (ten seconds
    # on later runs), with a bar above the page, as there is no first-run page to open in a tab
    # instead. These lines override the ones above (the last one for a pref counts). Nothing is
    # uploaded: the uploads stay off and the server is on loopback.
    [ "$bars" = bars ] && cat >>"$profile/user.js" <<'JS'
user_pref("toolkit.telemetry.reportingpolicy.firstRun", true);
user_pref("datareporting.policy.dataSubmissionEnabled", true);
user_pref("datareporting.usage.uploadEnabled", false);
user_pref("toolkit.telemetry.server", "http://127.0.0.1:9/");
JS
    exec firefox-esr --no-remote --new-instance --profile "$profile" \
        --width "$width" --height "$height" "$url"
    ;;
*)
    echo "open-browser: unknown browser $browser (chromium or firefox)" >&2
    exit 2
    ;;
esac
