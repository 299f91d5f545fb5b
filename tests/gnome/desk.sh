# The user at a headless GNOME session: source after mutter_session.sh with desk_tool set to
# gnome_desk. One gnome_desk serves a whole run, a command line each; what a command prints goes
# to $said. (Called in the sourcing shell only: a coprocess's descriptors do not reach
# subshells.)
source "$(dirname "${BASH_SOURCE[0]}")/../lib/brisquel_window.sh"

desk() {
    echo "$*" >&"${DESK[1]}" || return 1
    local reply
    read -r reply <&"${DESK[0]}" || return 1
    said=${reply#ok}
    said=${said# }
    [ "${reply%% *}" = ok ]
}

# Starts the user's own session of the compositor; one made before the portal's session stops
# taking effect once the portal's starts, so a fresh one follows the portal's dialog.
start_desk() {
    if [ -n "${DESK_PID:-}" ]; then
        local old=$DESK_PID
        eval "exec ${DESK[1]}>&-"
        wait "$old"
    fi
    coproc DESK { "${session[@]}" "$desk_tool" 2>>"$tmp/desk.err"; }
    pids+=($DESK_PID)
    desk move 1279 1023
}

# Away from every window, so the hover stays out of play.
pointer_away() { desk move 1279 1023; }

# Brisquel's window: what differs from the empty screen ($tmp/empty.bmp), the same in two
# pictures in a row (the dialog fades out) and no wider than a small window. Sets bx by bw bh.
brisquel_rect() {
    local first
    desk changed "$tmp/empty.bmp" && first=$said && desk changed "$tmp/empty.bmp" &&
        [ "$first" = "$said" ] && read -r bx by bw bh <<<"$said" && [ "$bw" -lt 600 ]
}

# Drags Brisquel's window by its display panel onto the screen's right edge; a drag the
# compositor missed (a new session may lose its first events) is repeated.
brisquel_to_right_edge() {
    wait_for 20 brisquel_rect || return 1
    at_right_edge() { brisquel_rect && [ "$bx" -ge $((1280 - bw - 8)) ]; }
    for _ in 1 2 3; do
        desk drag $((bx + bw / 2)) $((by + bh / 3)) $((1280 - bw + bw / 2)) $((by + bh / 3))
        wait_for 5 at_right_edge && break
    done
    at_right_edge
}

# The game's window: what differs from the screen with Brisquel's window alone
# ($tmp/brisquel.bmp). Sets gx gy gw gh.
game_rect() { desk changed "$tmp/brisquel.bmp" && read -r gx gy gw gh <<<"$said"; }
# A window that opens fades in and may grow to its size, and on a busy machine the screen may
# show a move late: the same box in two pictures a moment apart.
steady_game_rect() {
    local first
    game_rect && first=$said && sleep 0.3 && game_rect && [ "$first" = "$said" ]
}
# GNOME places a new window where it finds room; the user drags it, with the Super key held,
# until its left edge is at the given x (the screen's left edge by default) and it shows whole.
# Each drag starts from where the window shows now, once the last one showed.
drag_game_to() { # [x]
    wait_for 10 steady_game_rect || return 1
    local width=$gw target=${1:-0}
    there() { [ "$gx" -ge $((target - 2)) ] && [ "$gx" -le $((target + 2)) ] && [ "$gw" -ge $((width - 4)) ]; }
    for _ in 1 2 3; do
        there && return 0
        # A window partly beyond the screen's left edge shows narrower, from x 0.
        local left=$gx before="$gx $gw"
        [ "$gx" -le 0 ] && [ "$gw" -lt "$width" ] && left=$((gw - width))
        desk drag 500 500 $((500 + target - left)) 500
        moved() { steady_game_rect && [ "$gx $gw" != "$before" ]; }
        wait_for 15 moved
    done
    there
}

# Presses Brisquel's AutoPlay button (Brisquel's window at bx by bw bh).
press_autoplay() {
    local x y
    read -r x y <<<"$(button_centre autoplay "$bx" "$by" "$bh")"
    desk click "$x" "$y"
    pointer_away
}
