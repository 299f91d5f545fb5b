# Shared by the scripts that run programs inside a headless GNOME session; source it, then call
# start_mutter. The session is private: its own runtime folder, its own D-Bus session bus,
# PipeWire with WirePlumber, mutter on one 1280 x 1024 virtual monitor (connector "Meta-0")
# without Xwayland, and the desktop portal with its GNOME backend. Sets: tmp (a scratch
# folder, with program/ for copies of the programs), session (the prefix that runs a command
# inside the session with a clean environment), pids (processes to end, last first).
# stop_mutter ends them and removes tmp.

tmp=$(mktemp -d /tmp/brisquel-gnome.XXXXXX)
mkdir -p "$tmp/run" "$tmp/home" "$tmp/program" "$tmp/config"
chmod 700 "$tmp/run"
pids=()
session=(env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run"
    XDG_CONFIG_HOME="$tmp/config" WAYLAND_DISPLAY=brisquel-wayland XDG_SESSION_TYPE=wayland
    XDG_CURRENT_DESKTOP=GNOME DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/run/bus"
    GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1)
as_user() { "${session[@]}" "$@"; }

source "$(dirname "${BASH_SOURCE[0]}")/../lib/wait_for.sh"

bus_has() { as_user busctl --user status "$1"; }

start_mutter() {
    "${session[@]}" dbus-daemon --session --nofork --nopidfile --address="unix:path=$tmp/run/bus" \
        >"$tmp/dbus.err" 2>&1 &
    pids+=($!)
    wait_for 10 test -S "$tmp/run/bus" || return 1
    "${session[@]}" pipewire >"$tmp/pipewire.err" 2>&1 &
    pids+=($!)
    wait_for 10 test -S "$tmp/run/pipewire-0" || return 1
    "${session[@]}" wireplumber >"$tmp/wireplumber.err" 2>&1 &
    pids+=($!)
    "${session[@]}" mutter --headless --wayland --no-x11 --wayland-display=brisquel-wayland \
        --virtual-monitor 1280x1024 >"$tmp/mutter.err" 2>&1 &
    pids+=($!)
    wait_for 20 bus_has org.gnome.Mutter.RemoteDesktop || return 1
    "${session[@]}" /usr/libexec/xdg-desktop-portal >"$tmp/portal.err" 2>&1 &
    pids+=($!)
    wait_for 20 bus_has org.freedesktop.portal.Desktop
}

# The services that the bus started on demand (the portal's back ends, its permission store and
# document store), by the process ids the bus knows for them.
bus_services() {
    as_user busctl --user list --no-legend 2>/dev/null | awk '$1 ~ /^:/ && $2 ~ /^[0-9]+$/ { print $2 }' |
        sort -u | grep -vxF -f <(printf '%s\n' "${pids[@]}" $$)
}

stop_mutter() {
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
