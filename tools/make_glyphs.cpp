// make_glyphs FONT OUT: writes to OUT the C++ table of the outlines, from the font file FONT, of
// every character beyond ASCII in the texts that pages draw (text/page_glyphs.h), in the font's
// own units, with curves as cubic Béziers as PDF draws them. Fails, naming what, when the font
// cannot be read or lacks a character. Its table is kept in the repository
// (src/text/page_glyph_table.cpp), so that no build needs FreeType or the font; the suite checks
// that the table kept is what this tool makes now.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "text/page_glyphs.h"

namespace {

// A coordinate of the font's units, with a tenth where a curve's control point has one.
std::string number(double value) {
  const long tenths = static_cast<long>(value * 10 + (value < 0 ? -0.5 : 0.5));
  std::string text = std::to_string(tenths / 10);
  if (tenths < 0 && tenths > -10) text = "-0";
  if (tenths % 10 != 0) text += "." + std::to_string(std::labs(tenths % 10));
  return text;
}

struct Pen {
  std::string path;
  double x = 0, y = 0;
  bool open = false;

  void Point(double px, double py) { path += number(px) + " " + number(py) + " "; }
};

int move_to(const FT_Vector* to, void* user) {
  Pen& pen = *static_cast<Pen*>(user);
  if (pen.open) pen.path += "h ";
  pen.Point(to->x, to->y);
  pen.path += "m ";
  pen.x = to->x, pen.y = to->y, pen.open = true;
  return 0;
}

int line_to(const FT_Vector* to, void* user) {
  Pen& pen = *static_cast<Pen*>(user);
  pen.Point(to->x, to->y);
  pen.path += "l ";
  pen.x = to->x, pen.y = to->y;
  return 0;
}

// A quadratic curve is the cubic whose control points lie two thirds of the way to its one.
int conic_to(const FT_Vector* control, const FT_Vector* to, void* user) {
  Pen& pen = *static_cast<Pen*>(user);
  pen.Point(pen.x + 2.0 / 3 * (control->x - pen.x), pen.y + 2.0 / 3 * (control->y - pen.y));
  pen.Point(to->x + 2.0 / 3 * (control->x - to->x), to->y + 2.0 / 3 * (control->y - to->y));
  pen.Point(to->x, to->y);
  pen.path += "c ";
  pen.x = to->x, pen.y = to->y;
  return 0;
}

int cubic_to(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* user) {
  Pen& pen = *static_cast<Pen*>(user);
  pen.Point(first->x, first->y);
  pen.Point(second->x, second->y);
  pen.Point(to->x, to->y);
  pen.path += "c ";
  pen.x = to->x, pen.y = to->y;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_glyphs FONT OUT\n");
    return 2;
  }
  std::set<char32_t> codes;
  for (const Text text : kPageTexts) {
    const std::string_view bytes = text_bytes(text, Charset::kUtf8);
    for (size_t at = 0; at < bytes.size();) {
      const char32_t code = next_code_point(bytes, at);
      if (code >= 0x80) codes.insert(code);
    }
  }
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0) {
    std::fprintf(stderr, "make_glyphs: cannot read the font %s\n", argv[1]);
    return 1;
  }
  std::ostringstream out;
  // The font by its file's name alone, so that the table is the same bytes wherever the font
  // lies; not formatted, since a reflowed table would no longer be what this tool makes.
  std::string font_name = argv[1];
  font_name.erase(0, font_name.find_last_of("/\\") + 1);
  out << "// Made by make_glyphs from " << face->family_name << " (" << font_name
      << "); not to be edited:\n// cmake --build build --target page_glyph_table makes it "
         "again.\n// The outlines are the font's, under its licence (docs/copyright).\n"
         "// clang-format off\n#include \"text/page_glyphs.h\"\n\n"
      << "extern const int32_t kPageGlyphUnits = " << face->units_per_EM << ";\n\n"
      << "extern const PageGlyph kPageGlyphs[] = {\n";
  const FT_Outline_Funcs funcs = {move_to, line_to, conic_to, cubic_to, 0, 0};
  for (const char32_t code : codes) {
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
      std::fprintf(stderr, "make_glyphs: the font %s has no outline for U+%04X\n", argv[1],
                   static_cast<unsigned>(code));
      return 1;
    }
    Pen pen;
    FT_Outline_Decompose(&face->glyph->outline, &funcs, &pen);
    if (pen.open) pen.path += "h ";
    FT_BBox box;
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    out << "    {0x" << std::hex << static_cast<unsigned>(code) << std::dec << ", "
        << face->glyph->metrics.horiAdvance << ", {" << box.xMin << ", " << box.yMin << ", "
        << box.xMax << ", " << box.yMax << "},\n     \"" << pen.path << "f\"},\n";
  }
  out << "};\n\nextern const size_t kPageGlyphCount = " << codes.size()
      << ";\n// clang-format on\n";
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  std::ofstream file(argv[2], std::ios::binary);
  file << out.str();
  file.close();
  if (!file) {
    std::fprintf(stderr, "make_glyphs: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
