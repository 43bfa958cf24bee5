#!/usr/bin/env bash
# The include order of the sources holds, and the check sees an include that breaks it: one
# running upwards, one between the two folders of a level, and one of a folder it does not know.
# Usage: include_order_test.sh SOURCE_ROOT
set -u
root=$1
check=$root/tools/include_order.sh
"$check" "$root" || exit 1

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/text" "$tree/src/files" "$tree/src/generate" "$tree/src/view" \
  "$tree/src/formats" "$tree/src/scan"
printf '#include <string>\n#include "text/texts.h"\n' > "$tree/src/files/fine.h"
printf '#include "text/texts.h"\n#include "files/fine.h"\n' > "$tree/src/view/fine.cpp"
"$check" "$tree" > /dev/null || { echo "a tree in order was refused"; exit 1; }
for bad in 'text/up.h:view/fine.h' 'files/beside.cpp:generate/random.h' 'view/odd.cpp:extra/x.h' \
  'formats/up.cpp:scan/maze_files.h' 'files/up.h:formats/png_file.h'; do
  file=${bad%%:*}
  include=${bad#*:}
  printf '// a comment\n#include "%s"\n' "$include" > "$tree/src/$file"
  if message=$("$check" "$tree" 2>&1); then
    echo "not refused: src/$file including $include"
    exit 1
  fi
  expected="src/$file:2: includes \"$include\""
  case $message in
    *"$expected"*) ;;
    *) echo "refused without naming the file, the line and the include: $message"; exit 1 ;;
  esac
  rm "$tree/src/$file"
done
# Two files of one folder that include each other's names, through a third.
printf '#include "formats/b.h"\n' > "$tree/src/formats/a.h"
printf '#include "formats/c.h"\n' > "$tree/src/formats/b.cpp"
printf '#include "formats/a.h"\n' > "$tree/src/formats/c.h"
message=$("$check" "$tree" 2>&1) && { echo "not refused: a circle of includes in a folder"; exit 1; }
case $message in
  *"include each other's names"*) ;;
  *) echo "a circle of includes refused without saying so: $message"; exit 1 ;;
esac
rm "$tree/src/formats/c.h"
"$check" "$tree" > /dev/null || { echo "includes that run one way were refused"; exit 1; }
echo "include order: checked; five wrong includes and a circle refused"
