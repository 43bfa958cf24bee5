/*
 * Lays out UTF-8 text for a PDF page, switching between font text and outline forms. Measuring and
 * drawing advance by the same rules, which centring depends on. Drawing records each non-ASCII
 * character it places, so the forms are to be collected after the last draw.
 */
#include "view/page_text.h"

#include "text/page_glyphs.h"

namespace {

// A character's form's name.
std::string form_name(char32_t code) { return "G" + std::to_string(static_cast<uint32_t>(code)); }

}  // namespace

double PageText::Width(std::string_view text, double size) {
  double width = 0;
  for (size_t at = 0; at < text.size();) {
    const char32_t code = next_code_point(text, at);
    if (code < 0x80) {
      // Helvetica widths are in thousandths of the size: 500 at 12 points adds 6.
      width += helvetica_width(std::string(1, static_cast<char>(code))) * size / 1000;
    } else if (const PageGlyph* glyph = find_page_glyph(code)) {
      width += glyph->advance * size / page_glyph_units();
    }
  }
  return width;
}

void PageText::Draw(std::string& content, std::string_view text, double x, double y,
                    double size) {
  PdfContent ops(content);
  std::string run;  // ASCII, set in Helvetica together
  const auto flush = [&] {
    if (run.empty()) return;
    ops << "BT /F1 " << size << "Tf " << x << y << "Td " << pdf_string(run) << " Tj ET\n";
    x += helvetica_width(run) * size / 1000;
    run.clear();
  };
  for (size_t at = 0; at < text.size();) {
    const char32_t code = next_code_point(text, at);
    if (code < 0x80) {
      run += static_cast<char>(code);
      continue;
    }
    // The pending ASCII goes out first, since it moves x to where this glyph starts.
    flush();
    const PageGlyph* glyph = find_page_glyph(code);
    // A character without an outline is skipped and takes no width, as in Width.
    if (glyph == nullptr) continue;
    used_.insert(code);
    const double scale = size / page_glyph_units();
    ops << "q " << scale << "0 0 " << scale << x << y << "cm /" << form_name(code) << " Do Q\n";
    x += glyph->advance * scale;
  }
  flush();
}

void PageText::DrawCentred(std::string& content, std::string_view text, double middle, double y,
                           double size, double room) {
  const double width = Width(text, size);
  // Width grows linearly with size: 200 wide in a room of 150 turns 12 points into 9.
  if (width > room) size *= room / width;
  Draw(content, text, middle - Width(text, size) / 2, y, size);
}

std::vector<PdfForm> PageText::Forms() const {
  std::vector<PdfForm> forms;
  for (const char32_t code : used_) {
    // Never null here: Draw inserts a code only after finding its glyph.
    const PageGlyph& glyph = *find_page_glyph(code);
    forms.push_back({form_name(code),
                     {static_cast<double>(glyph.box[0]), static_cast<double>(glyph.box[1]),
                      static_cast<double>(glyph.box[2]), static_cast<double>(glyph.box[3])},
                     std::string(glyph.outline)});
  }
  return forms;
}
