// A PNG read back to its pixels with libpng, as the end-to-end tests hold a picture the program
// wrote against what it should show.
#ifndef MAZE_TESTS_PNG_PIXELS_H_
#define MAZE_TESTS_PNG_PIXELS_H_

#include <cstdint>
#include <string>
#include <vector>

// The RGB pixels of the PNG at `path`, 3 bytes a pixel, row by row, with its size in `width` and
// `height`; empty, with `width` and `height` left as they were, when it cannot be read.
std::vector<uint8_t> read_png_rgb(const std::string& path, int& width, int& height);

#endif  // MAZE_TESTS_PNG_PIXELS_H_
