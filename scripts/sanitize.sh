#!/usr/bin/env bash
# Builds the programs and the tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs every test there. Any sanitizer report (memory error, leak, undefined
# behaviour) ends the process that made it, so its test fails and so does this script.
#
#   bash scripts/sanitize.sh [ctest arguments]     e.g.  bash scripts/sanitize.sh -R exchange
# KEMBRIX_ASAN_DIR overrides the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KEMBRIX_ASAN_DIR:-build-asan}
jobs=$(nproc)

configure=(cmake -S . -B "$build" -DKEMBRIX_SANITIZE=ON -DKEMBRIX_BUILD_BENCH=OFF)
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  configure+=(-G Ninja)
fi
"${configure[@]}"
cmake --build "$build" -j"$jobs"

source scripts/sanitizer-env.sh
cd "$build"
ctest --output-on-failure -j"$jobs" "$@"
