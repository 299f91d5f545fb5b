#!/usr/bin/env bash
# The installed program as a user who is not root: builds the Debian package, unpacks it into a
# scratch root, and runs the installed practice game and brisquel on the X display in $DISPLAY
# with a fresh HOME and XDG_CONFIG_HOME. Brisquel must find and click the game, Options' OK must
# write the settings to $XDG_CONFIG_HOME/brisquel/Zentorra.ini and never beside the program,
# and the program must print only the statistics it has when it ends.
# Arguments: make-deb.sh build-folder brisquel-shot artefact-folder
set -uo pipefail
make_deb=$1 build=$2 shot=$3 out=$4
source "$(dirname "$0")/../lib/skip.sh"
need_display

rm -rf "$out"
mkdir -p "$out"
scratch=$(mktemp -d)
chmod 755 "$scratch"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    "$shot" "$out/failure.png"
    tail -5 "$out/practice.log" "$out/brisquel.out" "$out/brisquel.err" 2>/dev/null
    exit 1
}
source "$(dirname "$0")/../lib/wait_for.sh"
source "$(dirname "$0")/../lib/x11_windows.sh"

deb=$(bash "$make_deb" "$build" "$scratch/package") || fail "the package was not built"
dpkg-deb -x "$deb" "$scratch/root" || fail "the package did not unpack"
bin="$scratch/root/usr/bin"
# KWin grants its window casts and fake input to the program that the installed menu entry
# names by its full path and whose X-KDE-Wayland-Interfaces lists them.
entry="$scratch/root/usr/share/applications/brisquel.desktop"
grep -qx 'Exec=/usr/bin/brisquel' "$entry" || fail "the menu entry does not name /usr/bin/brisquel"
for interface in zkde_screencast_unstable_v1 org_kde_kwin_fake_input; do
    grep '^X-KDE-Wayland-Interfaces=' "$entry" | tr '=,' '\n\n' | grep -qx "$interface" ||
        fail "the menu entry does not grant $interface"
done

# The user: nobody when the test runs as root; otherwise the test's own user, with the
# program's folder made read-only as a system-wide install is.
home="$scratch/home"
mkdir -p "$home/config/brisquel" "$home/runtime"
user_env=(env -i "PATH=/usr/bin:/bin" "HOME=$home" "XDG_CONFIG_HOME=$home/config"
    "XDG_RUNTIME_DIR=$home/runtime" "DISPLAY=$DISPLAY" "LANG=C.UTF-8")
# A display that asks for a cookie gets the user a copy of it; the test's own Xvfb asks none.
if [ -n "${XAUTHORITY:-}" ] && [ -r "$XAUTHORITY" ]; then
    cp "$XAUTHORITY" "$home/Xauthority"
    user_env+=("XAUTHORITY=$home/Xauthority")
fi
if [ "$(id -u)" = 0 ]; then
    chown -R nobody:nogroup "$home"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
else
    chmod a-w "$bin"
    as_user=()
fi
chmod 700 "$home/runtime"
# Programs in the background start without a function around them, so that $! is the program.
run_as_user() { "${as_user[@]}" "${user_env[@]}" "$@"; }
run_as_user test -w "$bin" && fail "the program's folder is writable for the user"
ls -A "$bin" >"$scratch/bin-before"

# The news band reads from loopback only: a settings file in the user's folder names a closed
# port, the rest of the settings are the defaults.
ini="$home/config/brisquel/Zentorra.ini"
printf '[NEWS]\nTickerUrl:=http://127.0.0.1:9/tickertext/ticker.txt\n' >"$ini"
[ "$(id -u)" = 0 ] && chown nobody:nogroup "$ini"

log="$out/practice.log"
"${as_user[@]}" "${user_env[@]}" "$bin/brisquel-practice" --seed 3 --pairs 4 --flip-ms 300 >"$log" 2>"$out/practice.err" &
practice_pid=$!
pids+=($practice_pid)
# Windows are found by their process, so windows of other programs on the display do not count.
wait_for 20 xdotool search --onlyvisible --pid $practice_pid --name '^Brisquel Practice$' ||
    fail "the installed practice game did not open"
game=$(xdotool search --onlyvisible --pid $practice_pid --name '^Brisquel Practice$' | head -1)

"${as_user[@]}" "${user_env[@]}" "$bin/brisquel" >"$out/brisquel.out" 2>"$out/brisquel.err" &
brisquel_pid=$!
pids+=($brisquel_pid)
wait_for 20 brisquel_window $brisquel_pid || fail "the installed brisquel did not open"
win=$(brisquel_window $brisquel_pid)
width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
xdotool windowmove "$win" $((width - 232)) 40
xdotool windowactivate --sync "$game"

# Brisquel finds the game: AutoPlay makes it press the game's own buttons.
press_autoplay() {
    click_button "$win" autoplay
    sleep 0.3
    xdotool mousemove $((width - 20)) 1000
}
pressed_a_button() { grep -q '"event":"button"' "$log"; }
found=0
for _ in 1 2 3 4 5; do
    # A press before Brisquel has located the game does nothing: press again.
    press_autoplay
    if wait_for 8 pressed_a_button; then
        found=1
        break
    fi
done
[ $found = 1 ] || fail "brisquel did not find and play the installed practice game"
press_autoplay
echo "ok: the installed brisquel found and played the installed practice game as $(run_as_user id -un)"

# Options > Program options, then OK: the menu opens as a window of its own, whose first item
# is "Program options".
read -r X Y WIDTH HEIGHT <<<"$(client_geometry "$win")"
windows() { xdotool search --onlyvisible --pid $brisquel_pid --class '^Brisquel$' | sort; }
options_open() { xdotool search --onlyvisible --pid $brisquel_pid --name '^Program options$'; }
windows >"$scratch/windows-before"
menu_open() {
    windows >"$scratch/windows-now"
    [ -n "$(comm -13 "$scratch/windows-before" "$scratch/windows-now")" ]
}
xdotool mousemove $((X + 20)) $((Y + 10)) click 1
wait_for 5 menu_open || fail "the Options menu did not open"
menu=$(comm -13 "$scratch/windows-before" "$scratch/windows-now" | head -1)
read -r MX MY MW MH <<<"$(client_geometry "$menu")"
xdotool mousemove $((MX + 20)) $((MY + 10)) click 1
wait_for 10 options_open || fail "the Options dialog did not open"
dialog=$(options_open | head -1)
xdotool windowactivate --sync "$dialog" key Return
settings_written() { grep -q '^PlaySpeed:=' "$ini"; }
wait_for 10 settings_written || fail "OK did not write $ini: $(cat "$ini")"
ls -A "$bin" >"$scratch/bin-after"
cmp -s "$scratch/bin-before" "$scratch/bin-after" ||
    fail "a file appeared beside the program: $(comm -13 "$scratch/bin-before" "$scratch/bin-after")"
[ "$(stat -c %U "$ini")" = "$(run_as_user id -un)" ] || fail "the settings file belongs to someone else"
echo "ok: Options' OK wrote \$XDG_CONFIG_HOME/brisquel/Zentorra.ini and nothing beside the program"

# Escape ends the program; it prints the statistics it has, without empty items.
xdotool windowactivate --sync "$win" key Escape
wait_for 10 bash -c "! kill -0 $brisquel_pid" || fail "brisquel did not end on Escape"
wait "$brisquel_pid"
status=$?
[ $status = 0 ] || fail "brisquel ended with status $status"
[ "$(cat "$out/brisquel.out")" = "Games: 0" ] ||
    fail "brisquel printed '$(cat "$out/brisquel.out")' at exit, not 'Games: 0'"
echo "ok: brisquel ended with status 0 and printed 'Games: 0'"
