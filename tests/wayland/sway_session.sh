# Shared by the scripts that run programs inside a headless sway; source it, then call
# start_sway, and stop_session at the end (tests/lib/desktop_session.sh). sway refuses to run as
# root, so as root the compositor and every client run as the unprivileged user nobody.

source "$(dirname "${BASH_SOURCE[0]}")/../lib/desktop_session.sh"
new_session sway wayland-1 --as-nobody

sway_socket() { ls "$tmp"/run/sway-ipc.*.sock 2>/dev/null | head -1 | grep -q .; }

# The output's mode and scale, for start_sway: set sway_output before calling it (as
# "resolution 2560x2048 scale 2"); the layout stays 1280 x 1024 logical pixels when the mode is
# that times the scale.
sway_output=${sway_output:-"resolution 1280x1024"}

# Starts sway on one output of 1280 x 1024 logical pixels; extra lines for its configuration come
# on stdin. Adds SWAYSOCK to the session prefix.
start_sway() {
    {
        echo "output HEADLESS-1 $sway_output position 0 0"
        echo "default_border none"
        echo "default_floating_border none"
        echo "focus_follows_mouse no"
        cat
    } >"$tmp/config/sway"
    chmod 644 "$tmp/config/sway"
    "${session[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$tmp/config/sway" >"$tmp/sway.err" 2>&1 &
    pids+=($!)
    wait_for 20 sway_socket || return 1
    session+=("SWAYSOCK=$(ls "$tmp"/run/sway-ipc.*.sock | head -1)")
    wait_for 10 as_user swaymsg -t get_version
}
