// The finder of a picture's cells where the pixels alone must tell them: a maze drawn, scanned,
// scaled, smoothed or saved as JPEG, with a light margin, a dark frame or a title round it.
// The edges between dark and light lie on a grid of lines whose pitch is found as a real
// number; where the dark runs are thin lines between light cells it is a wall picture, read as
// wall text is (cell (r, c) = block (2r, 2c)), else each block of the grid is read at its middle.
#ifndef MAZE_FILES_PICTURE_GRID_H_
#define MAZE_FILES_PICTURE_GRID_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "files/maze_text.h"
#include "files/png_file.h"
#include "search/state.h"

struct PictureGrid {
  bool walls = false;  // thin lines between cells rather than blocks
  // Block c (from 0) takes the pixels x from column_edges[c] up to column_edges[c + 1]; so for
  // rows. A wall picture's blocks alternate lines (posts and walls) and cells' insides.
  std::vector<uint32_t> column_edges, row_edges;
  uint32_t line = 0;       // a wall picture's line width in pixels
  uint32_t corridor = 0;   // the width of a cell's inside (a block's side for blocks)
  MazeCells maze;          // the block maze; left empty where it has more than 1000 a side
  std::optional<Cell> start, target;  // the blocks that show the start's and the target's colours
};

// The block maze's rows and columns that `grid` holds.
inline int32_t grid_rows(const PictureGrid& grid) {
  return static_cast<int32_t>(grid.row_edges.size()) - 1;
}
inline int32_t grid_columns(const PictureGrid& grid) {
  return static_cast<int32_t>(grid.column_edges.size()) - 1;
}

// The grid of `image`'s maze; nothing where its edges lie on no grid of cells 3 pixels or more
// (noise, a photograph, a picture of anything else).
std::optional<PictureGrid> find_picture_grid(const RgbImage& image);

// The luminance (0.2126 R + 0.7152 G + 0.0722 B) of a pixel, 0 to 255.
inline uint32_t luminance(const uint8_t* rgb) {
  return (2126u * rgb[0] + 7152u * rgb[1] + 722u * rgb[2] + 5000u) / 10000u;
}

#endif  // MAZE_FILES_PICTURE_GRID_H_
