#!/usr/bin/env bash
# Installs build-windows/kembrix-<version>-setup.exe silently under Wine, runs the installed
# kembrix-cli.exe (--version, and versions on the demo found beside it), uninstalls silently and
# checks that neither the folder, the Start-menu entries nor the registry keys are left.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/windows/env.sh
. "$repo/scripts/windows/env.sh"
build=${KEMBRIX_WIN_BUILD:-$repo/build-windows}
version=$(sed -n 's/^project(KEMBRIX VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
kembrix_wine_prefix
dir=$WINEPREFIX/drive_c/Program\ Files/KEMBRIX
menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/KEMBRIX
fail() { echo "install test: $*" >&2; exit 1; }

wine "$build/kembrix-$version-setup.exe" /S 2>/dev/null
wineserver -w
[ -f "$dir/kembrix-cli.exe" ] || fail "kembrix-cli.exe not installed in $dir"
[ -f "$menu/KEMBRIX.lnk" ] || fail "no Start-menu entry"
association=$(wine reg query 'HKLM\Software\Classes\KEMBRIX.Parameterdatei\shell\open\command' /ve 2>/dev/null | tr -d '\r')
case $association in *kembrix.exe*) ;; *) fail "no .lpf association: $association" ;; esac
out=$(wine "C:\\Program Files\\KEMBRIX\\kembrix-cli.exe" --version 2>/dev/null | tr -d '\r')
[ "$out" = "kembrix-cli (KEMBRIX) Version $version" ] || fail "installed --version printed: $out"
versions=$(wine "C:\\Program Files\\KEMBRIX\\kembrix-cli.exe" versions 2>/dev/null | tr -d '\r')
[ -n "$versions" ] || fail "installed kembrix-cli found no demo beside it"
echo "installed: $out; demo versions: $(echo "$versions" | paste -sd' ' -)"
# The PDF is drawn on the offscreen platform shipped in platforms\ (no desktop needed).
wine_user=${USER:-$(id -un)}
pdf=$WINEPREFIX/drive_c/users/$wine_user/Temp/kembrix-install-test.pdf
rm -f "$pdf"
wine "C:\\Program Files\\KEMBRIX\\kembrix-cli.exe" --no-log print \
  "C:\\Program Files\\KEMBRIX\\examples\\demo\\HZR-Anlage-A2.lpf" \
  --pdf "C:\\users\\$wine_user\\Temp\\kembrix-install-test.pdf" >/dev/null 2>&1 || fail "print --pdf failed"
[ "$(head -c 4 "$pdf" 2>/dev/null)" = "%PDF" ] || fail "print --pdf wrote no PDF"
echo "installed print --pdf: $(stat -c %s "$pdf") bytes"
rm -f "$pdf"

wine "$dir/uninstall.exe" /S 2>/dev/null
wineserver -w
[ ! -e "$dir" ] || fail "left after uninstalling: $(ls "$dir")"
[ ! -e "$menu" ] || fail "Start-menu folder left"
if wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KEMBRIX' >/dev/null 2>&1; then
  fail "uninstall entry left"
fi
if wine reg query 'HKLM\Software\Classes\KEMBRIX.Parameterdatei' >/dev/null 2>&1; then
  fail "file association left"
fi
echo "uninstalled: nothing left"
