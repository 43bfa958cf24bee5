#include "formats/pdf_file.h"

#include <zlib.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace {

// Helvetica's widths of the printable ASCII characters, from space to tilde, as the font's
// metrics give them (thousandths of the size).
constexpr int16_t kHelveticaWidths[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,   //  !"#$%&'()*+,-./
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,   // 0-9:;<=>?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @A-O
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,   // P-Z[\]^_
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,   // `a-o
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,        // p-z{|}~
};

// `value` in decimal with zeros before it to `digits` digits (no C library's formatting, whose
// rounding and sizes differ between platforms).
std::string padded(uint64_t value, size_t digits) {
  std::string text = std::to_string(value);
  return text.size() < digits ? std::string(digits - text.size(), '0') + text : text;
}

// zlib's fastest level: pages of walls repeat themselves so much that the slower levels take
// many times as long for a fifth fewer bytes.
constexpr int kLevel = 1;

}  // namespace

std::string pdf_deflate(std::string_view content) {
  uLongf size = compressBound(static_cast<uLong>(content.size()));
  std::string out(size, '\0');
  const int result = compress2(reinterpret_cast<Bytef*>(&out[0]), &size,
                               reinterpret_cast<const Bytef*>(content.data()),
                               static_cast<uLong>(content.size()), kLevel);
  // zlib's lack of memory is the program's.
  if (result == Z_MEM_ERROR) throw std::bad_alloc();
  if (result != Z_OK) throw std::runtime_error("zlib");
  out.resize(size);
  return out;
}

namespace {

// "D:YYYYMMDDHHmmSSZ" for `seconds` since 1970, UTC (the civil calendar from days, so that no
// C library's time zone or range takes part).
std::string pdf_date(int64_t seconds) {
  int64_t days = seconds / 86400, rest = seconds % 86400;
  if (rest < 0) rest += 86400, days -= 1;
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t day_of_era = days - era * 146097;
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t month_index = (5 * day_of_year + 2) / 153;
  const int64_t day = day_of_year - (153 * month_index + 2) / 5 + 1;
  const int64_t month = month_index < 10 ? month_index + 3 : month_index - 9;
  const int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return "D:" + padded(static_cast<uint64_t>(year), 4) + padded(static_cast<uint64_t>(month), 2) +
         padded(static_cast<uint64_t>(day), 2) + padded(static_cast<uint64_t>(rest / 3600), 2) +
         padded(static_cast<uint64_t>(rest / 60 % 60), 2) + padded(static_cast<uint64_t>(rest % 60), 2) +
         "Z";
}

// The objects of a file as they are written, with where each starts, handed on to a sink.
class PdfWriter {
 public:
  explicit PdfWriter(ByteSink& out) : out_(out) { Put("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n"); }

  // Writes object `number` (from 1, in order) with `body`.
  void Object(size_t number, std::string_view body) {
    Open(number);
    Put(body);
    Put("\nendobj\n");
  }

  // Writes object `number` as a stream of `content`, compressed here unless `compressed`.
  void Stream(size_t number, std::string dictionary, std::string_view content,
              bool compressed = false) {
    const std::string deflated = compressed ? std::string() : pdf_deflate(content);
    const std::string_view data = compressed ? content : std::string_view(deflated);
    OpenStream(number, std::move(dictionary), data.size());
    Put(data);
    Put("\nendstream\nendobj\n");
  }

  // The same for a stream whose `size` compressed bytes are the next ones of `spool`.
  void SpooledStream(size_t number, std::string dictionary, Spool& spool, uint64_t size) {
    OpenStream(number, std::move(dictionary), size);
    // Counted as promised even when the spool falls short: its failure ends the file anyway.
    spool.Take(size, out_);
    offset_ += size;
    Put("\nendstream\nendobj\n");
  }

  void Finish(size_t info) {
    const uint64_t xref = offset_;
    Put("xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n");
    std::string table;
    for (const uint64_t offset : offsets_) table += padded(offset, 10) + " 00000 n \n";
    Put(table);
    Put("trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root 1 0 R /Info " +
        std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
  }

 private:
  void Put(std::string_view bytes) {
    out_.Append(bytes.data(), bytes.size());
    offset_ += bytes.size();
  }

  void Open(size_t number) {
    offsets_.resize(number);
    offsets_[number - 1] = offset_;
    Put(std::to_string(number) + " 0 obj\n");
  }

  void OpenStream(size_t number, std::string dictionary, uint64_t size) {
    Open(number);
    Put("<<" + dictionary + " /Filter /FlateDecode /Length " + std::to_string(size) +
        " >>\nstream\n");
  }

  ByteSink& out_;
  uint64_t offset_ = 0;
  std::vector<uint64_t> offsets_;
};

// Gathers the bytes of a file in memory.
class StringSink final : public ByteSink {
 public:
  void Append(const char* bytes, size_t size) override { bytes_.append(bytes, size); }
  std::string bytes_;
};

}  // namespace

void append_pdf_number(std::string& out, double value) {
  // Whole numbers, most of a page's, without the general case's rounding.
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(value)).ptr;
    out.append(digits, end);
    return;
  }
  out += pdf_number(value);
}

std::string pdf_number(double value) {
  const bool negative = value < 0;
  const auto thousandths = static_cast<long long>((negative ? -value : value) * 1000 + 0.5);
  std::string text = (negative && thousandths != 0 ? "-" : "") + std::to_string(thousandths / 1000);
  if (thousandths % 1000 != 0) {
    std::string tail = "." + padded(static_cast<uint64_t>(thousandths % 1000), 3);
    while (tail.back() == '0') tail.pop_back();
    text += tail;
  }
  return text;
}

std::string pdf_string(std::string_view text) {
  std::string out = "(";
  for (const char c : text) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out + ")";
}

int32_t helvetica_width(std::string_view text) {
  int32_t width = 0;
  for (const char c : text) {
    width += c >= 32 && c < 127 ? kHelveticaWidths[c - 32] : kHelveticaWidths[0];
  }
  return width;
}

std::optional<int64_t> source_date_epoch() {
  const char* value = std::getenv("SOURCE_DATE_EPOCH");
  if (value == nullptr || *value == '\0') return std::nullopt;
  int64_t seconds = 0;
  for (const char* c = value; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9' || seconds > (INT64_MAX - 9) / 10) return std::nullopt;
    seconds = seconds * 10 + (*c - '0');
  }
  return seconds;
}

bool is_pdf_name(std::string_view path) {
  if (path.size() < 4) return false;
  std::string extension(path.substr(path.size() - 4));
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".pdf";
}

std::string encode_pdf(const PdfDocument& document) {
  StringSink bytes;
  write_pdf(document, bytes);
  return std::move(bytes.bytes_);
}

void write_pdf(const PdfDocument& document, ByteSink& out) {
  // 1 the catalogue, 2 the page tree, 3 Helvetica, 4 the resources every page shares, then the
  // forms, then each page and its content, then the document's information.
  PdfWriter pdf(out);
  const size_t first_form = 5;
  const size_t first_page = first_form + document.forms.size();
  const size_t info = first_page + 2 * document.pages.size();
  pdf.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  for (size_t i = 0; i < document.pages.size(); ++i) {
    kids += (i ? " " : "") + std::to_string(first_page + 2 * i) + " 0 R";
  }
  pdf.Object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                    std::to_string(document.pages.size()) + " >>");
  pdf.Object(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  std::string forms;
  for (size_t i = 0; i < document.forms.size(); ++i) {
    forms += " /" + document.forms[i].name + " " + std::to_string(first_form + i) + " 0 R";
  }
  pdf.Object(4, "<< /Font << /F1 3 0 R >> /XObject <<" + forms + " >> >>");
  for (size_t i = 0; i < document.forms.size(); ++i) {
    const PdfForm& form = document.forms[i];
    std::string box;
    for (const double edge : form.box) box += " " + pdf_number(edge);
    std::string dictionary = " /Type /XObject /Subtype /Form /BBox [" + box.substr(1) + "]";
    if (form.spooled != 0 && document.spool != nullptr) {
      pdf.SpooledStream(first_form + i, std::move(dictionary), *document.spool, form.spooled);
    } else {
      pdf.Stream(first_form + i, std::move(dictionary), form.content, form.deflated);
    }
  }
  for (size_t i = 0; i < document.pages.size(); ++i) {
    const PdfPage& page = document.pages[i];
    const size_t number = first_page + 2 * i;
    pdf.Object(number, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + pdf_number(page.width) +
                           " " + pdf_number(page.height) + "] /Resources 4 0 R /Contents " +
                           std::to_string(number + 1) + " 0 R >>");
    pdf.Stream(number + 1, "", page.content);
  }
  std::string information = "<< /Title " + pdf_string(document.title) + " /Producer (maze)";
  if (document.created) {
    information += " /CreationDate (" + pdf_date(*document.created) + ")";
  }
  pdf.Object(info, information + " >>");
  pdf.Finish(info);
}
