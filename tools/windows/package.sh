#!/usr/bin/env bash
# Makes the Windows installer and the portable zip from a Windows build (tools/windows/build.sh):
#   tools/windows/package.sh BUILD_DIR [OUT_DIR]      (OUT_DIR defaults to BUILD_DIR/package)
# Gives OUT_DIR/brisquel-setup-MAJOR.MINOR.exe and OUT_DIR/brisquel-MAJOR.MINOR-windows.zip.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
[[ $# -ge 1 ]] || { echo "Usage: tools/windows/package.sh BUILD_DIR [OUT_DIR]" >&2; exit 2; }
build=$(realpath -m "$1")
out=$(realpath -m "${2:-$build/package}")

for tool in makensis zip; do
    command -v "$tool" >/dev/null || { echo "package.sh: $tool is not installed" >&2; exit 1; }
done
assistant=$build/app/win32/brisquel.exe
practice=$build/practice/brisquel-practice.exe
for program in "$assistant" "$practice"; do
    [[ -f $program ]] || { echo "package.sh: $program is missing" >&2; exit 1; }
done

full_version=$(sed -n 's/^project(Brisquel VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[[ $full_version =~ ^([0-9]+)\.([0-9]+) ]] ||
    { echo "package.sh: no project version in CMakeLists.txt" >&2; exit 1; }
version=${BASH_REMATCH[1]}.${BASH_REMATCH[2]}
# Windows' version numbers have three parts at least: a missing patch number counts as 0.
[[ $full_version =~ ^[0-9]+\.[0-9]+$ ]] && full_version=$full_version.0

# The files the installer and the zip carry, with Windows line ends on the texts.
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
cp "$assistant" "$practice" "$files/"
sed 's/$/\r/' "$root/docs/user-guide.md" >"$files/user-guide.txt"
sed 's/$/\r/' "$root/packaging/windows/license.txt" >"$files/license.txt"
touch -d "@$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)" "$files"/*

mkdir -p "$out"
setup=$out/brisquel-setup-$version.exe
archive=$out/brisquel-$version-windows.zip
makensis -V2 -DVERSION="$version" -DFULL_VERSION="$full_version" -DFILES="$files" \
    -DOUTFILE="$setup" "$root/packaging/windows/brisquel.nsi"
rm -f "$archive"
(cd "$files" && zip -q -X "$archive" brisquel.exe brisquel-practice.exe user-guide.txt license.txt)

echo "Installer: $setup"
echo "Zip:       $archive"
