// Saves an image as a PNG file with the platform's own encoder: libpng on POSIX, the Windows
// Imaging Component on Windows.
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

// Writes `image` as a PNG to a new file in the folder of `path`, then renames it over `path`.
// On failure removes the new file, leaves `path` as it was and returns the system's reason;
// returns "" on success.
std::string save_png(const IndexedImage& image, const std::string& path);

#endif  // MAZE_VIEW_PNG_FILE_H_
