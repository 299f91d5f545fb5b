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
# The page's zoom as the served page last reported it: its device pixel ratio in percent.
zoom() { grep '"event":"page-zoom"' "$log" | tail -1 | sed 's/.*"percent":\([0-9]*\).*/\1/'; }
zoom_is() { [ "$(zoom)" = "$1" ]; }
# Buttons pressed and cards turned: what shows that auto-play started.
actions() { count '"event":"button"\|"event":"turn"'; }
# Cards turned and letters found: what auto-play does on the two boards.
moves() { count '"event":"turn"\|"what":"letter"'; }

# Auto-play started by pressing AutoPlay (the sourcing script's press_autoplay) until the game
# answers: Brisquel starts it only once it has found the game, which it shows nowhere outside its
# window, and then presses the game's PLAY at once. Fails after three presses.
start_autoplay() {
    local before
    acted() { [ "$(actions)" != "$before" ]; }
    for _ in 1 2 3; do
        before=$(actions)
        press_autoplay
        wait_for 10 acted && return 0
    done
    return 1
}

# Auto-play stopped by pressing AutoPlay again: the move under way may still end, then nothing
# more is played for three seconds. Where the desktop has one pointer, Brisquel's too, a press
# just as Brisquel moves it to a card goes there, as a user's would, and Stop is pressed again.
# Fails when play goes on after three presses.
stop_autoplay() {
    quiet_for_3s() {
        local before
        before=$(moves)
        sleep 3
        [ "$(moves)" = "$before" ]
    }
    for _ in 1 2 3; do
        press_autoplay
        wait_for 8 quiet_for_3s && return 0
    done
    return 1
}
