// The width and height that a picture's header gives, read from its first bytes before any of
// its pixels are decoded.
#ifndef MAZE_FORMATS_PICTURE_SIZE_H_
#define MAZE_FORMATS_PICTURE_SIZE_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "formats/png_file.h"

struct PictureSize {
  uint32_t width;
  uint32_t height;
};

// The size in pixels that the header of the picture whose first bytes are `head` gives: a PNG's
// IHDR, a GIF's logical screen, a JPEG's frame header where it lies within `head`. Nothing for
// anything else, or a header cut off by the end of `head`.
std::optional<PictureSize> picture_header_size(std::string_view head);

// Whether the header of `bytes` gives more than kMaxPixels; if so, the size is left in `image`.
// The Windows Imaging Component decodes a GIF or a JPEG whole before it tells the size (under
// Wine), so a picture too large to read is refused from this first.
inline bool too_large_by_header(std::string_view bytes, RgbImage& image) {
  const std::optional<PictureSize> size = picture_header_size(bytes);
  if (!size || static_cast<uint64_t>(size->width) * size->height <= kMaxPixels) return false;
  image.width = size->width;
  image.height = size->height;
  return true;
}

#endif  // MAZE_FORMATS_PICTURE_SIZE_H_
