#!/usr/bin/env bash
# Configures and builds the Windows edition (mingw-w64, static) into a folder, tests included.
#   tools/windows/build.sh [BUILD_DIR]      (default: build-windows beside the sources)
# The build runs one program it makes (the template pictures' cutter) through Wine, with a
# Wine prefix kept in the build folder. Installs nothing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(realpath -m "${1:-$root/build-windows}")
jobs=${BRISQUEL_JOBS:-2}

for tool in x86_64-w64-mingw32-g++-posix wine wineserver cmake ninja; do
    command -v "$tool" >/dev/null || { echo "build.sh: $tool is not installed" >&2; exit 1; }
done

# shellcheck source=tools/windows/wine.sh
source "$root/tools/windows/wine.sh"
trap wine_stop EXIT
wine_start "$build/wine-prefix"

# The options are the windows preset's (CMakePresets.json); ccache keeps compiled objects
# between builds and between checkouts of the same tree.
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
start=$(date +%s)
(cd "$root" && cmake --preset windows -B "$build" "${launcher[@]}" >/dev/null)
nice -n 10 cmake --build "$build" -j"$jobs"
echo "The Windows build is in $build ($(($(date +%s) - start)) s)"
