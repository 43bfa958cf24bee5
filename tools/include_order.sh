#!/usr/bin/env bash
# Fails, naming the file and the include, when a source file under src/ includes a header of a
# folder above its own or beside it. The folders from the top down:
#   console -> view -> scan -> formats -> files, generate -> search, terminal -> text
# A folder may include its own headers and those of any folder below it; the two folders of one
# level know nothing of each other.
# Usage: include_order.sh [SOURCE_ROOT]
set -u
root=${1:-"$(dirname "$0")/.."}

level() {
  case $1 in
    console) echo 7 ;;
    view) echo 6 ;;
    scan) echo 5 ;;
    formats) echo 4 ;;
    files | generate) echo 3 ;;
    search | terminal) echo 2 ;;
    text) echo 1 ;;
    *) echo 0 ;;
  esac
}

status=0
checked=0
for file in "$root"/src/*/*.h "$root"/src/*/*.cpp; do
  [ -e "$file" ] || continue
  checked=$((checked + 1))
  folder=$(basename "$(dirname "$file")")
  own=$(level "$folder")
  if [ "$own" = 0 ]; then
    echo "${file#"$root"/}: the folder $folder has no place in the order" >&2
    status=1
    continue
  fi
  while IFS=: read -r line include; do
    target=${include%%/*}
    [ "$target" = "$folder" ] && continue
    below=$(level "$target")
    if [ "$include" = "$target" ] || [ "$below" = 0 ] || [ "$below" -ge "$own" ]; then
      echo "${file#"$root"/}:$line: includes \"$include\", which is not below $folder/" >&2
      status=1
    fi
  done < <(awk '/^[[:space:]]*#[[:space:]]*include[[:space:]]*"/ {
                  split($0, part, "\""); print FNR ":" part[2] }' "$file")
done
[ "$checked" -gt 0 ] || { echo "no source files under $root/src" >&2; exit 1; }
[ "$status" = 0 ] && echo "include order: $checked files, every include runs downwards"
exit "$status"
