#include "view/picture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "files/png_file.h"

const Rgb kClassColours[4] = {
    {0xff, 0xff, 0xff},  // open: white
    {0x56, 0xb4, 0xe9},  // entered: sky blue
    {0x00, 0x00, 0x00},  // blocked: black
    {0xd5, 0x5e, 0x00},  // path: vermillion
};

int32_t picture_scale(int32_t rows, int32_t columns) {
  return std::max<int32_t>(1, std::min<int32_t>(32, 1024 / std::max(rows, columns)));
}

FileWrite write_picture(const CellGrid& grid, const std::string& path) {
  const int32_t scale = picture_scale(grid.rows, grid.columns);
  const uint32_t width = static_cast<uint32_t>(grid.columns * scale);
  const uint32_t height = static_cast<uint32_t>(grid.rows * scale);
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  uint8_t* out = pixels.data();
  for (int32_t row = 1; row <= grid.rows; ++row) {
    uint8_t* const first_line = out;
    for (int32_t column = 1; column <= grid.columns; ++column) {
      std::memset(out, static_cast<int>(grid.at(row, column)), static_cast<size_t>(scale));
      out += scale;
    }
    // The other lines of a row of cells are the same as its first.
    for (int32_t line = 1; line < scale; ++line, out += width) std::memcpy(out, first_line, width);
  }
  // Encoded whole before FILE is touched, so that a failure of the encoder changes nothing and
  // a device or a FIFO gets a complete picture or none.
  std::string png;
  std::string failure = encode_png({width, height, pixels.data(), kClassColours}, png);
  if (!failure.empty()) return {false, failure};
  return write_output_file(path, png);
}
