// A picture's size from its header: PNG's IHDR, GIF's screen, a JPEG's first frame header
// after the segments before it (tables whose markers are of the frame headers' range among
// them); none from a header cut before the size, nor from another kind of file.
#include "formats/picture_size.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(PictureSize, EachFormatsHeader) {
  const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) +
                          std::string("\0\0\x20\x01\0\0\x20\0\x01\0\0\0\0", 13);
  const std::string gif = std::string("GIF89a\x01\x20\x00\x20\xf0\0\0", 13);
  // APP0, DHT (0xc4), a fill byte and DAC (0xcc) before a progressive frame header (0xc2) of 4
  // rows of 513 samples.
  const std::string jpeg = std::string("\xff\xd8\xff\xe0\0\x04JF", 8) +
                           std::string("\xff\xc4\0\x05\x10\x01\x02", 7) +
                           std::string("\xff\xff\xcc\0\x02", 5) +
                           std::string("\xff\xc2\0\x0b\x08\0\x04\x02\x01\x01\x01\x11\0", 13);
  struct Case {
    std::string name, bytes;
    std::optional<uint32_t> width, height;
  };
  const Case cases[] = {
      {"PNG", png, 8193, 8192},
      {"GIF", gif, 8193, 8192},
      {"JPEG", jpeg, 513, 4},
      {"PNG before its height", png.substr(0, 23), std::nullopt, std::nullopt},
      {"GIF before its height", gif.substr(0, 9), std::nullopt, std::nullopt},
      {"JPEG before its width", jpeg.substr(0, jpeg.size() - 7), std::nullopt, std::nullopt},
      {"JPEG scans before a frame", std::string("\xff\xd8\xff\xda\0\x02", 6), std::nullopt,
       std::nullopt},
      {"BMP", "BM\x36\0\0\0", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<PictureSize> size = picture_header_size(c.bytes);
    ASSERT_EQ(size.has_value(), c.width.has_value()) << c.name;
    if (!size) continue;
    EXPECT_EQ(size->width, *c.width) << c.name;
    EXPECT_EQ(size->height, *c.height) << c.name;
  }
}

}  // namespace
