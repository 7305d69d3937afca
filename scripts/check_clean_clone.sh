#!/usr/bin/env bash
# Checks that the committed state builds and passes on its own: clones the repository into a
# temporary folder (so untracked and uncommitted files play no part) and runs the README's test
# command, bash .ci/run, there. Slow: a full set-up, build and test run.
#
#   bash scripts/check_clean_clone.sh [repository]     default: the repository holding this script
# KEEP_CLONE=1 keeps the clone afterwards (it is kept anyway when the run fails).
set -euo pipefail
repo=${1:-$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)}
clone=$(mktemp -d "${TMPDIR:-/tmp}/kembrix-clean.XXXXXX")
status=1
finish() {
  if [ "$status" -eq 0 ] && [ "${KEEP_CLONE:-0}" != 1 ]; then
    rm -rf "$clone"
  else
    echo "clone kept in $clone"
  fi
}
trap finish EXIT

git clone --quiet --no-hardlinks "$repo" "$clone/repo"
echo "cloned $(git -C "$clone/repo" rev-parse --short HEAD) of $repo into $clone/repo"
if [ -n "$(git -C "$repo" status --porcelain --untracked-files=normal 2>/dev/null)" ]; then
  echo "note: $repo has uncommitted or untracked changes; they are not part of this check"
fi
cd "$clone/repo"
start=$(date +%s)
bash .ci/run
status=$?
echo "clean clone passed: bash .ci/run in $(( $(date +%s) - start ))s"
