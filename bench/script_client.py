#!/usr/bin/env python3
"""The script client of the receive benchmark: the same request frames as KEMBRIX sent, on
the same kind of simulator, the way a pyserial script does it: open the port per request,
write the frame, read the answer up to its CR (400 ms), close, and keep 20 ms from the closing
to the next frame. Prints one line: requests, wall seconds, CPU seconds.

usage: script_client.py DEVICE FRAMES_FILE

A pseudo-terminal holds only 8 data bits without parity, so the script opens it so (8N1);
the baud rate is given as 9600 (a pseudo-terminal does not pace)."""

import sys
import time

import serial

PAUSE_S = 0.020
ANSWER_S = 0.400


def main():
    device, frames_file = sys.argv[1], sys.argv[2]
    with open(frames_file, 'rb') as f:
        frames = [line.rstrip(b'\n') for line in f if line.strip()]
    wall_start = time.monotonic()
    cpu_start = time.process_time()
    closed_at = 0.0
    for frame in frames:
        wait = closed_at + PAUSE_S - time.monotonic()
        while wait > 0:
            time.sleep(wait)
            wait = closed_at + PAUSE_S - time.monotonic()
        port = serial.Serial(device, 9600, bytesize=8, parity='N', stopbits=1, timeout=ANSWER_S)
        port.reset_input_buffer()
        port.write(frame)
        answer = port.read_until(b'\r')
        port.close()
        closed_at = time.monotonic()
        if not answer.endswith(b'\r'):
            print('no answer to', frame, file=sys.stderr)
            return 1
    print(len(frames), time.monotonic() - wall_start, time.process_time() - cpu_start)
    return 0


if __name__ == '__main__':
    sys.exit(main())
