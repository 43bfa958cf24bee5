// A* and greedy best-first, in-process, against a plain reference written here from their rule
// with a standard priority queue: the whole output with the drawing and the figures of --stats,
// on every small maze and on random ones; and A*'s path as short as breadth first's.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <queue>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "console/dialogue.h"
#include "in_process.h"
#include "reference_search.h"

namespace {

DialogueRun dialogue(const Maze& maze, SearchKind search) {
  return run_with_figures(maze_input(maze), search);
}

struct BestFirst {
  std::string output;  // the dialogue's whole output with the drawing
  bool found = false;
  long path_cells = 0, reached = 0, expanded = 0;
};

// The rule, coded plainly: an open list of (key, tie, order of entry, cell), the smallest
// first; g unknown is INT_MAX.
BestFirst best_first(const Maze& maze, bool greedy) {
  const int rows = maze.rows, columns = maze.columns;
  const auto at = [&](int r, int c) { return (r - 1) * columns + (c - 1); };
  const auto h = [&](int r, int c) { return (rows - r) + (columns - c); };
  std::vector<int> g(maze.blocked.size(), INT_MAX), parent(maze.blocked.size(), -1);
  std::vector<bool> expanded(maze.blocked.size());
  using Entry = std::tuple<int, int, long, int, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  long entries = 0;
  const auto put = [&](int r, int c) {
    const int key = greedy ? h(r, c) : g[at(r, c)] + h(r, c);
    open.push({key, greedy ? 0 : h(r, c), entries++, r, c});
  };
  g[0] = 0;
  put(1, 1);
  BestFirst result;
  while (!open.empty()) {
    const auto [key, tie, order, r, c] = open.top();
    open.pop();
    if (expanded[at(r, c)]) continue;
    if (r == rows && c == columns) {
      result.found = true;
      break;
    }
    expanded[at(r, c)] = true;
    ++result.expanded;
    const std::pair<int, int> next[] = {{r, c + 1}, {r, c - 1}, {r - 1, c}, {r + 1, c}};
    for (const auto& [nr, nc] : next) {
      if (nr < 1 || nr > rows || nc < 1 || nc > columns) continue;
      const int i = at(nr, nc);
      if (maze.blocked[i] || expanded[i]) continue;
      if (g[i] != INT_MAX && g[i] <= g[at(r, c)] + 1) continue;
      g[i] = g[at(r, c)] + 1;
      parent[i] = at(r, c);
      put(nr, nc);
    }
  }
  std::vector<bool> on_path(maze.blocked.size());
  std::string report;
  if (result.found) {
    std::vector<int> cells;
    for (int cell = at(rows, columns); cell != -1; cell = parent[cell]) cells.push_back(cell);
    std::reverse(cells.begin(), cells.end());
    for (const int cell : cells) {
      if (!report.empty()) report += "->";
      report +=
          "(" + std::to_string(cell / columns + 1) + "," + std::to_string(cell % columns + 1) + ")";
      on_path[cell] = true;
    }
    result.path_cells = static_cast<long>(cells.size());
  }
  std::string drawing;
  for (size_t i = 0; i < maze.blocked.size(); ++i) {
    const bool reached = g[i] != INT_MAX;
    drawing += on_path[i] ? '*' : maze.blocked[i] ? '#' : reached ? 'o' : '.';
    if ((i + 1) % columns == 0) drawing += '\n';
    result.reached += reached;
  }
  result.output = kHead + (result.found ? report : "没有可走的路径!\n") + "\n" + drawing + kClosing;
  return result;
}

// One maze: both searches' whole output and figures, and A*'s path as long as breadth
// first's.
bool best_first_matches_reference(const Maze& maze) {
  const DialogueRun breadth_first = dialogue(maze, SearchKind::kBreadthFirst);
  for (const bool greedy : {false, true}) {
    const BestFirst expected = best_first(maze, greedy);
    const DialogueRun run = dialogue(maze, greedy ? SearchKind::kGreedy : SearchKind::kAStar);
    const std::string name = (greedy ? "greedy " : "astar ") + describe(maze);
    EXPECT_EQ(run.output, expected.output) << name;
    EXPECT_EQ(run.figures.found, expected.found) << name;
    EXPECT_EQ(run.figures.path_cells, static_cast<uint64_t>(expected.path_cells)) << name;
    EXPECT_EQ(run.figures.entered, static_cast<uint64_t>(expected.reached)) << name;
    EXPECT_EQ(run.figures.expanded, static_cast<uint64_t>(expected.expanded)) << name;
    EXPECT_EQ(expected.found, breadth_first.figures.found) << name;
    if (greedy) {
      EXPECT_GE(run.figures.path_cells, breadth_first.figures.path_cells) << name;
    } else {
      EXPECT_EQ(run.figures.path_cells, breadth_first.figures.path_cells) << name;
    }
  }
  return !::testing::Test::HasFailure();
}

TEST(BestFirst, EqualsReferenceOnEverySmallMaze) {
  for (auto [rows, columns] : kSmallShapes) {
    ASSERT_TRUE(for_every_wall_pattern(rows, columns, best_first_matches_reference))
        << rows << "x" << columns;
  }
}

TEST(BestFirst, EqualsReferenceOnRandomMazes) {
  std::mt19937 random(23);
  for (int round = 0; round < 3000; ++round) {
    ASSERT_TRUE(best_first_matches_reference(random_maze(random, 12)));
  }
}

// Greedy best-first's path is not always a shortest one: this maze is where it shows.
// Greedy first reaches (3,3) from below, 16 moves out by the right-hand side and back; while
// it waits, the way down from (1,5) reaches it in 8: the path takes that way, 24 cells, not 32.
TEST(BestFirst, GreedyTakesTheShorterWayToAWaitingCell) {
  const char* rows[] = {".......", ".......", ".....#.", ".#..#..", "..#....",
                        "..#....", "...#...", "....#..", ".....##", "......."};
  Maze maze{10, 7, {}};
  for (const char* row : rows) {
    for (const char* at = row; *at; ++at) maze.blocked.push_back(*at == '#');
  }
  ASSERT_TRUE(best_first_matches_reference(maze));
  EXPECT_EQ(dialogue(maze, SearchKind::kGreedy).figures.path_cells, 24u);
}

TEST(BestFirst, GreedyCanBeLonger) {
  std::mt19937 random(5);
  bool longer = false;
  for (int round = 0; round < 3000 && !longer; ++round) {
    const Maze maze = random_maze(random, 12);
    longer = dialogue(maze, SearchKind::kGreedy).figures.path_cells >
             dialogue(maze, SearchKind::kAStar).figures.path_cells;
  }
  EXPECT_TRUE(longer);
}

// The full size, where the lists grow long: the open maze, where A* goes straight for the
// target; the one whose target is walled off, where it reaches every cell; one with 30% of its
// cells blocked at random; and one whose upper 400 rows, a quarter blocked at random, open to
// the rest only at the far left, so that A* reaches many cells first from below or the right
// and expands them many keys later, before it finds the target.
TEST(BestFirst, FullSizeMazes) {
  Maze open{1000, 1000, std::vector<bool>(1000 * 1000)};
  Maze walled = open;
  walled.blocked[999 * 1000 + 998] = walled.blocked[998 * 1000 + 999] = true;
  Maze random_walls = open;
  std::mt19937 random(30);
  for (size_t i = 1; i + 1 < random_walls.blocked.size(); ++i) {
    random_walls.blocked[i] = random() % 100 < 30;
  }
  Maze detour = open;
  for (int row = 2; row < 400; ++row) {
    for (int column = 1; column <= 1000; ++column) {
      detour.blocked[(row - 1) * 1000 + column - 1] = column == 1 || random() % 100 < 25;
    }
  }
  for (int column = 2; column <= 1000; ++column) detour.blocked[400 * 1000 + column - 1] = true;
  const Maze* mazes[] = {&open, &walled, &random_walls, &detour};
  for (size_t i = 0; i < 4; ++i) {
    const Maze* maze = mazes[i];
    for (const bool greedy : {false, true}) {
      const BestFirst expected = best_first(*maze, greedy);
      const DialogueRun run = dialogue(*maze, greedy ? SearchKind::kGreedy : SearchKind::kAStar);
      const std::string name = (greedy ? "greedy, maze " : "astar, maze ") + std::to_string(i);
      EXPECT_TRUE(run.output == expected.output) << name;
      EXPECT_EQ(run.figures.entered, static_cast<uint64_t>(expected.reached)) << name;
      EXPECT_EQ(run.figures.expanded, static_cast<uint64_t>(expected.expanded)) << name;
    }
  }
}

}  // namespace
