#!/usr/bin/env bash
# The page glyph table kept in the repository is, byte for byte, what make_glyphs makes from the
# font now: a text that pages draw with a character the table lacks (or no longer holds), or
# another font, fails here with the command that makes the table again. Skipped (77) where
# FreeType or the font is missing, as make_glyphs is then not built.
#   page_glyph_table_test.sh MAKE_GLYPHS FONT TABLE BUILD_DIR
#   page_glyph_table_test.sh --skip REASON
set -u
if [ "$1" = --skip ]; then
  echo "$2: skipped"
  exit 77
fi
make_glyphs=$1
font=$2
table=$3
build=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$make_glyphs" "$font" "$work/table.cpp" || { echo "FAIL: make_glyphs failed"; exit 1; }
cmp -s "$table" "$work/table.cpp" && { echo "page_glyph_table: up to date"; exit 0; }

# The characters each table holds, to name what a text added or dropped.
codes() { grep -oE '^    \{0x[0-9a-f]+,' "$1" | tr -d ' {,' | sed 's/^0x/U+/' | tr a-f A-F | sort; }
codes "$table" > "$work/kept"
codes "$work/table.cpp" > "$work/made"
echo "FAIL: $table is not what make_glyphs makes from $font now."
lacking=$(comm -13 "$work/kept" "$work/made" | tr '\n' ' ')
dropped=$(comm -23 "$work/kept" "$work/made" | tr '\n' ' ')
[ -z "$lacking" ] || echo "Characters of the pages' texts that the table lacks: $lacking"
[ -z "$dropped" ] || echo "Characters that the table holds and no text draws: $dropped"
echo "Make it again and commit it:"
echo "    cmake --build $build --target page_glyph_table"
diff -u "$table" "$work/table.cpp" | head -20 | cut -c1-160
exit 1
