#!/usr/bin/env bash
# Runs the tests of a Windows build (tools/windows/build.sh) through Wine, on an X server of its
# own, with a Wine prefix made for this run and removed afterwards.
#   tools/windows/test.sh BUILD_DIR [ctest arguments, e.g. -L windows]
# Installs nothing; ends only the X server and the wineserver it started.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
if [[ $# -lt 1 || ! -f $1/CTestTestfile.cmake ]]; then
    echo "usage: tools/windows/test.sh BUILD_DIR [ctest arguments]" >&2
    exit 2
fi
build=$(realpath "$1")
shift
for tool in wine wineserver Xvfb ctest; do
    command -v "$tool" >/dev/null || { echo "test.sh: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/brisquel-wine-test.XXXXXX")
# shellcheck source=tools/windows/wine.sh
source "$root/tools/windows/wine.sh"
cleanup() {
    wine_stop
    wine_x_stop
    rm -rf "$work"
}
trap cleanup EXIT

# The prefix is made and told to show its programs on one virtual desktop; Wine is then ended
# and started again on the X server. A desktop that Wine made before the X server was named
# would have no display to draw on, and every window of the tests would stay unseen.
start=$(date +%s)
unset DISPLAY
wine_start "$work/prefix"
wine_virtual_desktop 1280x1024
wine_stop
wine_x_start "$work"
wine_start "$work/prefix"
ready=$(date +%s)
echo "Wine prefix ready in $((ready - start)) s"

status=0
ctest --test-dir "$build" --output-on-failure "$@" || status=$?
echo "Tests under Wine took $(($(date +%s) - ready)) s"
exit $status
