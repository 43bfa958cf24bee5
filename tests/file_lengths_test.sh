#!/usr/bin/env bash
# No source file is past 500 lines, and the check sees one that is: a file of 501 lines is
# refused by name, one of 500 taken, and the table of texts let through at any length.
# Usage: file_lengths_test.sh SOURCE_ROOT
set -u
root=$1
check=$root/tools/file_lengths.sh
"$check" "$root" || exit 1

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/view" "$tree/src/text" "$tree/tools"
lines() { seq "$1" | sed 's|^|// |'; }
lines 500 > "$tree/src/view/long.cpp"
lines 900 > "$tree/src/text/texts.cpp"
"$check" "$tree" > /dev/null || { echo "a file of 500 lines or the table of texts was refused"; exit 1; }
for file in src/view/long.cpp src/view/long.h tools/long.cpp; do
  lines 501 > "$tree/$file"
  if message=$("$check" "$tree" 2>&1); then
    echo "not refused: $file of 501 lines"
    exit 1
  fi
  case $message in
    *"$file: 501 lines"*) ;;
    *) echo "refused without naming the file and its length: $message"; exit 1 ;;
  esac
  lines 10 > "$tree/$file"
done
echo "file lengths: checked, and files of 501 lines refused"
