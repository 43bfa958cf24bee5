#include "text/page_glyphs.h"

#include <algorithm>

// In page_glyph_table.cpp, which make_glyphs made from the font: sorted by code.
extern const PageGlyph kPageGlyphs[];
extern const size_t kPageGlyphCount;
extern const int32_t kPageGlyphUnits;

int32_t page_glyph_units() { return kPageGlyphUnits; }

const PageGlyph* find_page_glyph(char32_t code) {
  const PageGlyph* end = kPageGlyphs + kPageGlyphCount;
  const PageGlyph* found = std::lower_bound(
      kPageGlyphs, end, code, [](const PageGlyph& glyph, char32_t c) { return glyph.code < c; });
  return found != end && found->code == code ? found : nullptr;
}
