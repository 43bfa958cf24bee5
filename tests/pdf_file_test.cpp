// The PDF writer's numbers, strings and widths, and a file's structure as a reader finds it:
// each object where the cross-reference table says.
#include "formats/pdf_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <array>
#include <string>
#include <utility>

#include "files/spool.h"

namespace {

TEST(PdfFile, Numbers) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"},
      {-0.0001, "0"},
      {1.5, "1.5"},
      {-3.25, "-3.25"},
      {12.3456, "12.346"},
      {2.0004, "2"},
      {0.0005, "0.001"},
      {1e6, "1000000"},
      {-7, "-7"},
      {595.2756, "595.276"},
      {841.8898, "841.89"},
      {0.1 + 0.2, "0.3"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(pdf_number(value), text) << value;
    std::string appended;
    append_pdf_number(appended, value);
    EXPECT_EQ(appended, text) << value;
  }
}

TEST(PdfFile, StringsAndWidths) {
  EXPECT_EQ(pdf_string("maze (a\\b)"), "(maze \\(a\\\\b\\))");
  // Helvetica's own metrics: space 278, digits 556, "m" 833, "W" 944.
  EXPECT_EQ(helvetica_width(" "), 278);
  EXPECT_EQ(helvetica_width("0123456789"), 5560);
  EXPECT_EQ(helvetica_width("mW"), 833 + 944);
  EXPECT_TRUE(is_pdf_name("a/b.PDF"));
  EXPECT_FALSE(is_pdf_name("a.pdf.png"));
  EXPECT_FALSE(is_pdf_name("pdf"));
}

// Every object starts where the table says, and the table where startxref says.
TEST(PdfFile, CrossReferences) {
  PdfDocument document;
  document.pages.push_back({595.276, 841.89, "0 0 m 10 10 l S\n"});
  document.pages.push_back({612, 792, "BT /F1 9 Tf 10 10 Td (x) Tj ET\n"});
  document.forms.push_back({"G1", {0, 0, 10, 10}, "0 0 10 10 re f"});
  document.title = "t";
  document.created = 0;
  const std::string pdf = encode_pdf(document);
  EXPECT_EQ(pdf.rfind("%PDF-1.7\n", 0), 0u);
  EXPECT_NE(pdf.find("/CreationDate (D:19700101000000Z)"), std::string::npos);
  const size_t startxref = pdf.rfind("startxref\n");
  ASSERT_NE(startxref, std::string::npos);
  const size_t table = std::stoul(pdf.substr(startxref + 10));
  ASSERT_EQ(pdf.compare(table, 5, "xref\n"), 0);
  size_t line = pdf.find('\n', pdf.find('\n', table + 5) + 1) + 1;  // past "0 N" and object 0
  for (int object = 1; pdf.compare(line, 7, "trailer") != 0; ++object, line += 20) {
    const size_t offset = std::stoul(pdf.substr(line, 10));
    EXPECT_EQ(
        pdf.compare(offset, std::to_string(object).size() + 6, std::to_string(object) + " 0 obj"),
        0)
        << "object " << object;
  }
  EXPECT_EQ(pdf, encode_pdf(document));
}

// The creation date of a file made at `seconds` since 1970, as its information says it.
std::string date_of(int64_t seconds) {
  PdfDocument document;
  document.title = "t";
  document.created = seconds;
  const std::string pdf = encode_pdf(document);
  const size_t at = pdf.find("/CreationDate (");
  if (at == std::string::npos) return "";
  return pdf.substr(at + 15, pdf.find(')', at) - at - 15);
}

// The date from the calendar's rules counted plainly, a year and a month at a time.
std::string plain_date(int64_t seconds) {
  int64_t days = seconds / 86400;
  const int64_t rest = seconds % 86400;
  int year = 1970, month = 1;
  const auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
  while (days >= (leap(year) ? 366 : 365)) days -= leap(year) ? 366 : 365, ++year;
  const int lengths[12] = {31, leap(year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  while (days >= lengths[month - 1]) days -= lengths[month - 1], ++month;
  char text[32];
  std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02dZ", year, month,
                static_cast<int>(days + 1), static_cast<int>(rest / 3600),
                static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
  return text;
}

// SOURCE_DATE_EPOCH's date on every day from 1970 to 2200, each at another time of day, and
// the edges of the months that leap years move: the last second of February and the first of
// March in 2000, 2024 and 2100.
TEST(PdfFile, CreationDates) {
  for (int64_t day = 0; day < 84000; ++day) {
    const int64_t seconds = day * 86400 + day * 7919 % 86400;
    ASSERT_EQ(date_of(seconds), plain_date(seconds)) << seconds;
  }
  const std::pair<int64_t, const char*> edges[] = {
      {951868799, "D:20000229235959Z"}, {951868800, "D:20000301000000Z"},
      {1709251199, "D:20240229235959Z"}, {1709251200, "D:20240301000000Z"},
      {4107542399, "D:21000228235959Z"}, {4107542400, "D:21000301000000Z"},
      {1706745600, "D:20240201000000Z"}, {1704067199, "D:20231231235959Z"},
  };
  for (const auto& [seconds, date] : edges) EXPECT_EQ(date_of(seconds), date) << seconds;
}

// A sink that takes the bytes in the blocks they come in.
class Blocks final : public ByteSink {
 public:
  void Append(const char* bytes, size_t size) override { bytes_.append(bytes, size); }
  std::string bytes_;
};

// Forms taken from a spool, in their order, make the bytes that the same forms in memory make,
// however many and however large; a spool that falls short says so.
TEST(PdfFile, SpooledFormsSameBytes) {
  for (const int forms : {1, 2, 7}) {
    PdfDocument in_memory, spooled;
    Spool spool;
    for (int i = 0; i < forms; ++i) {
      // Bytes that do not compress, the last form large enough for several of the spool's
      // blocks.
      std::string drawing(static_cast<size_t>(1) << (4 + 3 * i), '\0');
      uint32_t state = 12345u + static_cast<uint32_t>(i);
      for (char& c : drawing) c = static_cast<char>((state = state * 1664525u + 1013904223u) >> 24);
      const std::string deflated = pdf_deflate(drawing);
      const std::array<double, 4> box = {0, 0, 1.5, 2};
      in_memory.forms.push_back({"M" + std::to_string(i), box, deflated, true});
      spool.Append(deflated);
      spooled.forms.push_back({"M" + std::to_string(i), box, "", true, deflated.size()});
    }
    for (PdfDocument* document : {&in_memory, &spooled}) {
      document->pages.push_back({612, 792, "/M0 Do\n"});
      document->title = "t";
    }
    spooled.spool = &spool;
    Blocks written;
    write_pdf(spooled, written);
    EXPECT_TRUE(written.bytes_ == encode_pdf(in_memory)) << forms << " forms";
    EXPECT_EQ(spool.failure(), "") << forms << " forms";
  }
  Spool short_spool;
  short_spool.Append("0123456789");
  Blocks taken;
  short_spool.Take(4, taken);
  short_spool.Take(4, taken);
  EXPECT_EQ(taken.bytes_, "01234567");
  EXPECT_EQ(short_spool.failure(), "");
  short_spool.Take(3, taken);
  EXPECT_NE(short_spool.failure(), "");
  EXPECT_EQ(taken.bytes_, "01234567") << "bytes beyond those kept";
}

}  // namespace
