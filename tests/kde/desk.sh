# shellcheck shell=bash
# The user at a headless KDE Plasma session: source after kwin_session.sh with desk_tool set to
# kwin_desk, then call start_desk once kwin runs. One kwin_desk serves a whole run (the user's
# mouse, keyboard and eyes on KWin's window list), a command line each; what a command prints
# goes to $said. (Called in the sourcing shell only: a coprocess's descriptors do not reach
# subshells.)

start_desk() {
    coproc DESK { "${session[@]}" "$desk_tool" 2>>"$tmp/desk.err"; }
    pids+=("$DESK_PID")
}

desk() {
    echo "$*" >&"${DESK[1]}" || return 1
    local reply
    read -r reply <&"${DESK[0]}" || return 1
    said=${reply#ok}
    said=${said# }
    [ "${reply%% *}" = ok ]
}

# The window of the class where the user put it (x y, and the size when given); sets wx wy ww wh.
placed() { # class x y [width height]
    place_window "$@" && desk find "$1" && read -r wx wy ww wh <<<"$said" &&
        [ "$wx $wy" = "$2 $3" ] && { [ $# -lt 5 ] || [ "$ww $wh" = "$4 $5" ]; }
}

# Away from every window, so the hover stays out of play.
pointer_away() { desk move 1279 1023; }
