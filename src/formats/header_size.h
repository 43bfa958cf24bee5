// A picture's width and height as its file's header gives them, before anything is decoded:
// PNG's IHDR, GIF's logical screen, the first frame header of a JPEG. The Windows Imaging
// Component decodes a GIF or a JPEG whole before it tells the size (under Wine), so the
// picture too large to read is refused from these. Portable, so that it is tested everywhere.
#ifndef MAZE_FORMATS_HEADER_SIZE_H_
#define MAZE_FORMATS_HEADER_SIZE_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "formats/png_file.h"

struct HeaderSize {
  uint32_t width;
  uint32_t height;
};

// The size in the header of the PNG, GIF or JPEG file `bytes`; none when the bytes are of
// another kind, or end before the size.
std::optional<HeaderSize> header_size(std::string_view bytes);

// Whether the header of `bytes` gives more than kMaxPixels; if so, the size is left in
// `image`.
inline bool too_large_by_header(std::string_view bytes, RgbImage& image) {
  const std::optional<HeaderSize> size = header_size(bytes);
  if (!size || static_cast<uint64_t>(size->width) * size->height <= kMaxPixels) return false;
  image.width = size->width;
  image.height = size->height;
  return true;
}

#endif  // MAZE_FORMATS_HEADER_SIZE_H_
