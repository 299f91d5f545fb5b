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
