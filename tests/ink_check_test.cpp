// The check of a picture's reading against its ink: a picture drawn here (lines or blocks
// covering their pixels in part, smoothed as a scan is, with noise), the grid it was drawn on
// and readings that differ from it by one block or by the grid's place or pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "scan/picture_check.h"

namespace {

constexpr double kLight = 240, kDark = 20;

// A picture of `width` x `height` whose pixel's ink is the share of it that `inked` covers,
// taken at 4 x 4 points of it, with noise of up to `noise` levels either way.
PictureTones drawn(uint32_t width, uint32_t height,
                   const std::function<bool(double, double)>& inked, int noise,
                   std::mt19937& random) {
  PictureTones tones;
  tones.width = width;
  tones.height = height;
  tones.light = kLight;
  tones.dark = kDark;
  tones.level.resize(static_cast<size_t>(width) * height);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      int covered = 0;
      for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) covered += inked(x + (i + 0.5) / 4, y + (j + 0.5) / 4);
      }
      double level = kLight - (kLight - kDark) * covered / 16.0;
      if (noise > 0) level += static_cast<int>(random() % (2 * noise + 1)) - noise;
      tones.level[static_cast<size_t>(y) * width + x] =
          static_cast<uint8_t>(std::lround(std::clamp(level, 0.0, 255.0)));
    }
  }
  return tones;
}

// A picture drawn in the test and the grid it was drawn on.
struct Drawn {
  PictureTones tones;
  PictureGrid grid;
};

// The edges of the blocks across a wall maze of `cells`: each line's start and end.
std::vector<uint32_t> wall_edges(int cells, double origin, double pitch, double line) {
  std::vector<uint32_t> edges;
  for (int k = 0; k <= cells; ++k) {
    edges.push_back(static_cast<uint32_t>(std::lround(origin + k * pitch)));
    edges.push_back(static_cast<uint32_t>(std::lround(origin + k * pitch + line)));
  }
  return edges;
}

// A wall maze of `rows` x `columns` cells (blocks 2r+1 x 2c+1; posts and the outer wall
// inked, each wall inside at random) drawn with lines `line` wide at `origin` + k `pitch`.
Drawn wall_maze(int rows, int columns, double pitch, double line, int noise, std::mt19937& random) {
  Drawn d;
  MazeCells& maze = d.grid.maze;
  maze.rows = 2 * rows + 1;
  maze.columns = 2 * columns + 1;
  maze.cells.assign(static_cast<size_t>(maze.rows) * maze.columns, 0);
  for (int r = 0; r < maze.rows; ++r) {
    for (int c = 0; c < maze.columns; ++c) {
      const bool border = r == 0 || c == 0 || r + 1 == maze.rows || c + 1 == maze.columns;
      const bool post = r % 2 == 0 && c % 2 == 0, wall = (r + c) % 2 == 1;
      maze.cells[static_cast<size_t>(r) * maze.columns + c] =
          post || (wall && (border || random() % 2 == 0));
    }
  }
  const double origin = 6.3;
  d.grid.walls = true;
  d.grid.column_edges = wall_edges(columns, origin, pitch, line);
  d.grid.row_edges = wall_edges(rows, origin, pitch, line);
  const auto block = [&](double at, int blocks) {
    // The block of the lines' lattice that `at` lies in: 2k on line k, 2k + 1 after it.
    const double k = std::floor((at - origin) / pitch);
    const int index = static_cast<int>(2 * k) + (at - origin - k * pitch >= line ? 1 : 0);
    return index >= 0 && index < blocks ? index : -1;
  };
  const uint32_t size_x = static_cast<uint32_t>(origin + columns * pitch + line + 7);
  const uint32_t size_y = static_cast<uint32_t>(origin + rows * pitch + line + 7);
  d.tones = drawn(
      size_x, size_y,
      [&](double x, double y) {
        const int c = block(x, maze.columns), r = block(y, maze.rows);
        return r >= 0 && c >= 0 && maze.cells[static_cast<size_t>(r) * maze.columns + c] != 0;
      },
      noise, random);
  return d;
}

// A block maze of `rows` x `columns`, a block `pitch` pixels, drawn from `origin`.
Drawn block_maze(int rows, int columns, double pitch, int noise, std::mt19937& random) {
  Drawn d;
  MazeCells& maze = d.grid.maze;
  maze.rows = rows;
  maze.columns = columns;
  for (int i = 0; i < rows * columns; ++i) maze.cells.push_back(random() % 3 == 0);
  const double origin = 5.6;
  for (int k = 0; k <= columns; ++k) {
    d.grid.column_edges.push_back(static_cast<uint32_t>(std::lround(origin + k * pitch)));
  }
  for (int k = 0; k <= rows; ++k) {
    d.grid.row_edges.push_back(static_cast<uint32_t>(std::lround(origin + k * pitch)));
  }
  d.tones = drawn(
      static_cast<uint32_t>(origin + columns * pitch + 6),
      static_cast<uint32_t>(origin + rows * pitch + 6),
      [&](double x, double y) {
        const double c = std::floor((x - origin) / pitch), r = std::floor((y - origin) / pitch);
        return r >= 0 && c >= 0 && r < rows && c < columns &&
               maze.cells[static_cast<size_t>(r) * columns + static_cast<size_t>(c)] != 0;
      },
      noise, random);
  return d;
}

// The first block of `grid` at or after `from` in reading order that is a wall (or, for a
// block maze, any block) named `inked`.
size_t first_block(const PictureGrid& grid, bool inked, size_t from) {
  const MazeCells& maze = grid.maze;
  for (size_t at = from; at < maze.cells.size(); ++at) {
    const size_t r = at / maze.columns, c = at % maze.columns;
    const bool wall = (r + c) % 2 == 1 && r > 0 && c > 0 &&
                      r + 1 < static_cast<size_t>(maze.rows) &&
                      c + 1 < static_cast<size_t>(maze.columns);
    if ((!grid.walls || wall) && (maze.cells[at] != 0) == inked) return at;
  }
  return maze.cells.size();
}

}  // namespace

// The grid a picture was drawn on holds against its ink, smoothed and noisy; every reading that
// differs from it by one wall or cell, or lies a little off its place or pitch, does not.
TEST(InkCheck, TheDrawnGridHoldsAndNoOtherReading) {
  std::mt19937 random(3);
  for (int trial = 0; trial < 24; ++trial) {
    const bool walls = trial % 2 == 0;
    const int noise = trial % 3 == 0 ? 20 : 0;
    const double pitch = 6 + (trial * 7 % 30) + 0.37;
    const double line = std::max(1.0, std::min(pitch / 3, 1 + trial % 5 * 0.9));
    const Drawn d = walls
                        ? wall_maze(9 + trial % 7, 11 + trial % 5, pitch, line, noise, random)
                        : block_maze(15 + trial % 9, 12 + trial % 6, 3 + pitch / 4, noise, random);
    const std::string name = "trial " + std::to_string(trial) + (walls ? ", walls" : ", blocks") +
                             " pitch " + std::to_string(pitch);
    EXPECT_EQ(blocks_against_ink(d.tones, d.grid), 0u) << name;
    // One block named otherwise, a few places through the maze.
    for (const bool inked : {true, false}) {
      for (size_t from :
           {size_t{0}, d.grid.maze.cells.size() / 2, d.grid.maze.cells.size() * 4 / 5}) {
        PictureGrid wrong = d.grid;
        const size_t at = first_block(wrong, inked, from);
        if (at == wrong.maze.cells.size()) continue;
        wrong.maze.cells[at] ^= 1;
        EXPECT_GT(blocks_against_ink(d.tones, wrong), 0u)
            << name << ", block " << at << " named " << (inked ? "paper" : "ink");
      }
    }
    // A cell of a wall maze named blocked.
    if (walls) {
      PictureGrid wrong = d.grid;
      wrong.maze.cells[static_cast<size_t>(wrong.maze.columns) + 1] = 1;
      EXPECT_GT(blocks_against_ink(d.tones, wrong), 0u) << name << ", a cell blocked";
    }
    // The grid three pixels off its place, and its pitch long enough to be three pixels off at
    // its far end, naming the blocks the drawing does (only the place is wrong).
    for (const int change : {0, 1}) {
      PictureGrid wrong = d.grid;
      for (std::vector<uint32_t>* edges : {&wrong.column_edges, &wrong.row_edges}) {
        const double first = edges->front(), span = edges->back() - first;
        for (uint32_t& edge : *edges) {
          edge =
              change == 0
                  ? edge + 3
                  : static_cast<uint32_t>(std::lround(first + (edge - first) * (span + 3) / span));
        }
      }
      EXPECT_GT(blocks_against_ink(d.tones, wrong), 0u)
          << name << (change == 0 ? ", moved by 3 pixels" : ", the pitch 3 pixels long");
    }
  }
}
