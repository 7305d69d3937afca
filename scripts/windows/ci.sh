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
bash "$repo/scripts/windows/build.sh"
bash "$repo/scripts/windows/test.sh"
