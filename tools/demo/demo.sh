# The demo: Brisquel plays two whole practice games on a real X display. Sourced by ./brisquel,
# which gives it `top`, `start_x`, `stop_x` and `phase`.
# shellcheck shell=bash disable=SC2154

source "$top/tests/lib/wait_for.sh"
source "$top/tests/lib/settings_file.sh"
source "$top/tests/lib/x11_windows.sh"

games_over() { grep -c '"event":"game-over"' "$1" 2>/dev/null || true; }

demo_cleanup() {
    for pid in ${BRISQUEL_PID:-} ${BROWSER_PID:-} ${PRACTICE_PID:-} ${NEWS_PID:-}; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    BRISQUEL_PID=
    BROWSER_PID=
    PRACTICE_PID=
    NEWS_PID=
    [ "${OWN_X:-0}" = 1 ] && stop_x
    OWN_X=0
}

# The demo's options: `--window` plays in the practice game's own window, `--browser chromium`
# (the default) or `--browser firefox` in that browser. Sets DEMO_BROWSER (empty for the window).
parse_demo_options() {
    DEMO_BROWSER=chromium
    while [ $# -gt 0 ]; do
        case "$1" in
        --window) DEMO_BROWSER= ;;
        --browser)
            DEMO_BROWSER=${2:-}
            shift
            ;;
        *)
            echo "demo: unknown option $1 (--window, --browser chromium|firefox)" >&2
            return 1
            ;;
        esac
        shift
    done
    case "$DEMO_BROWSER" in
    chromium | firefox | '') ;;
    *)
        echo "demo: unknown browser $DEMO_BROWSER (chromium or firefox)" >&2
        return 1
        ;;
    esac
}

# The demo's browser, if any: the command, which is also its Debian package.
demo_browser_command() {
    case "$DEMO_BROWSER" in
    chromium) echo chromium ;;
    firefox) echo firefox-esr ;;
    esac
}

# The Debian packages of the demo's browser: Chromium's sandbox helper is only recommended, but
# Chromium needs it where the kernel does not let ordinary users make namespaces.
demo_browser_packages() {
    case "$DEMO_BROWSER" in
    chromium) echo chromium chromium-sandbox ;;
    firefox) echo firefox-esr ;;
    esac
}

# Installs what the demo runs (demo_run_packages and the browser's packages) in the background,
# so it downloads and unpacks while the programs build. Sets RUN_INSTALL_PID (empty when nothing
# is missing); the output goes to a log that wait_for_run_install shows if the installation fails.
start_run_install() {
    local browser_packages missing
    read -ra browser_packages <<<"$(demo_browser_packages)"
    read -ra missing <<<"$(missing_packages "${demo_run_packages[@]}" "${browser_packages[@]}")"
    RUN_INSTALL_PID=
    [ ${#missing[@]} -gt 0 ] || return 0
    RUN_INSTALL_LOG=$(mktemp)
    # A password asked for now, not in the background.
    as_root true
    install_missing "${missing[@]}" >"$RUN_INSTALL_LOG" 2>&1 &
    RUN_INSTALL_PID=$!
}

wait_for_run_install() {
    [ -n "$RUN_INSTALL_PID" ] || return 0
    local status=0
    wait "$RUN_INSTALL_PID" || status=$?
    if [ $status != 0 ]; then
        echo "demo: the packages the demo runs did not install:" >&2
        tail -20 "$RUN_INSTALL_LOG" >&2
    else
        grep -m1 '^Installing:' "$RUN_INSTALL_LOG" || true
    fi
    rm -f "$RUN_INSTALL_LOG"
    return $status
}

# The practice game for the demo: served to DEMO_BROWSER, or in its own window when that is
# empty or the browser is not installed. Sets PRACTICE_PID and BROWSER_PID; the game's events go
# to OUT/practice.log either way.
start_demo_game() { # out
    local out=$1 browser=$DEMO_BROWSER command
    command=$(demo_browser_command)
    if [ -n "$command" ] && ! command -v "$command" >/dev/null; then
        echo "demo: $command is not installed; playing in the practice window instead"
        browser=
    fi
    if [ -z "$browser" ]; then
        ./build-demo/practice/brisquel-practice --seed "${DEMO_SEED:-7}" >"$out/practice.log" 2>/dev/null &
        PRACTICE_PID=$!
        wait_for 20 xdotool search --onlyvisible --name '^Brisquel Practice$' || { echo "demo: the practice game did not open" >&2; return 1; }
        return 0
    fi
    ./build-demo/practice/brisquel-practice --seed "${DEMO_SEED:-7}" --serve 0 >"$out/practice.log" 2>/dev/null &
    PRACTICE_PID=$!
    wait_for 10 grep -q '"event":"serving"' "$out/practice.log" || { echo "demo: the game was not served" >&2; return 1; }
    local url
    url=$(grep -o 'http://127.0.0.1:[0-9]*/' "$out/practice.log" | head -1)
    echo "demo: the practice game is served at $url; opening it in $browser"
    tools/browser/open-browser.sh "$browser" "$url" "$out/browser-profile" >"$out/browser.log" 2>&1 &
    BROWSER_PID=$!
    # The page reports its zoom once it is open and connected.
    wait_for 60 grep -q '"event":"page-zoom"' "$out/practice.log" || { echo "demo: the page did not open in $browser" >&2; return 1; }
    # Firefox goes where the window manager puts it; the page belongs left of Brisquel's window.
    local page
    page=$(xdotool search --onlyvisible --class '^(Chromium|firefox-esr)$' | tail -1)
    [ -n "$page" ] && xdotool windowmove --sync "$page" 0 0
}

run_demo() {
    local out="$top/demo-out"
    phase "starting the display, the practice game and Brisquel"
    rm -rf "$out"
    mkdir -p "$out/program" "$out/news/tickertext" "$out/screens"
    OWN_X=0
    if [ -z "${DISPLAY:-}" ]; then
        start_x
        OWN_X=1
    fi
    trap demo_cleanup EXIT

    # The news ticker reads one item from a server on loopback.
    printf '1/1/2020 12:00 AM\n12/31/2099 11:59 PM\n0\nALL\nBrisquel is playing the practice game.\n' \
        >"$out/news/tickertext/ticker.txt"
    local port
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
    python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out/news" >/dev/null 2>&1 &
    NEWS_PID=$!

    # A copy of the program with its settings file beside it.
    cp build-demo/app/brisquel "$out/program/brisquel"
    write_settings "$out/program/Zentorra.ini" AlwaysHint=1 \
        "TickerUrl=http://127.0.0.1:$port/tickertext/ticker.txt"

    start_demo_game "$out" || return 1
    echo "demo: the practice game is on screen, $SECONDS s after the start"

    "$out/program/brisquel" >"$out/brisquel.out" 2>/dev/null &
    BRISQUEL_PID=$!
    wait_for 20 brisquel_window || { echo "demo: Brisquel did not open" >&2; return 1; }
    local win
    win=$(brisquel_window)
    # Beside the game, so it covers none of it.
    local screen_w
    screen_w=$(xdotool getdisplaygeometry | cut -d' ' -f1)
    xdotool windowmove "$win" $((screen_w - 232)) 40
    sleep 2

    # A real click on AutoPlay.
    click_button "$win" autoplay
    echo "demo: AutoPlay pressed; Brisquel plays two games (screens go to demo-out/screens)"
    phase "playing two games"
    local first_over=

    local seen="" limit=$((SECONDS + ${DEMO_LIMIT:-900}))
    while [ "$(games_over "$out/practice.log")" -lt 2 ]; do
        [ $SECONDS -ge $limit ] && { echo "demo: time is up before two games ended" >&2; break; }
        kill -0 "$BRISQUEL_PID" 2>/dev/null || { echo "demo: Brisquel ended early" >&2; break; }
        if [ -z "$first_over" ] && [ "$(games_over "$out/practice.log")" -ge 1 ]; then
            first_over=$SECONDS
            echo "demo: the first game is over, $SECONDS s after the start"
        fi
        local screen
        screen=$(grep -o '"event":"screen","tick":[0-9]*,"screen":"[a-z-]*"' "$out/practice.log" | tail -1 | sed 's/.*"screen":"//; s/"//')
        if [ -n "$screen" ] && [[ " $seen " != *" $screen "* ]]; then
            sleep 0.6
            ./build-demo/tools/shot/brisquel-shot "$out/screens/$(printf '%02d' $(($(wc -w <<<"$seen") + 1)))-$screen.png"
            seen="$seen $screen"
        fi
        sleep 0.3
    done
    sleep 3
    ./build-demo/tools/shot/brisquel-shot "$out/screens/final.png"
    # Escape ends Brisquel the way a user would; it prints its statistics as it goes.
    xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
    xdotool key Escape || true
    # On a busy machine it may take longer; then the clean-up at the end stops it.
    if wait_for 20 bash -c "! kill -0 $BRISQUEL_PID"; then
        BRISQUEL_PID=
    else
        echo "demo: Brisquel did not end on Escape; it is stopped after the summary" >&2
    fi
    phase

    echo
    echo "== Brisquel demo summary"
    python3 - "$out/practice.log" <<'PY'
import json, sys
games, turns, pairs = [], 0, 0
for line in open(sys.argv[1]):
    try:
        e = json.loads(line)
    except ValueError:
        continue
    if e.get("event") == "turn" and e.get("screen") == "main-board":
        turns += 1
    if e.get("event") == "match" and e.get("screen") == "main-board":
        pairs += 1
    if e.get("event") == "game-over":
        games.append((e.get("score", 0), e.get("tokens", 0)))
print("practice game: %d games finished" % len(games))
for i, (score, tokens) in enumerate(games, 1):
    print("  game %d: score %d, tokens %d" % (i, score, tokens))
if pairs:
    print("main boards: %d moves (two cards turned) for %d pairs, %.2f moves per pair"
          % (turns // 2, pairs, turns / 2 / pairs))
shown = sorted(e["latency-us"] for e in map(json.loads, (l for l in open(sys.argv[1]) if '"frame-shown"' in l)) if e.get("after") == "turn")
if shown:
    print("in the browser: a turned card was drawn in the page %.1f ms after it turned (median of %d)"
          % (shown[len(shown) // 2] / 1000, len(shown)))
PY
    echo "Brisquel's statistics: $(cat "$out/brisquel.out" 2>/dev/null)"
    echo "wall time: $SECONDS s from the start; screenshots in demo-out/screens/"
    demo_cleanup
    trap - EXIT
}
