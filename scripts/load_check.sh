#!/usr/bin/env bash
# Runs the tests that talk over pseudo-terminals (the simulator end to end, the serial port on a
# pty, kembrix-cli against the simulator) several times while every core is kept busy, and
# counts the failures. A timing margin that only holds on an idle machine shows up here.
#
#   scripts/load_check.sh [BUILD-DIR]      (default: build)
#   RUNS=5 WORKERS=2 JOBS=2 CPUS=0,1 scripts/load_check.sh
#
# WORKERS: busy processes (default: one per core); JOBS: tests run side by side (default 2);
# CPUS: a list for taskset that both the load and the tests are held to, so that a large machine
# behaves like a small one (default: all). Uses stress-ng when installed, else one shell busy
# loop per worker.
set -uo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
runs=${RUNS:-5}
workers=${WORKERS:-$(nproc)}
jobs=${JOBS:-2}
labels=${LABELS:-'^(exchange|sim|app|link)$'}
pin=()
if [ -n "${CPUS:-}" ]; then
  command -v taskset >/dev/null || { echo "CPUS needs taskset (util-linux)"; exit 2; }
  pin=(taskset -c "$CPUS")
fi

[ -f "$build/CTestTestfile.cmake" ] || { echo "no tests in $build: build first (scripts/setup.sh)"; exit 2; }

load_pids=()
stop_load() {
  for pid in "${load_pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
trap stop_load EXIT INT TERM

if command -v stress-ng >/dev/null; then
  "${pin[@]}" stress-ng --cpu "$workers" --timeout 0 --quiet &
  load_pids+=($!)
  how="stress-ng --cpu $workers"
else
  for _ in $(seq "$workers"); do
    "${pin[@]}" sh -c 'while :; do :; done' &
    load_pids+=($!)
  done
  how="$workers busy loops"
fi
[ ${#pin[@]} -gt 0 ] && how="$how on CPUs $CPUS (tests there too)"
sleep 1  # the load is running before the first test starts

failed_runs=0
failed_tests=0
log_dir=$(mktemp -d)
for run in $(seq "$runs"); do
  log="$log_dir/run-$run.log"
  if (cd "$build" && QT_QPA_PLATFORM=offscreen "${pin[@]}" ctest -L "$labels" -j"$jobs" --output-on-failure >"$log" 2>&1); then
    echo "run $run of $runs: passed ($(grep -Eo '[0-9]+ tests failed out of [0-9]+|100% tests passed.*' "$log" | head -1))"
  else
    failed_runs=$((failed_runs + 1))
    n=$(grep -Eo '[0-9]+ tests failed' "$log" | grep -Eo '^[0-9]+' | head -1)
    failed_tests=$((failed_tests + ${n:-1}))
    echo "run $run of $runs: FAILED"
    grep -E '^\s+[0-9]+ - ' "$log" | sed 's/^/    /'
    echo "    log: $log"
  fi
done

echo
echo "under $how, ctest -j$jobs, labels $labels: $((runs - failed_runs)) of $runs runs passed, $failed_tests test failures"
[ "$failed_runs" -eq 0 ] && rm -rf "$log_dir"  # the logs are kept only when a run failed
[ "$failed_runs" -eq 0 ]
