# shellcheck shell=bash
# Source it: an X server of the caller's own, Xvfb with openbox, for the test run, the demo and
# the benchmarks. start_x starts them on a free display and sets DISPLAY, XVFB_PID and WM_PID;
# stop_x ends them. start_xvfb is the server alone, for tests that need one of their own.

# start_xvfb XVFB-OPTIONS...: Xvfb on a display number it picks itself among the free ones
# (-displayfd), so servers that start at the same moment never race for one; exports DISPLAY
# once the server takes clients and sets XVFB_PID.
start_xvfb() {
    local named n=
    named=$(mktemp)
    Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$named" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 400); do
        [ -s "$named" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    n=$(cat "$named")
    rm -f "$named"
    [ -n "$n" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$n"
}

start_x() {
    start_xvfb -screen 0 1280x1024x24 || return 1
    openbox >/dev/null 2>&1 &
    WM_PID=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
}

stop_x() {
    [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null || true
    WM_PID=
    XVFB_PID=
}
