#!/usr/bin/env bash
# The Windows installer as a user meets it, under Wine: packs a Windows build with
# tools/windows/package.sh, installs silently into a Wine prefix of its own on an X server of
# its own, checks the installed files, the Start-menu entries, the Add/Remove Programs entry and
# the installed program's answer to --version, then uninstalls silently and checks that the
# program is gone while the user's settings stay.
#   tests/windows/installer_test.sh BUILD_DIR
# Ends only the X server and the wineserver it started.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
[[ $# -eq 1 ]] || { echo "usage: tests/windows/installer_test.sh BUILD_DIR" >&2; exit 2; }
build=$(realpath "$1")
for tool in wine wineserver winepath Xvfb makensis zip; do
    command -v "$tool" >/dev/null || { echo "installer_test: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/brisquel-installer-test.XXXXXX")
# shellcheck source=tools/windows/wine.sh
source "$root/tools/windows/wine.sh"
cleanup() {
    wine_stop
    wine_x_stop
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# wait_until SECONDS COMMAND...: true as soon as COMMAND succeeds, false after SECONDS.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

full_version=$(sed -n 's/^project(Brisquel VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
version=$(cut -d. -f1,2 <<<"$full_version")
# The installer counts a missing patch number as 0, as Windows' version numbers need three parts.
[[ $full_version =~ ^[0-9]+\.[0-9]+$ ]] && full_version=$full_version.0

"$root/tools/windows/package.sh" "$build" "$work/out" >/dev/null
setup=$work/out/brisquel-setup-$version.exe
[[ -f $setup ]] || { echo "FAIL: package.sh made no $setup" >&2; exit 1; }
unzip -Z1 "$work/out/brisquel-$version-windows.zip" | sort >"$work/zip.list"
printf '%s\n' brisquel-practice.exe brisquel.exe license.txt user-guide.txt |
    diff -u - "$work/zip.list" || fail "the portable zip holds other files"

wine_x_start "$work" 1024x768
wine_start "$work/prefix"

wine "$setup" /S </dev/null >/dev/null 2>&1 || fail "the installer ended with status $?"
program_dir=$WINEPREFIX/drive_c/Program\ Files/Brisquel
start_menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Brisquel
installed=(brisquel.exe brisquel-practice.exe user-guide.txt license.txt uninstall.exe)
wait_until 30 test -f "$program_dir/uninstall.exe" || fail "no uninstaller in $program_dir"
for file in "${installed[@]}"; do
    [[ -f $program_dir/$file ]] || fail "$file is not installed"
done
cmp -s "$build/app/win32/brisquel.exe" "$program_dir/brisquel.exe" || fail "brisquel.exe differs from the build's"
for link in "Brisquel.lnk" "Brisquel practice game.lnk"; do
    [[ -f $start_menu/$link ]] || fail "no Start-menu entry $link"
done

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Brisquel'
wine reg query "$key" </dev/null 2>/dev/null | tr -d '\r' >"$work/uninstall-key.txt" || true
check_value() {
    grep -Eq "^ +$1 +REG_SZ +$2\$" "$work/uninstall-key.txt" ||
        fail "the uninstall entry's $1 is not '$2'"
}
check_value DisplayName "Brisquel $version"
check_value DisplayVersion "${full_version//./\\.}"
check_value Publisher "Brisquel developers"
check_value UninstallString '"C:\\Program Files\\Brisquel\\uninstall\.exe"'
check_value QuietUninstallString '"C:\\Program Files\\Brisquel\\uninstall\.exe" /S'

answer=$(wine 'C:\Program Files\Brisquel\brisquel.exe' --version </dev/null 2>/dev/null | tr -d '\r' || true)
[[ $answer == "brisquel $version" ]] || fail "brisquel.exe --version answered '$answer'"

appdata=$(wine cmd /c 'echo %APPDATA%' </dev/null 2>/dev/null | tr -d '\r')
settings_dir=$(winepath -u "$appdata\\Brisquel" 2>/dev/null)
mkdir -p "$settings_dir"
printf '[SPEED]\r\nPlaySpeed:=3\r\n' | tee "$work/settings.ini" >"$settings_dir/Zentorra.ini"

# The uninstaller copies itself to the temporary folder and returns at once unless it is told
# where the program lies with _?=, which must reach it unquoted: a batch file passes it so.
printf '@"C:\\Program Files\\Brisquel\\uninstall.exe" /S _?=C:\\Program Files\\Brisquel\r\n' \
    >"$work/uninstall.bat"
wine cmd /c "$(winepath -w "$work/uninstall.bat")" </dev/null >/dev/null 2>&1 ||
    fail "the uninstaller ended with status $?"
wait_until 30 test ! -e "$program_dir/brisquel.exe" || fail "brisquel.exe is still installed"
# Run in place (_?=), the uninstaller cannot remove itself.
for file in "${installed[@]}"; do
    [[ $file == uninstall.exe || ! -e $program_dir/$file ]] || fail "$file was left behind"
done
[[ ! -e $start_menu ]] || fail "the Start-menu folder was left behind"
if wine reg query "$key" </dev/null >/dev/null 2>&1; then
    fail "the uninstall entry was left behind"
fi
cmp -s "$work/settings.ini" "$settings_dir/Zentorra.ini" || fail "the user's settings were removed"

if ((failures > 0)); then
    echo "installer_test: $failures failure(s)" >&2
    exit 1
fi
echo "installer_test: installed, ran and uninstalled brisquel $version"
