# shellcheck shell=bash
# Source it: windows on the X display in $DISPLAY, found and pressed with xdotool and xwininfo
# as a user's mouse would.
# shellcheck source=tests/lib/brisquel_window.sh
source "$(dirname "${BASH_SOURCE[0]}")/brisquel_window.sh"

# The client area of a window on the screen: x y width height.
client_geometry() { # window
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

# Brisquel's main window, the first shown (of the given process, if any); fails while there is
# none.
brisquel_window() { # [pid]
    local found
    found=$(xdotool search --onlyvisible ${1:+--pid "$1"} --name "$brisquel_title" | head -1)
    [ -n "$found" ] && echo "$found"
}

# Clicks one of Brisquel's buttons (autoplay or show-hint) in its window, at the window's scale.
click_button() { # window button
    local x y w h
    read -r x y w h <<<"$(client_geometry "$1")"
    read -r x y <<<"$(button_centre "$2" "$x" "$y" "$h" "$(brisquel_scale "$w")")"
    xdotool mousemove "$x" "$y" click 1
}

# Holds the primary button down at (x, y) for the given seconds, as a user's hand would. The
# test's input and Brisquel's clicks both go through XTest, which keeps one state for the
# button: a click of auto-play under way at the moment of the press would end the hold with its
# release. So the press is made again during the first half second; once Brisquel has seen the
# button down it presses nothing more.
hold_primary_button() { # x y seconds
    xdotool mousemove "$1" "$2" mousedown 1
    for _ in 1 2 3 4 5; do
        sleep 0.1
        xdotool mousedown 1
    done
    sleep "$(awk -v s="$3" 'BEGIN { print (s > 0.5 ? s - 0.5 : 0) }')"
    xdotool mouseup 1
}
