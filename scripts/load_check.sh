#!/usr/bin/env bash
# Runs the whole test suite several times, and the sanitizer build's suite once, while every
# core is kept busy, and counts the failures: a timing margin that only holds on an idle machine
# shows up here. Each run gets a temporary folder of its own (TMPDIR), listed afterwards: a
# test that leaves a file or folder behind fails the run.
#
#   scripts/load_check.sh [BUILD-DIR]      (default: build; the sanitizer build: build-asan)
#   CPUS=0,1 scripts/load_check.sh         the load and the tests held to two cores
#   RUNS=5 WORKERS=2 JOBS=2 LABELS='^(link|sim)$' SANITIZER=0 scripts/load_check.sh
#
# RUNS: runs of the suite (default 3); WORKERS: busy processes (default: one per core used);
# JOBS: tests run side by side (default 2); CPUS: a list for taskset that both the load and the
# tests are held to, so that a large machine behaves like a small one (default: all); LABELS:
# only the tests with these ctest labels (default: all); SANITIZER=0 leaves out the sanitizer
# run, KEMBRIX_ASAN_DIR names its build (scripts/sanitize.sh makes it). Uses stress-ng when
# installed, else one shell busy loop per worker.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2

build=${1:-build}
asan_build=${KEMBRIX_ASAN_DIR:-build-asan}
runs=${RUNS:-3}
jobs=${JOBS:-2}
labels=${LABELS:-}
sanitizer=${SANITIZER:-1}
pin=()
cores=$(nproc)
if [ -n "${CPUS:-}" ]; then
  command -v taskset >/dev/null || { echo "CPUS needs taskset (util-linux)"; exit 2; }
  pin=(taskset -c "$CPUS")
  cores=$("${pin[@]}" nproc)
fi
workers=${WORKERS:-$cores}

[ -f "$build/CTestTestfile.cmake" ] || { echo "no tests in $build: build first (scripts/setup.sh)"; exit 2; }
if [ "$sanitizer" = 1 ] && [ ! -f "$asan_build/CTestTestfile.cmake" ]; then
  echo "no tests in $asan_build: build it first (scripts/sanitize.sh), or SANITIZER=0"; exit 2
fi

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

label_args=()
[ -n "$labels" ] && label_args=(-L "$labels")
failed_runs=0
failed_tests=0
total_runs=0
log_dir=$(mktemp -d)

# one_run NAME BUILD-DIR: one ctest run of that build, in a temporary folder of its own.
one_run() {
  local name=$1 dir=$2 log=$log_dir/$1.log tmp left start status=0
  tmp=$(mktemp -d "${TMPDIR:-/tmp}/kembrix-load.XXXXXX")
  start=$(date +%s)
  (cd "$dir" && TMPDIR=$tmp QT_QPA_PLATFORM=offscreen "${pin[@]}" ctest "${label_args[@]}" -j"$jobs" --output-on-failure \
    >"$log" 2>&1) || status=$?
  local seconds=$(( $(date +%s) - start ))
  # What the tests left in their temporary folder; Qt's runtime folder is Qt's, not a test's.
  left=$(cd "$tmp" && find . -mindepth 1 -maxdepth 1 ! -name 'runtime-*' | sed 's|^\./||' | sort | tr '\n' ' ')
  rm -rf "$tmp"
  total_runs=$((total_runs + 1))
  local summary
  summary=$(grep -Eo '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [ "$status" -eq 0 ] && [ -z "$left" ]; then
    echo "$name: passed in ${seconds}s ($summary)"
    return 0
  fi
  failed_runs=$((failed_runs + 1))
  local n
  n=$(grep -Eo '[0-9]+ tests failed out of' "$log" | grep -Eo '^[0-9]+' | tail -n 1 || true)
  failed_tests=$((failed_tests + ${n:-0}))
  echo "$name: FAILED after ${seconds}s (${summary:-no ctest summary})"
  grep -E '^\s+[0-9]+ - ' "$log" | sed 's/^/    /'
  [ -z "$left" ] || echo "    left in the temporary folder: $left"
  echo "    log: $log"
  return 1
}

for run in $(seq "$runs"); do one_run "suite run $run of $runs" "$build" || true; done
[ "$sanitizer" = 1 ] && { source scripts/sanitizer-env.sh; one_run "sanitizer run" "$asan_build" || true; }

echo
echo "under $how, ctest -j$jobs${labels:+, labels $labels}: $((total_runs - failed_runs)) of $total_runs runs passed, $failed_tests test failures"
[ "$failed_runs" -eq 0 ] && rm -rf "$log_dir"  # the logs are kept only when a run failed
[ "$failed_runs" -eq 0 ]
