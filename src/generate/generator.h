// Random mazes in the program's own input format, the same bytes for the same recipe on every
// platform.
#ifndef MAZE_GENERATE_GENERATOR_H_
#define MAZE_GENERATE_GENERATOR_H_

#include <cstdint>
#include <vector>

#include "search/byte_sink.h"

enum class MazeKind {
  kPerfect,  // a spanning tree of rooms: one simple path between any two open cells
  kLoops,    // a perfect maze with some walls between rooms opened, so that it has cycles
  kWalls,    // every cell blocked on its own; it may have no path
};

struct MazeRecipe {
  int32_t rows = 0;     // 1 to 1000
  int32_t columns = 0;  // 1 to 1000
  MazeKind kind = MazeKind::kPerfect;
  int percent = 0;  // kLoops: the chance that a wall between rooms opens; kWalls: that a cell is
                    // blocked; 0 to 100
  uint64_t seed = 0;
};

// The cells of the maze that `recipe` describes, row by row, 1 for blocked. The start (1,1)
// and the target (rows, columns) are open.
std::vector<uint8_t> generate_maze(const MazeRecipe& recipe);

// Writes `cells` (rows x columns, row by row) as the dialogue reads a maze: "rows columns", then
// a line a row of 0s and 1s separated by single spaces, every line ended by "\n".
void write_maze(int32_t rows, int32_t columns, const std::vector<uint8_t>& cells, ByteSink& out);

#endif  // MAZE_GENERATE_GENERATOR_H_
