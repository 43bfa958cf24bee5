// The breadth-first search, in-process, against a plain reference written here: the whole
// output of --shortest with the drawing on every small maze and on random ones; its path is a
// shortest one (by exhaustive search on small mazes) and never longer than the depth-first
// path. And the figures of --stats for both searches against the drawings.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/dialogue.h"
#include "in_process.h"
#include "reference_search.h"
#include "search/state.h"

namespace {

DialogueRun dialogue(const Maze& maze, bool shortest) {
  return run_with_figures(maze_input(maze),
                          shortest ? SearchKind::kBreadthFirst : SearchKind::kDepthFirst);
}

// The breadth-first rule, coded plainly: a queue of (row, column) pairs, the start reached
// whatever was typed there, neighbours right, left, up, down, each reached once, remembering
// where from; stops when the target is reached.
struct BreadthFirst {
  std::string report;   // "" without a path
  std::string drawing;  // '*' path, '#' typed blocked, 'o' reached, '.' open
  long reached = 0;
  int path_cells = 0;
};

BreadthFirst breadth_first(const Maze& maze) {
  const int rows = maze.rows, columns = maze.columns;
  auto at = [&](int r, int c) { return (r - 1) * columns + (c - 1); };
  std::vector<bool> reached(maze.blocked.size());
  std::vector<int> from(maze.blocked.size(), -1);
  std::deque<std::pair<int, int>> queue = {{1, 1}};
  reached[0] = true;
  bool found = rows == 1 && columns == 1;
  while (!queue.empty() && !found) {
    const auto [r, c] = queue.front();
    queue.pop_front();
    const std::pair<int, int> next[] = {{r, c + 1}, {r, c - 1}, {r - 1, c}, {r + 1, c}};
    for (const auto& [nr, nc] : next) {
      if (nr < 1 || nr > rows || nc < 1 || nc > columns) continue;
      if (maze.blocked[at(nr, nc)] || reached[at(nr, nc)]) continue;
      reached[at(nr, nc)] = true;
      from[at(nr, nc)] = at(r, c);
      if (nr == rows && nc == columns) {
        found = true;
        break;
      }
      queue.push_back({nr, nc});
    }
  }
  BreadthFirst result;
  std::vector<bool> on_path(maze.blocked.size());
  if (found) {
    std::vector<int> cells;
    for (int cell = at(rows, columns); cell != -1; cell = from[cell]) cells.push_back(cell);
    std::reverse(cells.begin(), cells.end());
    for (int cell : cells) {
      if (!result.report.empty()) result.report += "->";
      result.report +=
          "(" + std::to_string(cell / columns + 1) + "," + std::to_string(cell % columns + 1) + ")";
      on_path[cell] = true;
    }
    result.path_cells = static_cast<int>(cells.size());
  }
  for (size_t i = 0; i < maze.blocked.size(); ++i) {
    result.drawing += on_path[i] ? '*' : maze.blocked[i] ? '#' : reached[i] ? 'o' : '.';
    if ((i + 1) % columns == 0) result.drawing += '\n';
    result.reached += reached[i];
  }
  return result;
}

// The fewest cells of any path from the start to the target, by trying every simple path;
// INT_MAX without one.
int fewest_cells(const Maze& maze, int r, int c, std::vector<bool>& on_trail, int length) {
  if (r == maze.rows && c == maze.columns) return length;
  int best = INT_MAX;
  const std::pair<int, int> next[] = {{r, c + 1}, {r, c - 1}, {r - 1, c}, {r + 1, c}};
  for (const auto& [nr, nc] : next) {
    if (nr < 1 || nr > maze.rows || nc < 1 || nc > maze.columns) continue;
    const int i = (nr - 1) * maze.columns + (nc - 1);
    if (maze.blocked[i] || on_trail[i]) continue;
    on_trail[i] = true;
    best = std::min(best, fewest_cells(maze, nr, nc, on_trail, length + 1));
    on_trail[i] = false;
  }
  return best;
}

long count_of(const std::string& text, char symbol) {
  return static_cast<long>(std::count(text.begin(), text.end(), symbol));
}

// One maze: the whole output of --shortest --draw, a shortest path, never longer than the
// depth-first one, and the figures of both searches.
bool shortest_matches_reference(const Maze& maze, bool exhaustive) {
  const ReferenceResult depth_first = reference_search(maze, 2'000'000);
  if (!depth_first.complete) return false;
  const BreadthFirst expected = breadth_first(maze);
  const DialogueRun run = dialogue(maze, true);
  const std::string answer = expected.report.empty() ? "没有可走的路径!\n" : expected.report;
  EXPECT_EQ(run.output, kHead + answer + "\n" + expected.drawing + kClosing) << describe(maze);
  const bool found = !expected.report.empty();
  EXPECT_EQ(found, !depth_first.report.empty()) << describe(maze);
  const long depth_first_cells = count_of(depth_first.drawing, '*');
  if (found) {
    EXPECT_LE(expected.path_cells, depth_first_cells) << describe(maze);
  }
  if (exhaustive) {
    std::vector<bool> on_trail(maze.blocked.size());
    on_trail[0] = true;
    const int fewest = fewest_cells(maze, 1, 1, on_trail, 1);
    EXPECT_EQ(found ? expected.path_cells : INT_MAX, fewest) << describe(maze);
  }
  // The figures. A start typed blocked is entered all the same, but drawn '#' without a path.
  const bool hidden_start = maze.blocked[0] && !found;
  EXPECT_EQ(run.figures.found, found) << describe(maze);
  EXPECT_EQ(run.figures.path_cells, static_cast<uint64_t>(expected.path_cells)) << describe(maze);
  EXPECT_EQ(run.figures.entered, static_cast<uint64_t>(expected.reached)) << describe(maze);
  const DialogueRun deep = dialogue(maze, false);
  const long entered =
      count_of(depth_first.drawing, '*') + count_of(depth_first.drawing, 'o') + hidden_start;
  EXPECT_EQ(deep.figures.entered, static_cast<uint64_t>(entered)) << describe(maze);
  EXPECT_EQ(deep.figures.path_cells, static_cast<uint64_t>(found ? depth_first_cells : 0))
      << describe(maze);
  // Every cell entered is on the path or left again, the start too when there is no path.
  EXPECT_EQ(deep.figures.retreats, static_cast<uint64_t>(entered - (found ? depth_first_cells : 0)))
      << describe(maze);
  return true;
}

TEST(Shortest, EqualsReferenceOnEverySmallMaze) {
  for (auto [rows, columns] : kSmallShapes) {
    ASSERT_TRUE(for_every_wall_pattern(
        rows, columns, [](const Maze& maze) { return shortest_matches_reference(maze, true); }))
        << rows << "x" << columns;
  }
}

TEST(Shortest, EqualsReferenceOnRandomMazes) {
  std::mt19937 random(15);
  int compared = 0;
  for (int round = 0; round < 2000; ++round) {
    if (shortest_matches_reference(random_maze(random, 12), false)) ++compared;
  }
  EXPECT_GT(compared, 1500);
}

// The widest search: every cell reached but the few beyond the target's layer.
TEST(Shortest, OpenFullSizeMaze) {
  const Maze maze{1000, 1000, std::vector<bool>(1000 * 1000)};
  const BreadthFirst expected = breadth_first(maze);
  const DialogueRun run = dialogue(maze, true);
  EXPECT_EQ(expected.path_cells, 1999);
  EXPECT_TRUE(run.output == kHead + expected.report + "\n" + expected.drawing + kClosing);
  EXPECT_EQ(run.figures.entered, static_cast<uint64_t>(expected.reached));
}

}  // namespace
