# Shared by the shell tests that drive a practice game: what the game's event log (one JSON
# line per event, in $log) tells about a whole game, and wait_for. Source it and set log.
source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

count() { grep -c "$1" "$log" 2>/dev/null || true; }
turns() { count '"event":"turn"'; }
game_over() { [ "$(count '"event":"game-over"')" -ge 1 ]; }
# The main board shown again after a game ended: the next game started.
second_game() {
    awk '/"event":"game-over"/ { over = 1 }
        over && /"event":"screen".*"screen":"main-board"/ { found = 1 } END { exit !found }' "$log"
}
# The first click that hit nothing of the game, if any; fails when there is none.
stray_click() { grep -m1 '"event":"miss"' "$log"; }
