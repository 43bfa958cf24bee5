// Words on a PDF page: ASCII in the standard Helvetica, every other character drawn from its
// outline (text/page_glyphs.h) as a form, which the page's document then carries.
#ifndef MAZE_VIEW_PAGE_TEXT_H_
#define MAZE_VIEW_PAGE_TEXT_H_

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "formats/pdf_file.h"

class PageText {
 public:
  // The width of `text` (UTF-8) at `size` points, in points.
  static double Width(std::string_view text, double size);

  // Draws `text` into `content`, its baseline starting at (`x`, `y`), `size` points high.
  void Draw(std::string& content, std::string_view text, double x, double y, double size);

  // The same centred on `middle`, made smaller where it would be wider than `room`.
  void DrawCentred(std::string& content, std::string_view text, double middle, double y,
                   double size, double room);

  // The forms of the characters drawn so far, which the document must hold.
  std::vector<PdfForm> Forms() const;

 private:
  std::set<char32_t> used_;
};

#endif  // MAZE_VIEW_PAGE_TEXT_H_
