#!/usr/bin/env bash
# The main job: set up and build, start the controller simulator on the bundled demo
# configuration, and start KEMBRIX connected to it. The demo keeps its settings in build/demo/,
# so the user's own settings store is left alone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --demo

mkdir -p build/demo
ini=examples/demo/VF.INI
sim_out=build/demo/sim.out
: > "$sim_out"
build/bin/kembrix-sim --ini "$ini" --dump build/demo/controller-dump.txt >"$sim_out" 2>build/demo/sim.log &
sim=$!
trap 'kill $sim 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$sim_out" ] && break; sleep 0.05; done
device=$(head -n 1 "$sim_out")
echo "Simulated controller on $device"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  build/bin/kembrix --settings build/demo/settings.ini --ini "$ini" --device "$device"
else
  echo "No display found: receiving from the simulator with kembrix-cli instead."
  build/bin/kembrix-cli --ini "$ini" --device "$device" receive build/demo/received.lpf
  build/bin/kembrix-cli --ini "$ini" show build/demo/received.lpf
fi
