// Fuzzes the grid finder on arbitrary pictures: the first two bytes give the width and the
// height (3 to 130 pixels), each further byte a pixel's grey level, the rest white. Whatever it
// finds must be a grid inside the picture: blocks that are never empty, in order, a maze of
// that many blocks (where it is at most 1000 a side) and ends inside it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "scan/picture_grid.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "picture grid fuzzer: %s\n", what);
  std::abort();
}

void check_edges(const std::vector<uint32_t>& edges, uint32_t size) {
  if (edges.size() < 2) fail("no block");
  for (size_t i = 1; i < edges.size(); ++i) {
    if (edges[i] <= edges[i - 1]) fail("an empty block, or blocks out of order");
  }
  if (edges.back() > size) fail("a block outside the picture");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  RgbImage image;
  image.width = 3 + data[0] % 128;
  image.height = 3 + data[1] % 128;
  image.rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 0xff);
  for (size_t pixel = 0;
       pixel + 2 < size && pixel < static_cast<size_t>(image.width) * image.height; ++pixel) {
    image.rgb[pixel * 3] = image.rgb[pixel * 3 + 1] = image.rgb[pixel * 3 + 2] = data[pixel + 2];
  }
  const std::optional<PictureGrid> grid = find_picture_grid(image);
  if (!grid) return 0;
  check_edges(grid->column_edges, image.width);
  check_edges(grid->row_edges, image.height);
  const MazeCells& maze = grid->maze;
  if (maze.rows != grid_rows(*grid) || maze.columns != grid_columns(*grid) ||
      maze.cells.size() != static_cast<size_t>(maze.rows) * static_cast<size_t>(maze.columns)) {
    fail("a maze of another size than its grid");
  }
  if (grid->walls && (maze.rows % 2 == 0 || maze.columns % 2 == 0))
    fail("a wall maze of even blocks");
  for (const std::optional<Cell>& end :
       {grid->ends.start, grid->ends.target, grid->ends.tip_start, grid->ends.tip_target}) {
    if (end &&
        (end->row < 1 || end->row > maze.rows || end->column < 1 || end->column > maze.columns)) {
      fail("an end outside the maze");
    }
  }
  if (grid->corridor == 0) fail("no corridor");
  return 0;
}
