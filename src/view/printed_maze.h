// A maze drawn as printed mazes are, in PDF's operators: a perfect maze on the rooms layout as
// thin walls between rooms with an arrow in at the start and one out at the target, any other
// maze as blocks within an edge; its answer drawn over it.
#ifndef MAZE_VIEW_PRINTED_MAZE_H_
#define MAZE_VIEW_PRINTED_MAZE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "generate/texture.h"
#include "search/search_kind.h"
#include "search/state.h"

// A maze as a worksheet prints it.
struct WorksheetMaze {
  int32_t rows = 0;
  int32_t columns = 0;
  std::vector<uint8_t> cells;  // row by row, nonzero for blocked
  Cell start = {1, 1};
  Cell target = {1, 1};
  SearchKind search = SearchKind::kBreadthFirst;  // the search that looked for the answer
  std::vector<Cell> path;  // the answer from the start to the target; empty when there is none
  uint64_t loop_steps = 0;  // a wall follower that walked a loop instead: its steps; else 0
  Texture texture;         // measured from the start to the target
  std::string remake;      // what a reader types to make the maze again (ASCII), or nothing
  std::vector<uint8_t> outside;  // its cells outside it, in a shape (see outside_cells); or none
};

// Whether `maze` is drawn with thin walls: perfect, on the rooms layout (or in a shape), its ends
// in rooms (or the target in the corner beyond the last room, where a maze of an even size has
// it). What lies outside a shape is left blank.
bool drawn_with_walls(const WorksheetMaze& maze);

// The grid that is drawn: rooms, or cells.
struct PrintedGrid {
  int32_t columns;
  int32_t rows;
};

PrintedGrid printed_grid(const WorksheetMaze& maze);

// Where an end of a printed maze is marked, in units of a cell from the grid's top-left
// corner, y downwards: the outer end of its arrow and the way the arrow points out of the grid
// (`outwards_x`, `outwards_y`, one of them -1 or 1), or a disc or ring in its room (both 0).
struct PrintedEnd {
  double x, y;
  int32_t outwards_x, outwards_y;
  bool Inside() const { return outwards_x == 0 && outwards_y == 0; }
};

// The content streams of a printed maze, in units of a cell of its grid from its top-left
// corner, y downwards.
struct PrintedMaze {
  PrintedGrid grid;
  std::string maze;    // its walls or blocks
  std::string answer;  // its path, to be drawn over them; empty without one
  std::string marks;   // drawn over both: a block maze's edge, the ends' arrows or marks
  PrintedEnd start, target;  // where those marks lie, for the words beside them
};

// `maze` with walls (or an edge) `wall` units wide.
PrintedMaze print_maze(const WorksheetMaze& maze, double wall);

#endif  // MAZE_VIEW_PRINTED_MAZE_H_
