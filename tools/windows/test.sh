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

# The prefix is made, and told to show its programs on one virtual desktop, before the X server
# is named: Wine's desktop then starts as that virtual desktop on the first window.
start=$(date +%s)
unset DISPLAY
wine_start "$work/prefix"
wine_virtual_desktop 1280x1024
ready=$(date +%s)
echo "Wine prefix ready in $((ready - start)) s"

wine_x_start "$work"

status=0
ctest --test-dir "$build" --output-on-failure "$@" || status=$?
echo "Tests under Wine took $(($(date +%s) - ready)) s"
exit $status
