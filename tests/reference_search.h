// A plain exhaustive search that clears every mark when it retreats and so tries every simple
// path: the reference for the program's report and for what its drawing shows.
#ifndef MAZE_TESTS_REFERENCE_SEARCH_H_
#define MAZE_TESTS_REFERENCE_SEARCH_H_

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

struct Maze {
  int rows;
  int columns;
  std::vector<bool> blocked;  // row by row, as typed
  bool at(int row, int column) const { return blocked[(row - 1) * columns + column - 1]; }
};

struct ReferenceResult {
  bool complete;        // false when the budget ran out; then nothing else holds
  std::string report;   // the first path found, or "" when there is none
  std::string drawing;  // a line per row: '*' path, '#' typed blocked, 'o' entered, '.' open
};

// Runs the reference on `maze`. It is exponential in the size of a region that cannot reach
// the target, so `budget` bounds the cells it may enter.
ReferenceResult reference_search(const Maze& maze, long budget);

// Calls `check` with every wall pattern of a rows x columns maze, start and target walls
// included, while it returns true; returns whether it always did.
bool for_every_wall_pattern(int rows, int columns, const std::function<bool(const Maze&)>& check);

// A maze of 1 to `max_side` rows and columns, with walls at a density from 0 to 0.6.
Maze random_maze(std::mt19937& random, int max_side);

// A random wall maze of `rows` x `columns` cells as its block maze (the cell (r, c) is the block
// (2r, 2c)): posts and the outer wall blocked, cells open, each wall inside present or not.
Maze random_wall_maze(int rows, int columns, std::mt19937& random);

// The maze as the dialogue reads it: the size, then a line a row.
std::string maze_input(const Maze& maze);

// Shapes small enough to try every wall pattern of, the long thin ones included.
extern const std::pair<int, int> kSmallShapes[12];

// The maze as text for failure messages: "RxC: row row ...".
std::string describe(const Maze& maze);

#endif  // MAZE_TESTS_REFERENCE_SEARCH_H_
