// A PDF 1.7 file of vector pages: each page a content stream of PDF's operators, compressed
// with zlib, with the standard Helvetica and a set of forms (drawings used again and again, as
// the characters of a font) at hand. The same document gives the same bytes everywhere.
#ifndef MAZE_FORMATS_PDF_FILE_H_
#define MAZE_FORMATS_PDF_FILE_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/spool.h"
#include "search/byte_sink.h"

// A drawing that a page draws with "/name Do", in its own units: `box` (left, bottom, right,
// top) bounds `content`.
struct PdfForm {
  std::string name;
  std::array<double, 4> box;
  std::string content;    // operators, or what pdf_deflate made of them
  bool deflated = false;  // `content` is compressed already
  uint64_t spooled = 0;   // else 0: the content, compressed, is the next this many bytes of
                          // the document's spool, and `content` is empty
};

struct PdfPage {
  double width;  // points, 1/72 inch
  double height;
  std::string content;  // operators; Helvetica is "/F1"
};

struct PdfDocument {
  std::vector<PdfPage> pages;
  std::vector<PdfForm> forms;  // each page may draw any of them
  std::string title;           // ASCII
  std::optional<int64_t> created;  // seconds since 1970 (UTC), else no date at all
  Spool* spool = nullptr;          // where the spooled forms lie, in their order
};

// `content` compressed as a PDF stream's /FlateDecode filter reads it.
std::string pdf_deflate(std::string_view content);

// The bytes of the PDF file of `document`.
std::string encode_pdf(const PdfDocument& document);

// The same bytes handed to `out` as they are made, in blocks, the spooled forms taken from the
// spool on the way, so that only one page's or form's bytes are held at a time. What `out`
// throws passes through; a spool that fails leaves its failure set and its forms short.
void write_pdf(const PdfDocument& document, ByteSink& out);

// `value` in PDF's syntax: at most three decimals, no exponent, no trailing zeros.
std::string pdf_number(double value);

// The same, appended to `out`.
void append_pdf_number(std::string& out, double value);

// `text` (ASCII) as a PDF string, in parentheses, with its parentheses and backslashes escaped.
std::string pdf_string(std::string_view text);

// The width of `text` (ASCII) in Helvetica, in thousandths of the font's size.
int32_t helvetica_width(std::string_view text);

// The seconds that SOURCE_DATE_EPOCH gives, when it is set to a whole number of them.
std::optional<int64_t> source_date_epoch();

// Numbers and operators appended to a content stream, each number followed by a space, without
// a string made for each: `PdfContent(page) << x << y << "m\n"`.
class PdfContent {
 public:
  explicit PdfContent(std::string& out) : out_(out) {}
  PdfContent& operator<<(double value) {
    append_pdf_number(out_, value);
    out_ += ' ';
    return *this;
  }
  PdfContent& operator<<(std::string_view op) {
    out_ += op;
    return *this;
  }
  PdfContent& operator<<(const char* op) { return *this << std::string_view(op); }

 private:
  std::string& out_;
};

// Whether `path` names a PDF file: it ends in ".pdf", in any case.
bool is_pdf_name(std::string_view path);

#endif  // MAZE_FORMATS_PDF_FILE_H_
