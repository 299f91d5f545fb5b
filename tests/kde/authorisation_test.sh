#!/usr/bin/env bash
# KWin with its permission checks on, as on a user's Plasma desktop: the program that the menu
# entry the package installs (brisquel.desktop) names by its full path is offered KWin's window
# casts and fake input; the same program at a path that no entry names is offered neither. The
# entry is the package's with Exec pointing at the scratch copy, since the test cannot install
# into /usr; kwin_desk --granted stands for the program.
# Arguments: kwin_desk brisquel.desktop artefact-folder
set -uo pipefail
desk=$1 entry=$2 out=$3
source "$(dirname "$0")/../lib/skip.sh"
need_tools kwin_wayland kbuildsycoca5 pipewire wireplumber

rm -rf "$out"
mkdir -p "$out"
kwin_checks=1
source "$(dirname "$0")/kwin_session.sh"
cleanup() {
    cp "$tmp"/*.err "$out/" 2>/dev/null
    stop_session
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

grep -q '^Exec=/' "$entry" || fail "the entry does not name the program by its full path"
mkdir -p "$tmp/data/applications" "$tmp/other"
sed "s|^Exec=.*|Exec=$tmp/program/brisquel|" "$entry" >"$tmp/data/applications/brisquel.desktop"
cp "$desk" "$tmp/program/brisquel"
cp "$desk" "$tmp/other/brisquel"
session+=(XDG_DATA_DIRS="$tmp/data:/usr/share" XDG_CACHE_HOME="$tmp/cache")
as_user kbuildsycoca5 --noincremental >"$tmp/sycoca.err" 2>&1 || fail "the menu entries were not read"

start_kwin || fail "kwin did not start"
said=$(as_user "$tmp/program/brisquel" --granted 2>>"$tmp/desk.err")
[ "$said" = "cast input" ] || fail "the program the entry names was offered only: '$said'"
echo "ok: the program that the installed entry names is offered window casts and fake input"
said=$(as_user "$tmp/other/brisquel" --granted 2>>"$tmp/desk.err")
[ -z "$said" ] || fail "a program no entry names was offered: '$said'"
echo "ok: the same program elsewhere is offered neither"
