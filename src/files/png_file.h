// Encodes an image as PNG with the platform's own encoder: libpng on POSIX, the Windows Imaging
// Component on Windows.
#ifndef MAZE_FILES_PNG_FILE_H_
#define MAZE_FILES_PNG_FILE_H_

#include <cstdint>
#include <string>

struct Rgb {
  uint8_t red, green, blue;
};

// An image of at most 16 colours: `pixels` holds width x height indices into `palette`, which
// has `colours` entries, row by row.
struct IndexedImage {
  uint32_t width;
  uint32_t height;
  const uint8_t* pixels;
  const Rgb* palette;
  int colours;
};

// Encodes `image` as a whole PNG file into `png`. Returns "" on success, else the encoder's
// reason, with `png` unspecified.
std::string encode_png(const IndexedImage& image, std::string& png);

#endif  // MAZE_FILES_PNG_FILE_H_
