#include "formats/picture_size.h"

#include "formats/jpeg_file.h"
#include "formats/png_file.h"

namespace {

uint32_t byte_at(std::string_view bytes, size_t at) { return static_cast<uint8_t>(bytes[at]); }

uint32_t big_endian_16(std::string_view bytes, size_t at) {
  return byte_at(bytes, at) << 8 | byte_at(bytes, at + 1);
}

uint32_t big_endian_32(std::string_view bytes, size_t at) {
  return big_endian_16(bytes, at) << 16 | big_endian_16(bytes, at + 2);
}

// A JPEG's size from its frame header (SOF0 to SOF15 but DHT, JPG and DAC), found by walking the
// segments from the start of the image; the thumbnails and profiles before it are skipped whole.
std::optional<PictureSize> jpeg_size(std::string_view head) {
  size_t at = 2;
  while (at + 4 <= head.size()) {
    if (byte_at(head, at) != 0xff) return std::nullopt;
    const uint32_t marker = byte_at(head, at + 1);
    // A fill byte before a marker, or a marker without a length.
    if (marker == 0xff) {
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
      at += 2;
      continue;
    }
    const bool frame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      if (at + 9 > head.size()) return std::nullopt;
      return PictureSize{big_endian_16(head, at + 7), big_endian_16(head, at + 5)};
    }
    // The pixels begin, or the image ends, before any frame header: none is given.
    if (marker == 0xda || marker == 0xd9) return std::nullopt;
    at += 2 + big_endian_16(head, at + 2);
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureSize> picture_header_size(std::string_view head) {
  // The signature, then IHDR's length and name, then the width and the height.
  if (is_png(head)) {
    if (head.size() < 24 || head.substr(12, 4) != "IHDR") return std::nullopt;
    return PictureSize{big_endian_32(head, 16), big_endian_32(head, 20)};
  }
  if (head.substr(0, 6) == "GIF87a" || head.substr(0, 6) == "GIF89a") {
    if (head.size() < 10) return std::nullopt;
    return PictureSize{byte_at(head, 6) | byte_at(head, 7) << 8, byte_at(head, 8) | byte_at(head, 9)
                                                                                        << 8};
  }
  if (is_jpeg(head)) return jpeg_size(head);
  return std::nullopt;
}
