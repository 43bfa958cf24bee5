// The ends that a picture's coloured marks show: this program's own colours, the two small
// marks of distinct colours that maze generators and datasets draw in cells, or the two ends of
// a solution drawn in one colour.
#ifndef MAZE_SCAN_PICTURE_MARKS_H_
#define MAZE_SCAN_PICTURE_MARKS_H_

#include <array>
#include <optional>
#include <vector>

#include "search/state.h"

// A cell's colour at its middle.
struct CellColour {
  Cell cell;
  std::array<double, 3> rgb;
};

struct MarkedEnds {
  std::optional<Cell> start, target;          // marked
  std::optional<Cell> tip_start, tip_target;  // a drawn solution's ends, for want of marks or doors
};

// The ends that the colours of `cells` show, cells `step` apart being neighbours (2 for a wall
// picture's cells, whose walls lie between): a cell each in this program's start and target
// colours; else two marks of a cell or two, of distinct strong colours, green or yellow the
// start and red or blue the target (otherwise the one nearer the top-left the start); else,
// where one colour alone marks three cells or more, as a solution drawn through the maze, its
// tips: the two of them with one neighbour of that colour. Nothing for what is not found, and nothing but
// this program's own marks in a picture that shows its colours of a search (a path, cells
// entered).
MarkedEnds ends_of_marks(const std::vector<CellColour>& cells, int32_t step);

#endif  // MAZE_SCAN_PICTURE_MARKS_H_
