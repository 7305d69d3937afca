#!/usr/bin/env bash
# Runs the QSerialPort probe (scripts/windows/probe/) under Wine against a pseudo-terminal
# mapped to COM1, without any KEMBRIX code: what it shows is Wine's serial emulation.
#   scripts/windows/probe.sh [8N1|7O1] [blocking|events|win32|win32-noevent|win32-read]
# A small Python peer holds the pty's other side (raw, as kembrix-sim's), prints what arrives
# and returns it, and, 3 s after the start, writes one byte, so that a wait for received characters has
# something to see.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/windows/env.sh
. "$repo/scripts/windows/env.sh"
probe_build=${KEMBRIX_WIN_BUILD:-$repo/build-windows}/probe
cmake -S "$repo/scripts/windows/probe" -B "$probe_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" -DCMAKE_PREFIX_PATH="$KEMBRIX_QT_WIN" \
  -DCMAKE_FIND_ROOT_PATH="$KEMBRIX_QT_WIN" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >/dev/null
cmake --build "$probe_build" >/dev/null
kembrix_wine_prefix
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
kembrix_wine_com1 "$tmp/pty"
python3 - "$tmp/pty" > "$tmp/peer.log" <<'PY' &
import os, pty, select, sys, time, tty
master, slave = pty.openpty()
tty.setraw(slave)  # as kembrix-sim sets its line
os.symlink(os.ttyname(slave), sys.argv[1])
t0 = time.time()
sent = False
while time.time() - t0 < 8:
    if not sent and time.time() - t0 >= 3:
        os.write(master, b"X")
        print("peer %.1f s: wrote X" % (time.time() - t0), flush=True)
        sent = True
    if select.select([master], [], [], 0.1)[0]:
        data = os.read(master, 256)
        print("peer %.1f s: read %r, returns it" % (time.time() - t0, data), flush=True)
        os.write(master, data)
PY
peer=$!
for _ in $(seq 50); do [ -e "$tmp/pty" ] && break; sleep 0.1; done
set +e
WINEPATH=$(kembrix_win_path) timeout 10 wine "$probe_build/serial-probe.exe" COM1 "${1:-8N1}" "${2:-blocking}" 2>/dev/null
status=$?
set -e
wait "$peer"
cat "$tmp/peer.log"
[ "$status" -ne 124 ] || echo "probe: still blocked after 10 s (ended by timeout)"
exit "$status"
