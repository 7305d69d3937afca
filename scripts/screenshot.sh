#!/bin/sh
# Takes a picture of the main window on the demo configuration under a virtual X server.
# Usage: scripts/screenshot.sh [BUILD_DIR] [OUTPUT_PNG]
# The program runs with a settings file of its own, so the user's settings stay untouched.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$here/docs/screenshot-main.png}
program=$build/bin/kembrix
display=:${KEMBRIX_DISPLAY:-97}

[ -x "$program" ] || { echo "screenshot: $program not built" >&2; exit 1; }
work=$(mktemp -d)
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Window at 0,0 and 720 x 540 pixels (15 twips per pixel).
cat > "$work/settings.ini" <<INI
[Settings]
MainLeft=0
MainTop=0
MainWidth=10800
MainHeight=8100
INI

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb "$program" --settings "$work/settings.ini" \
    --ini "$here/examples/demo/VF.INI" --device /dev/null >/dev/null 2>&1 &
app=$!
sleep "${KEMBRIX_SCREENSHOT_WAIT:-3}"

id=$(DISPLAY=$display xwininfo -root -tree | awk '/"KEMBRIX"/ { print $1; exit }')
[ -n "$id" ] || { echo "screenshot: main window not found" >&2; exit 1; }

# Open the first group as a person would: click the root line, then Down and Right.
DISPLAY=$display python3 - <<'PY' || echo "screenshot: could not open a group (no XTest)" >&2
import ctypes, ctypes.util, time
x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XStringToKeysym.restype = ctypes.c_ulong
d = ctypes.c_void_p(x11.XOpenDisplay(None))
def flush():
    x11.XFlush(d); time.sleep(0.3)
xtst.XTestFakeMotionEvent(d, -1, 60, 86, 0)
xtst.XTestFakeButtonEvent(d, 1, True, 0)
xtst.XTestFakeButtonEvent(d, 1, False, 0)
flush()
for name in (b"Down", b"Right"):
    code = x11.XKeysymToKeycode(d, x11.XStringToKeysym(name))
    xtst.XTestFakeKeyEvent(d, code, True, 0)
    xtst.XTestFakeKeyEvent(d, code, False, 0)
    flush()
PY
sleep 1
mkdir -p "$(dirname "$out")"
DISPLAY=$display import -window "$id" "$out"
echo "screenshot: wrote $out"
