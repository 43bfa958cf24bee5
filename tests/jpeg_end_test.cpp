// Whether a JPEG's data reaches its end-of-image marker, from the markers alone: every cut of
// a file made of each kind of piece (segments, fill bytes, stray bytes, scans with stuffed bytes
// and restart markers, a second scan) ends early, and only the whole file, with or without
// bytes after it, does not.
#include "formats/jpeg_end.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A segment: its marker, its length (which counts itself) and `content`.
std::string segment(char marker, const std::string& content) {
  const size_t length = content.size() + 2;
  return std::string("\xff") + marker + static_cast<char>(length >> 8) +
         static_cast<char>(length & 0xff) + content;
}

TEST(JpegEnd, EveryCutEndsEarly) {
  const std::string start = "\xff\xd8", end = "\xff\xd9";
  // Entropy data: bytes with 0xff stuffed, a restart marker, 0xff bytes ending in 0xff 0x00.
  const std::string data =
      std::string("\x12\xff\x00\x34", 4) + "\xff\xd0" + "\x56\xff\xff" + std::string("\x00\x78", 2);
  const std::string jpeg = start + segment('\xe0', "JFIF") + "\x01\x02" +       // stray bytes
                           "\xff" + segment('\xdb', std::string(65, '\x01')) +  // a fill byte
                           segment('\xc2', std::string(9, '\0')) + segment('\xda', "\x01\x02") +
                           data + segment('\xc4', "\xff\xd9\xff") +  // markers' bytes as content
                           segment('\xda', "\x03") + data + end;
  EXPECT_FALSE(jpeg_cut_short(jpeg));
  EXPECT_FALSE(jpeg_cut_short(jpeg + "trailing bytes"));
  EXPECT_FALSE(jpeg_cut_short(start + end));
  for (size_t size = 2; size < jpeg.size(); ++size) {
    EXPECT_TRUE(jpeg_cut_short(jpeg.substr(0, size))) << size << " of " << jpeg.size();
  }
  // What is no JPEG is left to its decoder.
  EXPECT_FALSE(jpeg_cut_short(""));
  EXPECT_FALSE(jpeg_cut_short("\xff"));
  EXPECT_FALSE(jpeg_cut_short("\x89PNG\r\n\x1a\n"));
}

}  // namespace
