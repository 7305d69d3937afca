#!/usr/bin/env bash
# The whole Windows line, from scratch except the cross Qt's cache: cross Qt (built when the
# cache lacks it), KEMBRIX and its tests, the Wine test run, the package and the installer
# test, and the main window under Wine + Xvfb (scripts/windows/screenshot.sh).
#   KEMBRIX_WIN_KEEP_BUILD=1 keeps build-windows/ (an incremental build).
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
cd "$repo"
step() { printf '== %s\n' "$*"; }
timed() { local s; s=$(date +%s); "$@"; echo "   ($(( $(date +%s) - s )) s)"; }
step "cross Qt"; timed bash scripts/windows/build-qt.sh
[ -n "${KEMBRIX_WIN_KEEP_BUILD:-}" ] || rm -rf build-windows
step "KEMBRIX for Windows"; timed bash scripts/windows/build.sh
step "tests under Wine"; timed bash scripts/windows/test.sh
step "zip and installer"; timed bash scripts/windows/package.sh
step "installer under Wine"; timed bash scripts/windows/install_test.sh
step "main window under Wine"; timed bash scripts/windows/screenshot.sh build-windows/screenshot-wine.png
echo "Windows check passed"
