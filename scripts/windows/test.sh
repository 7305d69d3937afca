#!/usr/bin/env bash
# Runs the cross-built test executables of build-windows/ under Wine (offscreen platform), each
# once with GoogleTest's filter; the tests that cannot run there are left out by name in
# scripts/windows/wine-excluded.txt, each with its reason. Ends non-zero when a test fails.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/windows/env.sh
. "$repo/scripts/windows/env.sh"
build=${KEMBRIX_WIN_BUILD:-$repo/build-windows}
kembrix_wine_prefix
export WINEPATH=$(kembrix_win_path) QT_QPA_PLATFORM=offscreen
excluded=$(sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$repo/scripts/windows/wine-excluded.txt" | paste -sd: -)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
failed=()
start=$(date +%s)
for exe in "$build"/bin/test_*.exe; do
  name=$(basename "$exe" .exe)
  set +e
  # The tests make their temporary folders in Wine's %TEMP%, inside the prefix. The whole
  # output is kept (GoogleTest flushes it at each test's start), so that a run that stops
  # names the test it was in.
  timeout 600 wine "$exe" "--gtest_filter=-$excluded" > "$logs/$name.log" 2>&1
  status=$?
  set -e
  summary=$(grep -E '^\[  PASSED  \]|^\[==========\].*ran' "$logs/$name.log" | tr '\n' ' ' || true)
  # A run that ends without GoogleTest's summary failed, whatever its exit status.
  if [ "$status" -eq 0 ] && grep -q '^\[  PASSED  \]' "$logs/$name.log"; then
    echo "$name: ok  $summary"
  else
    echo "$name: FAILED (exit $status)  $summary"
    grep -E '^\[  FAILED  \]' "$logs/$name.log" | sort -u || true
    # A crash leaves no list: the last test it ran, Wine's report and the crash's backtrace
    # (which module, at which offset), since the log itself is not kept.
    grep -E '^\[ RUN|^wine: |^Unhandled' "$logs/$name.log" | tail -3 || true
    sed -n '/^Backtrace:/,/^Modules:/p' "$logs/$name.log" | head -40 || true
    failed+=("$name")
  fi
done
echo "Wine test run: $(( $(date +%s) - start )) s"
[ ${#failed[@]} -eq 0 ] || { echo "failed: ${failed[*]}"; exit 1; }
