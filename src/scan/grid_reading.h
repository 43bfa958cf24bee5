// A picture's grid as read: where its blocks lie in the picture and what each is, the block
// maze with the ends its colours mark. The finder makes it; the check holds it against the ink.
#ifndef MAZE_SCAN_GRID_READING_H_
#define MAZE_SCAN_GRID_READING_H_

#include <cstdint>
#include <vector>

#include "formats/maze_text.h"
#include "scan/picture_marks.h"

struct PictureGrid {
  bool walls = false;  // thin lines between cells rather than blocks
  // Block c (from 0) takes the pixels x from column_edges[c] up to column_edges[c + 1]; so for
  // rows. A wall picture's blocks alternate lines (posts and walls) and cells' insides.
  std::vector<uint32_t> column_edges, row_edges;
  uint32_t line = 0;      // a wall picture's line width in pixels
  uint32_t corridor = 0;  // the width of a cell's inside (a block's side for blocks)
  MazeCells maze;         // the block maze; left empty where it has more than 1000 a side
  MarkedEnds ends;        // the blocks that its colours mark as ends
  // A wall picture's: how much darker than the paper (in levels) a wall's darkest line of
  // pixels across must be, or else its darkest two lines side by side together, to be a wall.
  double wall_shade = 0, wall_pair_shade = 0;
};

// The block maze's rows and columns that `grid` holds.
inline int32_t grid_rows(const PictureGrid& grid) {
  return static_cast<int32_t>(grid.row_edges.size()) - 1;
}
inline int32_t grid_columns(const PictureGrid& grid) {
  return static_cast<int32_t>(grid.column_edges.size()) - 1;
}

#endif  // MAZE_SCAN_GRID_READING_H_
