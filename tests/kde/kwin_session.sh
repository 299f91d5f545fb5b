# Shared by the scripts that run programs inside a headless KDE Plasma session; source it, then
# call start_kwin, and stop_session at the end (tests/lib/desktop_session.sh). The session is
# private: its own runtime folder, its own D-Bus session bus, PipeWire with WirePlumber, and
# kwin_wayland on one 1280 x 1024 virtual output without Xwayland.
#
# Debian's kwin_wayland carries a file capability (to raise its scheduling limits) that a
# container may not grant, and then it cannot start: a copy without the capability runs. It
# keeps the name kwin_wayland, by which it finds its Qt platform plugin.
#
# The compositor hides its window casts and fake input from programs whose installed .desktop
# file does not name them; the programs under test run from a scratch folder with none, so the
# test compositor skips those checks (KWIN_WAYLAND_NO_PERMISSION_CHECKS) unless kwin_checks=1
# is set before start_kwin.

source "$(dirname "${BASH_SOURCE[0]}")/../lib/desktop_session.sh"
new_session kde brisquel-wayland
mkdir -p "$tmp/kwin"
session+=(XDG_CONFIG_HOME="$tmp/config" XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true
    KDE_SESSION_VERSION=5 NO_AT_BRIDGE=1)

start_kwin() {
    start_bus_and_pipewire || return 1
    cp /usr/bin/kwin_wayland "$tmp/kwin/kwin_wayland"
    local unchecked=(KWIN_WAYLAND_NO_PERMISSION_CHECKS=1)
    [ "${kwin_checks:-0}" = 1 ] && unchecked=()
    "${session[@]}" QT_QPA_PLATFORM=wayland "${unchecked[@]}" "$tmp/kwin/kwin_wayland" --virtual \
        --width 1280 --height 1024 --no-lockscreen --no-global-shortcuts \
        --socket brisquel-wayland >"$tmp/kwin.err" 2>&1 &
    pids+=($!)
    wait_for 30 test -S "$tmp/run/brisquel-wayland" || return 1
    wait_for 30 bus_has org.kde.KWin
}

# Runs the JavaScript in KWin's scripting, as a user's KWin script runs; fails when KWin did not
# take it.
kwin_script() { # javascript
    local file name id
    file=$(mktemp "$tmp/script.XXXXXX")
    name=brisquel-test-${file##*.}
    printf '%s\n' "$1" >"$file"
    id=$(as_user busctl --user call org.kde.KWin /Scripting org.kde.kwin.Scripting loadScript ss \
        "$file" "$name" | awk '{ print $2 }')
    [ -n "$id" ] && [ "$id" -ge 0 ] || return 1
    as_user busctl --user call org.kde.KWin "/$id" org.kde.kwin.Script run >/dev/null
    local status=$?
    as_user busctl --user call org.kde.KWin /Scripting org.kde.kwin.Scripting unloadScript s \
        "$name" >/dev/null
    rm -f "$file"
    return $status
}

# Places the windows of the class at x y, with the size width x height when given, as a user
# drags and resizes them.
place_window() { # class x y [width height]
    local size=
    [ $# -ge 5 ] && size=", width: $4, height: $5"
    kwin_script "var l = workspace.clientList();
for (var i = 0; i < l.length; ++i) {
    var c = l[i], g = c.frameGeometry;
    if (String(c.resourceClass) === '$1')
        c.frameGeometry = {x: $2, y: $3, width: g.width, height: g.height$size};
}"
}
