// Every character beyond ASCII of the texts that pages draw has an outline in the table kept in
// the repository, and the lookup finds it: a text given a new character without the table made
// again fails here on every machine, FreeType or not (the page would leave the character out).
#include "text/page_glyphs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PageGlyphs, EveryCharacterOfThePagesTextsHasAnOutline) {
  for (const Text text : kPageTexts) {
    const std::string_view bytes = text_bytes(text, Charset::kUtf8);
    for (size_t at = 0; at < bytes.size();) {
      const char32_t code = next_code_point(bytes, at);
      if (code < 0x80) continue;
      const PageGlyph* glyph = find_page_glyph(code);
      ASSERT_NE(glyph, nullptr) << "U+" << std::hex << static_cast<uint32_t>(code) << " of \""
                                << bytes << "\": cmake --build build --target page_glyph_table";
      EXPECT_EQ(glyph->code, code);
      EXPECT_GT(glyph->advance, 0) << std::hex << static_cast<uint32_t>(code);
      EXPECT_FALSE(glyph->outline.empty()) << std::hex << static_cast<uint32_t>(code);
    }
  }
  EXPECT_GT(page_glyph_units(), 0);
}

}  // namespace
