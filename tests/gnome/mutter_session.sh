# Shared by the scripts that run programs inside a headless GNOME session; source it, then call
# start_mutter, and stop_session at the end (tests/lib/desktop_session.sh). The session is
# private: its own runtime folder, its own D-Bus session bus, PipeWire with WirePlumber, mutter on
# one 1280 x 1024 virtual monitor (connector "Meta-0") without Xwayland, and the desktop portal
# with its GNOME backend.

source "$(dirname "${BASH_SOURCE[0]}")/../lib/desktop_session.sh"
new_session gnome brisquel-wayland
session+=(XDG_CONFIG_HOME="$tmp/config" XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=memory
    NO_AT_BRIDGE=1)

start_mutter() {
    start_bus_and_pipewire || return 1
    "${session[@]}" mutter --headless --wayland --no-x11 --wayland-display=brisquel-wayland \
        --virtual-monitor 1280x1024 >"$tmp/mutter.err" 2>&1 &
    pids+=($!)
    wait_for 20 bus_has org.gnome.Mutter.RemoteDesktop || return 1
    "${session[@]}" /usr/libexec/xdg-desktop-portal >"$tmp/portal.err" 2>&1 &
    pids+=($!)
    wait_for 20 bus_has org.freedesktop.portal.Desktop
}
