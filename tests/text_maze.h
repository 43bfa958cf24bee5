// The maze text the program writes (rows, columns, then a number a cell), read back by the
// end-to-end tests to hold what the program made against its pictures.
#ifndef MAZE_TESTS_TEXT_MAZE_H_
#define MAZE_TESTS_TEXT_MAZE_H_

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

struct TextMaze {
  int rows = 0, columns = 0;
  std::vector<int> cells;              // row by row, 1 for blocked
  int at(int row, int column) const {  // from 0; beyond the edge blocked
    if (row < 0 || column < 0 || row >= rows || column >= columns) return 1;
    return cells[static_cast<size_t>(row) * columns + column];
  }
};

// The maze that `text` begins with. Cells the text does not give are 0; nothing is checked.
inline TextMaze parse_maze(const std::string& text) {
  std::istringstream in(text);
  TextMaze maze;
  in >> maze.rows >> maze.columns;
  maze.cells.resize(static_cast<size_t>(maze.rows) * maze.columns);
  for (int& cell : maze.cells) in >> cell;
  return maze;
}

#endif  // MAZE_TESTS_TEXT_MAZE_H_
