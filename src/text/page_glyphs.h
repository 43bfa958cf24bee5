// The outlines of the characters that printed pages draw beyond ASCII, taken from a freely
// licensed font by tools/make_glyphs.cpp into a table kept with the sources
// (page_glyph_table.cpp), so that a page needs no font on the reader's machine, nor a build
// FreeType or the font.
#ifndef MAZE_TEXT_PAGE_GLYPHS_H_
#define MAZE_TEXT_PAGE_GLYPHS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/texts.h"

// The texts that pages draw, the searches' names that the answers give among them: every
// character of them that is not ASCII has an outline.
constexpr Text kPageTexts[] = {
    Text::kWorksheetName, Text::kWorksheetClass, Text::kWorksheetDate,
    Text::kWorksheetPuzzle, Text::kWorksheetAnswer, Text::kWorksheetNoPath,
    Text::kWorksheetAnswers, Text::kMeasure, Text::kMeasureNoPath,
    Text::kMeasureRooms, Text::kMeasureRoomsNoPath, Text::kWorksheetLooped,
    Text::kSearchNameDepthFirst, Text::kSearchNameBreadthFirst, Text::kSearchNameAStar,
    Text::kSearchNameGreedy, Text::kSearchNameLeftHand, Text::kSearchNameRightHand,
    Text::kSearchNameTremaux, Text::kSearchNameDeadEndFilling, Text::kWorksheetNoWayThrough,
    Text::kWorksheetPuzzleRooms, Text::kWorksheetScore, Text::kWorksheetStart,
    Text::kWorksheetTarget, Text::kWorksheetWayNote,
};

// A character's outline in the font's units, y upwards from the baseline: a path of PDF
// operators ("x y m", "x y l", "x1 y1 x2 y2 x3 y3 c", "h"), filled by the nonzero rule; its
// box, and how far the pen moves after it.
struct PageGlyph {
  char32_t code;
  int32_t advance;
  int32_t box[4];  // left, bottom, right, top
  std::string_view outline;
};

// The font's units to its em.
int32_t page_glyph_units();

// The outline of `code`, or null when pages have none for it.
const PageGlyph* find_page_glyph(char32_t code);

// The character of `text` (UTF-8) at `at`, as a code point, moving `at` past it; a byte that
// starts no character (or one cut short) as itself.
inline char32_t next_code_point(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  const size_t length = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
  if (length == 0 || at + length > text.size()) return lead;
  char32_t code = lead & (0x3f >> length);
  for (size_t i = 0; i < length; ++i) {
    code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3f);
  }
  return code;
}

#endif  // MAZE_TEXT_PAGE_GLYPHS_H_
