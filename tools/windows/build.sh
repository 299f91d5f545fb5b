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

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
start=$(date +%s)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DBRISQUEL_WERROR=ON \
    "${launcher[@]}" >/dev/null
nice -n 10 cmake --build "$build" -j"$jobs"
echo "The Windows build is in $build ($(($(date +%s) - start)) s)"
