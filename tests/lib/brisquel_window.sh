# shellcheck shell=bash
# Source it: Brisquel's main window as a user finds and presses it on any desktop.

# Its caption, and the caption as a whole as an expression for window searches.
brisquel_caption='Brisquel 3.2 - Pogo version'
# shellcheck disable=SC2034 # used by the scripts that source this
brisquel_title="^$brisquel_caption\$"

# How many screen pixels the desktop draws per pixel of the window, from the width of its client
# area (below the title bar), which is 227 pixels unscaled.
brisquel_scale() { # width
    awk -v w="$1" 'BEGIN { print w / 227 }'
}

# The centre of one of its buttons on the screen: autoplay or show-hint, then the client area's
# x y and height, and the scale it is drawn at (1 when not given).
button_centre() { # button x y height [scale]
    local dx
    case "$1" in
    autoplay) dx=166 ;;
    show-hint) dx=61 ;;
    *)
        echo "button_centre: no button $1" >&2
        return 1
        ;;
    esac
    # Both buttons are 92 x 30 pixels, their centres 79 pixels above the client area's bottom.
    awk -v b="$dx" -v x="$2" -v y="$3" -v h="$4" -v k="${5:-1}" \
        'BEGIN { printf "%d %d\n", x + int(b * k + 0.5), y + h - int(79 * k + 0.5) }'
}
