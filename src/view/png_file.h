// Encodes an image as PNG with the platform's own encoder: libpng on POSIX, the Windows Imaging
// Component on Windows.
#ifndef MAZE_VIEW_PNG_FILE_H_
#define MAZE_VIEW_PNG_FILE_H_

#include <cstdint>
#include <string>

#include "view/picture.h"

// An image of 4 colours: `pixels` holds width x height indices into `palette`, row by row.
struct IndexedImage {
  uint32_t width;
  uint32_t height;
  const uint8_t* pixels;
  const Rgb (&palette)[4];
};

// Encodes `image` as a whole PNG file into `png`. Returns "" on success, else the encoder's
// reason, with `png` unspecified.
std::string encode_png(const IndexedImage& image, std::string& png);

#endif  // MAZE_VIEW_PNG_FILE_H_
