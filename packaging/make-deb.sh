#!/usr/bin/env bash
# Builds Brisquel's Debian package from a built build folder: make-deb.sh BUILD OUT
# The package goes into OUT (made when missing); its path is printed on standard output.
# Every check of the package (lintian, the bench's check, the installed-run test) builds it here.
set -euo pipefail
[ $# = 2 ] || { echo "usage: make-deb.sh BUILD OUT" >&2; exit 2; }
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log" >&2
    exit 1
fi
ls "$out"/*.deb | head -1
