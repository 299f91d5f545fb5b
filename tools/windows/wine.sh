# Wine for the Windows build and its tests, sourced by build.sh and test.sh. One wineserver
# (`wineserver -p`) serves the whole run, so each program starts in tens of milliseconds, and
# Wine's own services are started detached beforehand: a service that Wine starts on demand
# would inherit the output pipe of ninja or ctest and keep it open forever.

# wine_start PREFIX: uses (and makes, when absent) the Wine prefix PREFIX for this shell.
wine_start() {
    export WINEPREFIX=$1
    # Wine would otherwise look for its .NET and browser add-ons and offer to download them.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEARCH=win64
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    wineserver_started=1
    setsid wine wineboot --init </dev/null >/dev/null 2>&1
    # A program that crashes ends with its status instead of waiting on Wine's crash dialog.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        </dev/null >/dev/null 2>&1
}

# wine_virtual_desktop WIDTHxHEIGHT: Wine's programs share one desktop window of that size
# instead of each being a window of the X server. Windows then come and go at once (a window
# of the X server waits for a window manager to answer) and the stacking is Wine's own.
wine_virtual_desktop() {
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f \
        </dev/null >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$1" /f \
        </dev/null >/dev/null 2>&1
}

# wine_stop: ends the wineserver of the prefix and every Wine program of it.
wine_stop() {
    if [[ -n ${wineserver_started:-} ]]; then
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
        wineserver_started=
    fi
}

# wine_x_start FOLDER [SIZE]: an X server of this shell's own for Wine's windows, on a free
# display (Xvfb names it in FOLDER/display once it takes clients); exports DISPLAY.
wine_x_start() {
    Xvfb -displayfd 3 -screen 0 "${2:-1280x1024}x24" -nolisten tcp 3>"$1/display" \
        2>"$1/xvfb.log" &
    wine_x_pid=$!
    for _ in $(seq 400); do
        [[ -s $1/display ]] && break
        kill -0 "$wine_x_pid" 2>/dev/null || break
        sleep 0.05
    done
    if [[ ! -s $1/display ]]; then
        echo "Xvfb did not start:" >&2
        cat "$1/xvfb.log" >&2
        return 1
    fi
    DISPLAY=":$(cat "$1/display")"
    export DISPLAY
}

# wine_x_stop: ends the X server of wine_x_start, if any.
wine_x_stop() {
    if [[ -n ${wine_x_pid:-} ]]; then
        kill "$wine_x_pid" 2>/dev/null || true
        wait "$wine_x_pid" 2>/dev/null || true
        wine_x_pid=
    fi
}
