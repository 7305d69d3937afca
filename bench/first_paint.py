#!/usr/bin/env python3
"""Time from starting a program to the first paint of its main window, for kembrix against a
bare Qt window of the same size (kembrix-bench-bare-window), alternating, median of N runs.
Qt's painting log names the window drawn; the time is taken when that line arrives.

usage: DISPLAY=:N first_paint.py BUILD_DIR [RUNS]   (kembrix talks to a fresh kembrix-sim)
KEMBRIX_BIN=path measures another kembrix binary (e.g. an older build) against the same window."""

import os
import statistics
import subprocess
import sys
import tempfile
import time

ENV = dict(os.environ, QT_QPA_PLATFORM='xcb', QT_LOGGING_RULES='qt.widgets.painting=true',
           QT_MESSAGE_PATTERN='%{category} %{message}')


def first_paint(command, window):
    start = time.monotonic()
    process = subprocess.Popen(command, env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        for line in process.stderr:
            if b'Drawing' in line and window in line:
                return (time.monotonic() - start) * 1000.0
        return None
    finally:
        process.kill()
        process.wait()


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ini = os.path.join(root, 'examples', 'demo', 'VF.INI')
    with tempfile.TemporaryDirectory() as folder:
        sim = subprocess.Popen([os.path.join(build, 'bin', 'kembrix-sim'), '--ini', ini,
                                '--link', os.path.join(folder, 'tty')], stdout=subprocess.PIPE)
        device = sim.stdout.readline().decode().strip()
        kembrix = [os.environ.get('KEMBRIX_BIN', os.path.join(build, 'bin', 'kembrix')), '--settings', os.path.join(folder, 's.ini'),
                   '--ini', ini, '--device', device]
        bare = [os.path.join(build, 'bin', 'kembrix-bench-bare-window')]
        times = {'kembrix': [], 'bare': [], 'menu': []}
        for _ in range(runs):
            times['kembrix'].append(first_paint(kembrix, b'kembrix::FrmMain'))
            times['bare'].append(first_paint(bare, b'QMainWindow'))
            times['menu'].append(first_paint(bare + ['--menu-and-text'], b'QMainWindow'))
        sim.terminate()
        sim.wait()
    k = statistics.median(t for t in times['kembrix'] if t is not None)
    b = statistics.median(t for t in times['bare'] if t is not None)
    m = statistics.median(t for t in times['menu'] if t is not None)
    print(f'first paint, median of {runs}: kembrix {k:.1f} ms, bare Qt window {b:.1f} ms, ratio {k / b:.2f}; '
          f'with a menu bar and text {m:.1f} ms, ratio {k / m:.2f}')


if __name__ == '__main__':
    main()
