#!/usr/bin/env bash
# Fails, naming each file and its length, when a source file under src/ or tools/ is longer than
# 500 lines: a file that long holds more than one job, and is split by them. The table of the
# program's texts, every text in two encodings side by side, is one job however long it grows.
# Usage: file_lengths.sh [SOURCE_ROOT]
set -u
root=${1:-"$(dirname "$0")/.."}
limit=500
status=0
checked=0
longest=0
for file in "$root"/src/*/*.h "$root"/src/*/*.cpp "$root"/tools/*.cpp "$root"/tools/*.sh; do
  [ -e "$file" ] || continue
  [ "${file#"$root"/}" = src/text/texts.cpp ] && continue
  checked=$((checked + 1))
  lines=$(wc -l < "$file")
  [ "$lines" -gt "$longest" ] && longest=$lines
  if [ "$lines" -gt "$limit" ]; then
    echo "${file#"$root"/}: $lines lines, over $limit: split it by its jobs" >&2
    status=1
  fi
done
[ "$checked" -gt 0 ] || { echo "no source files under $root/src" >&2; exit 1; }
[ "$status" = 0 ] && echo "file lengths: $checked files, the longest $longest lines"
exit "$status"
