#!/usr/bin/env bash
# Fails, naming the file and the include, when a source file under src/ includes a header of a
# folder above its own or beside it. The folders from the top down:
#   console -> view -> scan -> formats -> files, generate -> search, terminal -> text
# A folder may include its own headers and those of any folder below it; the two folders of one
# level know nothing of each other. Within a folder the files run one way too: no two files
# (a header and its source counted as one) include each other's headers, directly or through
# others.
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

declare -A uses=()
for file in "$root"/src/*/*.h "$root"/src/*/*.cpp; do
  [ -e "$file" ] || continue
  folder=$(basename "$(dirname "$file")")
  name=$(basename "${file%.*}")
  while read -r include; do
    [ "${include%%/*}" = "$folder" ] || continue
    other=$(basename "${include%.h}")
    [ "$other" = "$name" ] || uses[$folder/$name]+=" $folder/$other"
  done < <(awk '/^[[:space:]]*#[[:space:]]*include[[:space:]]*"/ { split($0, part, "\""); print part[2] }' "$file")
done
declare -A state=()  # 1 while its includes are followed, 2 once they are
follow() {
  local module=$1 other
  state[$module]=1
  for other in ${uses[$module]:-}; do
    if [ "${state[$other]:-0}" = 1 ]; then
      echo "src/$module and src/$other include each other's names: ${2:-}$module -> $other" >&2
      status=1
    elif [ "${state[$other]:-0}" = 0 ]; then
      follow "$other" "${2:-}$module -> "
    fi
  done
  state[$module]=2
}
for module in "${!uses[@]}"; do
  [ "${state[$module]:-0}" = 0 ] && follow "$module" ""
done
[ "$status" = 0 ] && echo "include order: $checked files, every include runs downwards"
exit "$status"
