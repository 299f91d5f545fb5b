# shellcheck shell=bash
# Source it: what the headless Wayland sessions of the tests, the benchmarks and the demo share
# (sway, GNOME's mutter, KDE Plasma's kwin). Each compositor's own file calls new_session, then
# starts its services with start_bus_and_pipewire where it needs them and its compositor.
# Sets: tmp (a scratch folder with run/, home/, config/ and program/ for copies of the programs),
# session (the prefix that runs a command inside the session with a clean environment), pids
# (processes to end, last first). stop_session ends them and removes tmp.

source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

# new_session NAME WAYLAND-SOCKET [--as-nobody] [VARIABLE=value...]: the scratch folder and the
# session's prefix. With --as-nobody, a session started as root runs as the unprivileged user
# nobody (sway refuses to run as root).
new_session() { # name socket [--as-nobody] [variable=value...]
    local name=$1 socket=$2 user_cmd=()
    shift 2
    tmp=$(mktemp -d "/tmp/brisquel-$name.XXXXXX")
    mkdir -p "$tmp/run" "$tmp/home" "$tmp/program" "$tmp/config"
    if [ "${1:-}" = --as-nobody ]; then
        shift
        chmod 755 "$tmp"
        if [ "$(id -u)" = 0 ]; then
            chown nobody:nogroup "$tmp/run" "$tmp/home" "$tmp/program" "$tmp/config"
            user_cmd=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
        fi
    fi
    chmod 700 "$tmp/run"
    pids=()
    # Background clients are started through the prefix directly, so that $! is the client.
    session=("${user_cmd[@]}" env -i PATH=/usr/bin:/bin HOME="$tmp/home"
        XDG_RUNTIME_DIR="$tmp/run" WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland "$@")
}

as_user() { "${session[@]}" "$@"; }

bus_has() { as_user busctl --user status "$1"; }

# The session's own D-Bus session bus, PipeWire and WirePlumber; adds the bus to the prefix.
start_bus_and_pipewire() {
    session+=(DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/run/bus")
    "${session[@]}" dbus-daemon --session --nofork --nopidfile --address="unix:path=$tmp/run/bus" \
        >"$tmp/dbus.err" 2>&1 &
    pids+=($!)
    wait_for 10 test -S "$tmp/run/bus" || return 1
    "${session[@]}" pipewire >"$tmp/pipewire.err" 2>&1 &
    pids+=($!)
    wait_for 10 test -S "$tmp/run/pipewire-0" || return 1
    "${session[@]}" wireplumber >"$tmp/wireplumber.err" 2>&1 &
    pids+=($!)
}

# The services that the bus started on demand (the portal's back ends and stores, KWin's
# helpers), by the process ids the bus knows for them.
bus_services() {
    [ -S "$tmp/run/bus" ] || return 0
    as_user busctl --user list --no-legend 2>/dev/null | awk '$1 ~ /^:/ && $2 ~ /^[0-9]+$/ { print $2 }' |
        sort -u | grep -vxF -f <(printf '%s\n' "${pids[@]}" $$)
}

# Ends the bus's services and the session's processes, last started first, waits for them and
# for the document portal's mount to go, and removes the scratch folder.
stop_session() {
    local services
    services=$(bus_services)
    for pid in $services; do kill "$pid" 2>/dev/null; done
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
        wait "${pids[i]}" 2>/dev/null
    done
    pids=()
    for pid in $services; do wait_for 5 bash -c "! kill -0 $pid"; done
    wait_for 5 bash -c "! mountpoint -q '$tmp/run/doc'"
    rm -rf "$tmp"
}
