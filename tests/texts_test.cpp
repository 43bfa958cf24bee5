// Every text's GBK bytes are its UTF-8 text in GBK, as the C library's converter makes them.
#include "text/texts.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace {

// Failures come back as parenthesised text, so the comparison below fails and shows the reason.
std::string gbk_of(const std::string& utf8) {
  iconv_t converter = iconv_open("GBK", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return "(no converter)";
  // Twice the UTF-8 length is ample, as GBK needs at most two bytes a character.
  std::string gbk(utf8.size() * 2 + 1, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char* out = gbk.data();
  size_t out_left = gbk.size();
  const size_t converted = iconv(converter, &in, &in_left, &out, &out_left);
  iconv_close(converter);
  if (converted == static_cast<size_t>(-1)) return "(not in GBK)";
  // iconv lowers out_left by what it wrote: a 3-byte character gives 7 bytes of room, 5 left, so 2
  // kept.
  gbk.resize(gbk.size() - out_left);
  return gbk;
}

TEST(Texts, GbkIsTheUtf8TextInGbk) {
  // Values past this enumerator go unchecked, so the bound must follow the last text.
  for (int index = 0; index <= static_cast<int>(Text::kFileEndsOnWalls); ++index) {
    const Text text = static_cast<Text>(index);
    const std::string utf8(text_bytes(text, Charset::kUtf8));
    EXPECT_EQ(std::string(text_bytes(text, Charset::kGbk)), gbk_of(utf8))
        << "text " << index << ": " << utf8.substr(0, 120);
  }
}

}  // namespace
