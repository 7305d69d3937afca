#!/usr/bin/env bash
# The Windows step of CI: where the cross Qt is in the cache, cross-build KEMBRIX and run its
# tests under Wine; elsewhere one line that says so. CI never builds the cross Qt itself (it
# takes minutes on many cores, far more on a small machine).
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/windows/env.sh
. "$repo/scripts/windows/env.sh"
if [ ! -f "$KEMBRIX_QT_WIN/.complete" ]; then
  echo "Windows build skipped: no cross Qt in $KEMBRIX_QT_WIN (bash scripts/windows/build-qt.sh makes it)"
  exit 0
fi
# A Wine prefix of the run's own, removed afterwards: no other program's Wine server shares it
# (the picture script ends its server with `wineserver -k`, the probe and the picture rewrite
# COM1, another clone's CI runs its tests). Its server is not made persistent: the helper
# processes Wine starts with a program (services.exe and others) keep that program's standard
# output open as long as the server lives, and the build's test listing reads it to its end.
kembrix_wine_lock
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/kembrix-wine.XXXXXX")
export WINEPREFIX
trap 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
bash "$repo/scripts/windows/build.sh"
bash "$repo/scripts/windows/test.sh"
