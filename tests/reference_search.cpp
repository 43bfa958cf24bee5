/*
 * Finds a path by depth-first search from (1,1) to the last row and column, then renders the path
 * as text and the maze as a drawing. Walls and the cells of the current trail share one set of
 * marks, while a separate record keeps where the search has been. The other functions build mazes,
 * exhaustively or at random, and turn them into text.
 */
#include "reference_search.h"

#include <cstdint>
#include <utility>

namespace {

class ReferenceSearch {
 public:
  ReferenceSearch(const Maze& maze, long budget)
      : maze_(maze), budget_(budget), mark_(maze.blocked), entered_(maze.blocked.size()) {}

  ReferenceResult Run() {
    ReferenceResult result{true, {}, {}};
    trail_ = {{1, 1}};
    if (maze_.rows >= 1 && maze_.columns >= 1) mark_[0] = true;
    // The start is entered even when it is a wall. A blocked target is already marked, so it is
    // reached only in a 1x1 maze, where it is the start.
    Enter(1, 1);
    if (budget_ < 0) return {false, {}, {}};
    if (found_) {
      for (size_t i = 0; i < trail_.size(); ++i) {
        if (i > 0) result.report += "->";
        result.report +=
            "(" + std::to_string(trail_[i].first) + "," + std::to_string(trail_[i].second) + ")";
      }
    }
    for (int r = 1; r <= maze_.rows; ++r) {
      for (int c = 1; c <= maze_.columns; ++c) {
        const size_t i = index(r, c);
        // The order matters for a blocked start: '*' when a path was found, else '#', although it
        // was entered.
        result.drawing += on_path(r, c) ? '*' : maze_.blocked[i] ? '#' : entered_[i] ? 'o' : '.';
      }
      result.drawing += '\n';
    }
    return result;
  }

 private:
  size_t index(int row, int column) const {
    return static_cast<size_t>((row - 1) * maze_.columns + (column - 1));
  }

  bool on_path(int row, int column) const {
    if (!found_) return false;
    for (const auto& cell : trail_) {
      if (cell == std::make_pair(row, column)) return true;
    }
    return false;
  }

  void Enter(int row, int column) {
    // A budget of 5 allows five entries; a sixth makes it -1, which Run takes as incomplete.
    if (found_ || --budget_ < 0) return;
    if (!entered_.empty()) entered_[index(row, column)] = true;
    if (row == maze_.rows && column == maze_.columns) {
      found_ = true;
      return;
    }
    // Right, left, up, down: this order decides which path is found first. An open 2x2 maze gives
    // (1,1)->(1,2)->(2,2).
    static const int kRowStep[] = {0, 0, -1, 1};
    static const int kColumnStep[] = {1, -1, 0, 0};
    for (int k = 0; k < 4; ++k) {
      const int r = row + kRowStep[k];
      const int c = column + kColumnStep[k];
      if (r < 1 || r > maze_.rows || c < 1 || c > maze_.columns) continue;
      if (mark_[index(r, c)]) continue;
      mark_[index(r, c)] = true;
      trail_.push_back({r, c});
      Enter(r, c);
      // Returning before the pop keeps the whole path in trail_ for the report and the drawing.
      if (found_) return;
      trail_.pop_back();
      mark_[index(r, c)] = false;
    }
  }

  const Maze& maze_;
  long budget_;
  std::vector<bool> mark_;
  std::vector<bool> entered_;
  std::vector<std::pair<int, int>> trail_;
  bool found_ = false;
};

}  // namespace

ReferenceResult reference_search(const Maze& maze, long budget) {
  return ReferenceSearch(maze, budget).Run();
}

bool for_every_wall_pattern(int rows, int columns, const std::function<bool(const Maze&)>& check) {
  const int cells = rows * columns;
  Maze maze{rows, columns, std::vector<bool>(cells)};
  // Bit i is cell i, so in a 2x2 maze pattern 5 blocks (1,1) and (2,1). The shift needs fewer than
  // 32 cells.
  for (uint32_t pattern = 0; pattern < (1u << cells); ++pattern) {
    for (int i = 0; i < cells; ++i) maze.blocked[i] = (pattern >> i) & 1;
    if (!check(maze)) return false;
  }
  return true;
}

Maze random_maze(std::mt19937& random, int max_side) {
  const int rows = 1 + static_cast<int>(random() % max_side);
  const int columns = 1 + static_cast<int>(random() % max_side);
  std::bernoulli_distribution wall((random() % 7) / 10.0);
  Maze maze{rows, columns, std::vector<bool>(rows * columns)};
  for (size_t i = 0; i < maze.blocked.size(); ++i) maze.blocked[i] = wall(random);
  return maze;
}

Maze random_wall_maze(int rows, int columns, std::mt19937& random) {
  Maze maze{2 * rows + 1, 2 * columns + 1,
            std::vector<bool>(static_cast<size_t>(2 * rows + 1) * (2 * columns + 1), true)};
  for (int r = 2; r < maze.rows; ++r) {
    for (int c = 2; c < maze.columns; ++c) {
      if (r % 2 == 0 && c % 2 == 0) maze.blocked[(r - 1) * maze.columns + c - 1] = false;
      // An odd sum is a place between two cells, blocked about one time in three; posts, with both
      // odd, stay blocked.
      if ((r + c) % 2 == 1) maze.blocked[(r - 1) * maze.columns + c - 1] = random() % 3 == 0;
    }
  }
  return maze;
}

std::string maze_input(const Maze& maze) {
  std::string input = std::to_string(maze.rows) + " " + std::to_string(maze.columns) + "\n";
  for (size_t i = 0; i < maze.blocked.size(); ++i) {
    input += maze.blocked[i] ? '1' : '0';
    input += (i + 1) % maze.columns == 0 ? '\n' : ' ';
  }
  return input;
}

// At most 12 cells each, hence at most 4096 patterns a shape.
const std::pair<int, int> kSmallShapes[12] = {{1, 1}, {1, 2}, {2, 1}, {1, 7}, {7, 1}, {2, 2},
                                              {2, 3}, {3, 2}, {2, 5}, {3, 3}, {3, 4}, {4, 3}};

std::string describe(const Maze& maze) {
  std::string text = std::to_string(maze.rows) + "x" + std::to_string(maze.columns) + ":";
  for (size_t i = 0; i < maze.blocked.size(); ++i) {
    if (i % maze.columns == 0) text += " ";
    text += maze.blocked[i] ? '1' : '0';
  }
  return text;
}
