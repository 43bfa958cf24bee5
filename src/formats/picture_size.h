// The width and height that a picture's header gives, read from its first bytes before any of
// its pixels are decoded.
#ifndef MAZE_FORMATS_PICTURE_SIZE_H_
#define MAZE_FORMATS_PICTURE_SIZE_H_

#include <cstdint>
#include <optional>
#include <string_view>

struct PictureSize {
  uint32_t width;
  uint32_t height;
};

// The size in pixels that the header of the picture whose first bytes are `head` gives: a PNG's
// IHDR, a GIF's logical screen, a JPEG's frame header where it lies within `head`. Nothing for
// anything else, or a header cut off by the end of `head`.
std::optional<PictureSize> picture_header_size(std::string_view head);

#endif  // MAZE_FORMATS_PICTURE_SIZE_H_
