#!/usr/bin/env bash
# Formats the C++ sources with the repository's .clang-format (tuned on Debian 12's clang-format
# 14; another version may break lines a little differently).
#
#   bash scripts/format.sh            rewrite every file that differs
#   bash scripts/format.sh --check    change nothing; list the files that differ and how many of
#                                     their lines would change, exit 1 if any
# CLANG_FORMAT names the program (default: clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${CLANG_FORMAT:-clang-format}
mode=apply
case "${1:-}" in
  "") ;;
  --check) mode=check ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
if ! command -v "$tool" >/dev/null; then
  echo "format: $tool is not installed (Debian: apt-get install clang-format)" >&2
  exit 2
fi

mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
                                     'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
if [ "$mode" = apply ]; then
  "$tool" -i --style=file "${files[@]}"
  echo "format: ${#files[@]} files formatted"
  exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
differing=0
lines=0
for f in "${files[@]}"; do
  "$tool" --style=file "$f" >"$scratch/formatted"
  cmp -s "$f" "$scratch/formatted" && continue
  # diff exits 1 because the files differ; count the original's lines that would change.
  diff "$f" "$scratch/formatted" >"$scratch/diff" || true
  changed=$(grep -c '^<' "$scratch/diff" || true)
  echo "$f: $changed lines"
  differing=$((differing + 1))
  lines=$((lines + changed))
done
echo "format: $differing of ${#files[@]} files differ ($lines lines)"
[ "$differing" -eq 0 ]
