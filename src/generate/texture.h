// A maze's texture, as --measure tells it: how its open cells branch and end, how many loops
// they make, how long the way through is, and on the rooms layout of the generator how many
// rooms are dead ends.
#ifndef MAZE_GENERATE_TEXTURE_H_
#define MAZE_GENERATE_TEXTURE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "text/texts.h"

struct Texture {
  int64_t open = 0;       // open cells
  int64_t dead_ends = 0;  // open cells with one open neighbour
  int64_t junctions = 0;  // open cells with three or four
  int64_t loops = 0;      // edges - cells + parts, of the graph of open cells
  std::optional<int64_t> path_cells;  // the shortest path from start to target, both counted
  // The rooms layout: every cell at an odd row and column (from 1) open, every cell at an even
  // row and column blocked but the target.
  bool rooms_layout = false;
  int64_t rooms = 0;
  int64_t dead_end_rooms = 0;
};

// The texture of the maze of `rows` x `columns` `cells` (row by row, nonzero for blocked), the
// path from (start_row, start_column) to (target_row, target_column), from 1; the start counts as
// open whatever it is, as the searches walk from it.
Texture measure_texture(int32_t rows, int32_t columns, const std::vector<uint8_t>& cells,
                        int32_t start_row, int32_t start_column, int32_t target_row,
                        int32_t target_column);

// The cells of a maze on the rooms layout that lie outside it, as a maze in a shape leaves the
// rest of its rectangle: blocked, with no open cell among their eight neighbours, in a stretch
// of such cells that holds a post (a cell at an even row and column); 1 for each, row by row.
// Empty when the maze is not on the rooms layout or has no such cell.
std::vector<uint8_t> outside_cells(int32_t rows, int32_t columns, const std::vector<uint8_t>& cells);

// --measure's line for `texture` in `charset`, without the program's name or a line break.
std::string texture_line(const Texture& texture, Charset charset);

#endif  // MAZE_GENERATE_TEXTURE_H_
