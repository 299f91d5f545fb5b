# Shared by the scripts that run programs inside a headless sway; source it, then call
# start_sway. sway refuses to run as root, so as root the compositor and every client run as
# the unprivileged user nobody. Sets: tmp (a scratch folder the session's user can use, with
# program/ for copies of the programs), session (the prefix that runs a command as that user
# inside the session, with a clean environment), pids (processes to end, last first).
# stop_sway ends them and removes tmp.

tmp=$(mktemp -d /tmp/brisquel-sway.XXXXXX)
chmod 755 "$tmp"
mkdir -p "$tmp/run" "$tmp/home" "$tmp/program"
user_cmd=()
if [ "$(id -u)" = 0 ]; then
    chown nobody:nogroup "$tmp/run" "$tmp/home" "$tmp/program"
    user_cmd=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 700 "$tmp/run"
pids=()
# Background clients are started through the prefix directly, so that $! is the client.
session=("${user_cmd[@]}" env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run"
    WAYLAND_DISPLAY=wayland-1 XDG_SESSION_TYPE=wayland)
as_user() { "${session[@]}" "$@"; }

source "$(dirname "${BASH_SOURCE[0]}")/../lib/wait_for.sh"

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
    } >"$tmp/config"
    chmod 644 "$tmp/config"
    "${session[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$tmp/config" >"$tmp/sway.err" 2>&1 &
    pids+=($!)
    wait_for 20 sway_socket || return 1
    session+=("SWAYSOCK=$(ls "$tmp"/run/sway-ipc.*.sock | head -1)")
    wait_for 10 as_user swaymsg -t get_version
}

stop_sway() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
        wait "${pids[i]}" 2>/dev/null
    done
    pids=()
    rm -rf "$tmp"
}
