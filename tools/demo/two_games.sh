# shellcheck shell=bash
# Source it: how the demos on a headless Wayland desktop end. play_two_games waits, once
# AutoPlay is pressed, until two games are over (at most DEMO_LIMIT seconds, 900 by default) or
# Brisquel ends, takes a screenshot every 20 s through `desk shot`, then prints the summary and
# answers whether two games ended. It uses the caller's `desk`, `games_over`, `brisquel_pid`,
# `top` and `out`.
play_two_games() { # practice-log desktop-words
    local log=$1 started=$SECONDS shots=0
    while [ "$(games_over)" -lt 2 ]; do
        [ $((SECONDS - started)) -ge "${DEMO_LIMIT:-900}" ] && { echo "demo: time is up before two games ended" >&2; break; }
        kill -0 "$brisquel_pid" 2>/dev/null || { echo "demo: Brisquel ended early" >&2; break; }
        if [ $((SECONDS - started)) -ge $((shots * 20)) ]; then
            shots=$((shots + 1))
            desk shot "$out/screens/$(printf '%02d' $shots).bmp"
        fi
        sleep 1
    done
    desk shot "$out/screens/final.bmp"
    echo
    echo "== Brisquel demo summary ($2)"
    python3 "$top/tools/demo/summary.py" "$log"
    echo "wall time: $((SECONDS - started)) s of play; screens in demo-out/screens/"
    [ "$(games_over)" -ge 2 ]
}
