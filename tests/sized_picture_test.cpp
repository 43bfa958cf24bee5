// The reading of a picture that carries its size, held against the reading of every pixel: on
// pictures of whole squares of many colours (more than its table of colours holds, so that they
// take one another's places), greys and colours, marks once, twice or not at all, each cell
// must read as blocked_pixels reads the picture of the cells' middles, and the ends must be the
// cells that alone show the start's and the target's colours.
#include "scan/sized_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "formats/maze_file.h"
#include "scan/picture_squares.h"
#include "scan/picture_tones.h"

namespace {

// The one cell (row by row, from 0) whose colour is within 40 of `colour` in every channel;
// -1 for none or more than one.
long only_cell(const std::vector<Rgb>& cells, const Rgb& colour) {
  long found = -1, count = 0;
  for (size_t cell = 0; cell < cells.size(); ++cell) {
    const Rgb& c = cells[cell];
    if (std::abs(c.red - colour.red) <= 40 && std::abs(c.green - colour.green) <= 40 &&
        std::abs(c.blue - colour.blue) <= 40) {
      found = static_cast<long>(cell);
      ++count;
    }
  }
  return count == 1 ? found : -1;
}

TEST(SizedPicture, ReadsAsEveryPixelIsRead) {
  std::mt19937 random(5);
  for (int trial = 0; trial < 300; ++trial) {
    const int32_t rows = 1 + static_cast<int32_t>(random() % 40);
    const int32_t columns = 1 + static_cast<int32_t>(random() % 40);
    const uint32_t side = 1 + random() % 5;
    const bool greys = trial % 5 == 0;
    // A palette: black, white, the marks, and colours of every kind, dark ones of a hue too.
    std::vector<Rgb> palette = {{0, 0, 0}, {255, 255, 255}, kStartMarkColour, kTargetMarkColour};
    const size_t colours = 2 + random() % 40;
    while (palette.size() < colours) {
      const auto channel = [&] { return static_cast<uint8_t>(random() % 256); };
      palette.push_back({channel(), channel(), channel()});
    }
    if (greys) {
      for (Rgb& colour : palette) colour.green = colour.blue = colour.red;
    }
    std::vector<Rgb> cells(static_cast<size_t>(rows) * columns);
    for (Rgb& cell : cells) cell = palette[random() % palette.size()];
    RgbImage image;
    image.width = static_cast<uint32_t>(columns) * side;
    image.height = static_cast<uint32_t>(rows) * side;
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    for (uint32_t y = 0; y < image.height; ++y) {
      for (uint32_t x = 0; x < image.width; ++x) {
        const Rgb& c = cells[(y / side) * static_cast<uint32_t>(columns) + x / side];
        uint8_t* pixel = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
        pixel[0] = c.red;
        pixel[1] = c.green;
        pixel[2] = c.blue;
      }
    }
    // Half the grey pictures as their greys alone, as the PNG decoder gives them.
    if (greys && trial % 10 == 0) {
      image.grey.resize(static_cast<size_t>(image.width) * image.height);
      for (size_t pixel = 0; pixel < image.grey.size(); ++pixel) {
        image.grey[pixel] = image.rgb[pixel * 3];
      }
      image.rgb.clear();
    }
    const std::string name = "trial " + std::to_string(trial) + ": " + std::to_string(rows) +
                             " x " + std::to_string(columns) + " at " + std::to_string(side);
    const bool grey = grey_picture(image);
    const SizedCells read = sized_cells(image, grey, {rows, columns, false});
    // The picture of the middles, a pixel a cell, as every pixel is read.
    RgbImage middles;
    middles.width = static_cast<uint32_t>(columns);
    middles.height = static_cast<uint32_t>(rows);
    for (const Rgb& c : cells) middles.rgb.insert(middles.rgb.end(), {c.red, c.green, c.blue});
    const PixelBytes blocked = blocked_pixels(middles, grey);
    ASSERT_EQ(read.maze.rows, rows) << name;
    ASSERT_EQ(read.maze.columns, columns) << name;
    ASSERT_EQ(read.maze.cells.size(), blocked.size()) << name;
    for (size_t cell = 0; cell < blocked.size(); ++cell) {
      ASSERT_EQ(read.maze.cells[cell], blocked[cell]) << name << ", cell " << cell;
    }
    const long start = grey ? -1 : only_cell(cells, kStartMarkColour);
    const long target = grey ? -1 : only_cell(cells, kTargetMarkColour);
    const auto index = [&](const std::optional<Cell>& end) {
      return end ? static_cast<long>(end->row - 1) * columns + (end->column - 1) : -1L;
    };
    EXPECT_EQ(index(read.ends.start), start) << name;
    EXPECT_EQ(index(read.ends.target), target) << name;
  }
}

}  // namespace
