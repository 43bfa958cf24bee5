// Random mazes, the same cells for the same recipe on every platform; maze_text.h writes them
// in the program's own input format.
#ifndef MAZE_GENERATE_GENERATOR_H_
#define MAZE_GENERATE_GENERATOR_H_

#include <cstdint>
#include <vector>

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

#endif  // MAZE_GENERATE_GENERATOR_H_
