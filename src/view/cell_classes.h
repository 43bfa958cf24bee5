// What the views (the drawing, the picture) show of each cell: read from the search's state
// after the search, which they leave as it is.
#ifndef MAZE_VIEW_CELL_CLASSES_H_
#define MAZE_VIEW_CELL_CLASSES_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/state.h"

// In order of precedence, highest last: a cell on the path is drawn as such even when it was
// typed blocked (the start may be).
enum class CellClass : uint8_t {
  kOpen,     // typed open, never entered by the search
  kEntered,  // entered by the search, not on the reported path
  kBlocked,  // typed blocked, or typed invalidly and stored as blocked
  kPath,     // on the reported path, start and target included
  kOutside,  // blocked and no part of the maze, which lies in a shape: drawn as blank paper
};

struct CellGrid {
  int32_t rows = 0;
  int32_t columns = 0;
  std::vector<CellClass> cells;  // row by row
  Cell start = {1, 1};           // where the search began
  Cell target = {1, 1};          // where it was to end
  bool marked = false;           // the views show the start and the target as such
  // The maze lies in a shape, even one that leaves no cell outside it (a shape that fills the
  // grid): its views draw its outline along the grid's edge (see framed_grid).
  bool in_shape = false;

  bool empty() const { return cells.empty(); }
  // Where the cell (row, column) is in `cells`; both count from 1.
  size_t index(int32_t row, int32_t column) const {
    return static_cast<size_t>(row - 1) * static_cast<size_t>(columns) +
           static_cast<size_t>(column - 1);
  }
  CellClass at(int32_t row, int32_t column) const { return cells[index(row, column)]; }
};

// The cells of the maze as typed, row by row: to be taken after the cells are read and before
// the search marks the cells it enters. Empty when the maze has no cells.
std::vector<bool> typed_cells();

// Classifies every cell from `typed` (as typed_cells gave it), and from the marks, `path` and
// `found` that the search left, with the start and the target (unmarked): the search marks every cell it enters and, having left a cell
// for good, leaves its mark, so a cell marked but not typed blocked has been entered. Empty
// when the maze has no cells.
CellGrid classify_cells(const std::vector<bool>& typed);

// Gives the blocked cells of `grid` that lie outside its maze (see outside_cells) their class.
void mark_outside(CellGrid& grid);

// Whether `grid` lies in a shape (`in_shape`, or a cell outside it) that meets the grid's edge: a
// cell of the maze, not outside it, in the first or the last row or column. No cell of the grid
// is left there to hold the shape's outline.
bool meets_edge(const CellGrid& grid);

// `grid` in a ring of one cell, (rows + 2) x (columns + 2), its cells and its ends one row and
// one column further in, where it meets its edge (see meets_edge); else `grid` as it is. A cell
// of the ring beside a cell of the maze, side or corner, is blocked: the outline that the
// pictures, the SVG and the GIF draw. The others are outside, and so is each end's door: the
// ring's cell beside an end on the edge, on the side by which the worksheet's arrow enters the
// start (left, top, right, bottom, the first the start lies on) or leaves the target (right,
// bottom, left, top).
CellGrid framed_grid(const CellGrid& grid);

#endif  // MAZE_VIEW_CELL_CLASSES_H_
