#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a while from a
# copy of its seed corpus in fuzz/corpus/<target>/ (the committed seeds stay as they are).
# Fails on a crash, a hang, running out of memory or any sanitizer report; the input that did
# it is kept in build-fuzz/fuzz-artifacts/<target>/. Prints per target how many inputs it tried.
#
#   bash scripts/fuzz.sh [target ...]      KEMBRIX_FUZZ_SECONDS (default 30), KEMBRIX_FUZZ_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KEMBRIX_FUZZ_DIR:-build-fuzz}
seconds=${KEMBRIX_FUZZ_SECONDS:-30}
all_targets=(fuzz_version_table fuzz_definitions fuzz_address_map fuzz_param_file fuzz_answer)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

configure=(cmake -S . -B "$build" -DKEMBRIX_BUILD_FUZZ=ON -DKEMBRIX_BUILD_TESTS=OFF -DKEMBRIX_BUILD_BENCH=OFF)
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  configure+=(-G Ninja)
fi
CC=clang CXX=clang++ "${configure[@]}"
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=()
summary=()
for t in "${targets[@]}"; do
  corpus="$work/$t"
  artifacts="$build/fuzz-artifacts/$t/"
  mkdir -p "$corpus" "$artifacts"
  cp -R "fuzz/corpus/$t/." "$corpus/"
  log="$build/fuzz-artifacts/$t.log"
  echo "== $t: ${seconds}s from $(ls "$corpus" | wc -l) seeds"
  rc=0
  "$build/bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$corpus" >"$log" 2>&1 || rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true)
  if [ "$rc" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|property violated' "$log"; then
    failed+=("$t")
    echo "FAILED $t (exit $rc); log: $log"
    grep -E 'ERROR:|runtime error:|property violated|SUMMARY:|Test unit written' "$log" | head -n 20 || true
  fi
  summary+=("$(printf '%-20s %12s inputs  %s' "$t" "${runs:-?}" "${done_line:-}")")
done

echo "== inputs tried per target (${seconds}s each)"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}"
  exit 1
fi
