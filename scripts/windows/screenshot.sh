#!/usr/bin/env bash
# Starts the Windows kembrix.exe under Wine on a virtual X server, on the demo, with COM1 on a
# kembrix-sim of the Linux build (build/bin), waits for the main window and takes its picture.
#   scripts/windows/screenshot.sh [OUT.png]   (default docs/screenshot-windows-wine.png)
# The program's settings are a file of the run's own; the Wine prefix is the scripts' own.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/windows/env.sh
. "$repo/scripts/windows/env.sh"
build=${KEMBRIX_WIN_BUILD:-$repo/build-windows}
out=${1:-$repo/docs/screenshot-windows-wine.png}
display=:${KEMBRIX_DISPLAY:-96}
sim=${KEMBRIX_SIM:-$repo/build/bin/kembrix-sim}
[ -x "$sim" ] || { echo "screenshot: $sim not built (the Linux build)" >&2; exit 1; }
kembrix_wine_prefix
work=$(mktemp -d)
cleanup() {
  [ -z "${app:-}" ] || kill "$app" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  [ -z "${simpid:-}" ] || kill "$simpid" 2>/dev/null || true
  [ -z "${xvfb:-}" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
kembrix_wine_com1 "$work/pty"
"$sim" --ini "$repo/examples/demo/VF.INI" --link "$work/pty" >/dev/null 2>&1 &
simpid=$!
printf '[Settings]\r\nMainLeft=0\r\nMainTop=0\r\nMainWidth=10800\r\nMainHeight=8100\r\n' > "$work/settings.ini"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=$display WINEPATH=$(kembrix_win_path) wine "$build/bin/kembrix.exe" --settings "Z:$work/settings.ini" \
  --ini "Z:$(echo "$repo" | tr / '\\')\\examples\\demo\\VF.INI" >/dev/null 2>&1 &
app=$!
# Wine may replace the first X window of that title by another (seen under load: the picture
# of the first id failed, the window had a new one): the window counts once the same id is
# found twice in a row, and the id is looked up again for the picture.
main_window() { DISPLAY=$display xwininfo -root -tree | awk '/"KEMBRIX"/ { id = $1 } END { print id }'; }
id= last=
for _ in $(seq 60); do
  sleep 1
  id=$(main_window)
  [ -z "$id" ] || [ "$id" != "$last" ] || break
  last=$id
done
[ -n "$id" ] && [ "$id" = "$last" ] || { echo "screenshot: no main window within 60 s" >&2; exit 1; }
sleep "${KEMBRIX_SCREENSHOT_WAIT:-3}"  # its first paint
DISPLAY=$display timeout 60 import -window "$(main_window)" "$out"
echo "screenshot: $out"
