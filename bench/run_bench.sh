# The figures: every benchmark, the idle measurement, the simulations of the solvers and of the
# pause after a mismatch, and the Windows edition under Wine. Sourced by ./brisquel, which gives
# it `top`, `start_x`, `stop_x`, `check_package` and `build_windows`; run from the top of the tree
# after the bench preset's build. The table goes to bench/results.md, the raw outputs to
# bench/out/.
# shellcheck shell=bash disable=SC2154

# The benchmarks that need an X display, on the user's display or on an X server of their own,
# which ends with them on every path, a failure or an interruption included.
run_x11_bench() { # out [benchmark options...]
    local out=$1 status=0
    shift
    local own_x=0
    if [ -z "${DISPLAY:-}" ]; then
        start_x
        own_x=1
        trap stop_x EXIT INT TERM
    fi
    echo "== benchmarks (several minutes)"
    ./build/bench/brisquel-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_out="$out/benchmarks.json" --benchmark_out_format=json "$@" || status=1
    if [ $status = 0 ]; then
        echo "== idle monitoring of a located game (30 s)"
        bash bench/idle_monitoring.sh build/app/brisquel build/practice/brisquel-practice 30 |
            tee "$out/idle.txt" || status=1
    fi
    if [ $status = 0 ]; then
        echo "== the practice game in Chromium: card turned to frame drawn, server CPU at rest"
        bash bench/browser_latency.sh build/app/brisquel build/practice/brisquel-practice \
            tools/browser/open-browser.sh chromium 20 | tee "$out/browser.txt" || status=1
    fi
    if [ $own_x = 1 ]; then
        stop_x
        trap - EXIT INT TERM
    fi
    return $status
}

# The Windows edition's figures under Wine (Wine's, not those of Windows), on an X server of
# their own; skipped, with a line that says so, where mingw-w64 or Wine is missing.
run_wine_figures() { # out
    local out=$1 tool
    rm -f "$out/wine.txt"
    for tool in x86_64-w64-mingw32-g++-posix wine wineserver Xvfb xdotool; do
        if ! command -v "$tool" >/dev/null; then
            echo "== the Windows edition under Wine is not measured: $tool is not installed" \
                "(./brisquel deps windows installs what it needs)"
            return 0
        fi
    done
    echo "== the Windows edition under Wine: build (mingw-w64)"
    if ! build_windows; then
        echo "the Windows edition was not built; its figures under Wine were not measured"
        return 0
    fi
    echo "== the Windows edition under Wine: capture, a card turned to its reading, idle (30 s)," \
        "memory, AutoPlay"
    env -u DISPLAY bash tools/windows/figures.sh build-windows 30 20 | tee "$out/wine.txt" ||
        echo "the Windows edition was not measured under Wine"
}

run_bench() { # [benchmark options...]
    local out="$top/bench/out"
    mkdir -p "$out"
    run_x11_bench "$out" "$@" || { echo "bench: the benchmarks on X11 failed" >&2; return 1; }
    echo "== capture on the wlroots backend (headless sway)"
    rm -f "$out/wlroots.json"
    bash tests/wayland/in_sway.sh "$out" build/bench/brisquel-bench \
        --benchmark_filter=wlroots --benchmark_out=wlroots.json --benchmark_out_format=json ||
        echo "the wlroots capture was not measured"
    echo "== capture on the portal backend (headless GNOME session)"
    rm -f "$out/portal.json" "$out/turn_reading.txt"
    bash tests/gnome/in_mutter.sh "$out" build/bench/brisquel-bench \
        --benchmark_filter=portal --benchmark_out=portal.json --benchmark_out_format=json ||
        echo "the portal capture was not measured"
    echo "== a card turned to the reading that shows it, on the portal backend"
    bash bench/turn_reading.sh build/bench/turn_reading/brisquel-turn-reading \
        build/practice/brisquel-practice 20 | tee "$out/turn_reading.txt" ||
        echo "the turned cards were not measured"
    echo "== the KWin backend beside Chromium (headless kwin)"
    rm -f "$out/kwin.json"
    bash tests/kde/in_kwin.sh "$out" build/bench/brisquel-bench --benchmark_filter=kwin \
        --benchmark_out=kwin.json --benchmark_out_format=json ||
        echo "the KWin backend was not measured"
    echo "== both solvers over the same 200 seeded practice games"
    ./build/bench/moves/brisquel-solver-moves 200 | tee "$out/moves.txt"
    echo "== auto-play's pause after a mismatched pair, 50 seeded practice games"
    ./build/bench/mismatch_pause/brisquel-mismatch-pause 50 | tee "$out/mismatch_pause.txt"
    run_wine_figures "$out"
    echo "== the Debian package"
    check_package
    echo "== figures (bench/results.md)"
    python3 bench/make_results.py "$out/benchmarks.json" "$out/idle.txt" "$out/moves.txt" \
        bench/results.md
}
