#include "formats/header_size.h"

#include <algorithm>
#include <cstddef>

namespace {

// The unsigned number of `count` bytes at `at`, the most significant first or (`little`) last.
uint32_t number(std::string_view bytes, size_t at, size_t count, bool little) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) {
    const size_t from = little ? at + count - 1 - i : at + i;
    value = value << 8 | static_cast<uint8_t>(bytes[from]);
  }
  return value;
}

// The first frame header's size (SOF0 to SOF15 but DHT, JPG and DAC), the markers walked as
// jpeg_cut_short walks them.
std::optional<HeaderSize> jpeg_size(std::string_view jpeg) {
  const auto byte = [&](size_t at) { return static_cast<uint8_t>(jpeg[at]); };
  size_t at = 2;
  for (;;) {
    while (at < jpeg.size() && byte(at) != 0xff) ++at;
    while (at < jpeg.size() && byte(at) == 0xff) ++at;
    if (at >= jpeg.size()) return std::nullopt;
    const uint8_t marker = byte(at++);
    if (marker == 0xd9 || marker == 0xda) return std::nullopt;  // no frame before the scans
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;
    if (jpeg.size() - at < 2) return std::nullopt;
    if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
      // Its length, the sample precision, the height, the width.
      if (jpeg.size() - at < 7) return std::nullopt;
      return HeaderSize{number(jpeg, at + 5, 2, false), number(jpeg, at + 3, 2, false)};
    }
    at += std::max<size_t>(2, number(jpeg, at, 2, false));
  }
}

}  // namespace

std::optional<HeaderSize> header_size(std::string_view bytes) {
  // The signature, then IHDR's length and name, then its width and height.
  if (bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n" && bytes.size() >= 24 &&
      bytes.substr(12, 4) == "IHDR") {
    return HeaderSize{number(bytes, 16, 4, false), number(bytes, 20, 4, false)};
  }
  // "GIF87a" or "GIF89a", then the logical screen's width and height, least significant first.
  if (bytes.substr(0, 3) == "GIF" && bytes.size() >= 10) {
    return HeaderSize{number(bytes, 6, 2, true), number(bytes, 8, 2, true)};
  }
  if (bytes.substr(0, 2) == "\xff\xd8") return jpeg_size(bytes);
  return std::nullopt;
}
