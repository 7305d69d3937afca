#!/usr/bin/env bash
# Runs the whole test suite of the build in build/ (scripts/setup.sh makes it).
set -euo pipefail
cd "$(dirname "$0")/../build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@"
