// The four searches from any start to any target, in-process, against plain references written
// here from their rules: the whole output with the drawing (the start and the target marked)
// and the figures of --stats, on thousands of small random mazes with random ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <deque>
#include <queue>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "in_process.h"
#include "reference_search.h"

namespace {

struct Ends {
  int start_row, start_column, target_row, target_column;
};

struct Expected {
  std::string output;  // the dialogue's whole output with the drawing
  bool found = false;
  long path_cells = 0, entered = 0, retreats = 0, expanded = 0;
};

// What every reference shares: the maze, its ends, which cells the search entered or reached,
// and each cell's parent, from which the path and the drawing follow.
class Reference {
 public:
  Reference(const Maze& maze, const Ends& ends)
      : maze_(maze), ends_(ends), reached_(maze.blocked.size()), parent_(maze.blocked.size(), -1) {}

  int at(int row, int column) const { return (row - 1) * maze_.columns + (column - 1); }
  int start() const { return at(ends_.start_row, ends_.start_column); }
  int target() const { return at(ends_.target_row, ends_.target_column); }
  // The neighbours of `cell` inside the maze, right, left, up, down.
  std::vector<int> neighbours(int cell) const {
    const int row = cell / maze_.columns + 1, column = cell % maze_.columns + 1;
    std::vector<int> next;
    if (column < maze_.columns) next.push_back(cell + 1);
    if (column > 1) next.push_back(cell - 1);
    if (row > 1) next.push_back(cell - maze_.columns);
    if (row < maze_.rows) next.push_back(cell + maze_.columns);
    return next;
  }
  // |r - tr| + |c - tc|.
  int h(int cell) const {
    return std::abs(cell / maze_.columns + 1 - ends_.target_row) +
           std::abs(cell % maze_.columns + 1 - ends_.target_column);
  }
  bool blocked(int cell) const { return maze_.blocked[static_cast<size_t>(cell)]; }
  std::vector<bool>& reached() { return reached_; }
  std::vector<int>& parent() { return parent_; }

  // The output once the search has ended, `found` or not.
  Expected Finish(bool found, Expected figures) const {
    figures.found = found;
    std::vector<bool> on_path(maze_.blocked.size());
    std::string report;
    if (found) {
      std::vector<int> cells;
      for (int cell = target(); cell != -1; cell = cell == start() ? -1 : parent_[cell]) {
        cells.push_back(cell);
      }
      std::reverse(cells.begin(), cells.end());
      for (const int cell : cells) {
        if (!report.empty()) report += "->";
        report += "(" + std::to_string(cell / maze_.columns + 1) + "," +
                  std::to_string(cell % maze_.columns + 1) + ")";
        on_path[static_cast<size_t>(cell)] = true;
      }
      figures.path_cells = static_cast<long>(cells.size());
    }
    std::string drawing;
    for (int cell = 0; cell < static_cast<int>(maze_.blocked.size()); ++cell) {
      char symbol = on_path[cell] ? '*' : blocked(cell) ? '#' : reached_[cell] ? 'o' : '.';
      if (cell == target()) symbol = 'T';
      if (cell == start()) symbol = 'S';
      drawing += symbol;
      if ((cell + 1) % maze_.columns == 0) drawing += '\n';
    }
    figures.output = kHead + (found ? report : "没有可走的路径!\n") + "\n" + drawing + kClosing;
    return figures;
  }

 private:
  const Maze& maze_;
  Ends ends_;
  std::vector<bool> reached_;
  std::vector<int> parent_;
};

// Depth first, recursive: right, left, up, down from every cell, a cell entered once (a cell
// left stays marked: the region behind it cannot hold the target).
Expected depth_first(const Maze& maze, const Ends& ends) {
  Reference search(maze, ends);
  std::vector<bool> marked(maze.blocked.begin(), maze.blocked.end());
  Expected figures;
  const auto enter = [&](const auto& self, int cell) -> bool {
    marked[cell] = true;
    search.reached()[cell] = true;
    ++figures.entered;
    if (cell == search.target()) return true;
    for (const int next : search.neighbours(cell)) {
      if (marked[next]) continue;
      search.parent()[next] = cell;
      if (self(self, next)) return true;
    }
    ++figures.retreats;  // the start too, when there is no path
    return false;
  };
  const bool found = enter(enter, search.start());
  return search.Finish(found, figures);
}

// Breadth first: a first-in first-out queue, the start reached first whatever was typed there.
Expected breadth_first(const Maze& maze, const Ends& ends) {
  Reference search(maze, ends);
  Expected figures;
  std::deque<int> queue = {search.start()};
  search.reached()[search.start()] = true;
  figures.entered = 1;
  bool found = search.start() == search.target();
  while (!found && !queue.empty()) {
    const int cell = queue.front();
    queue.pop_front();
    for (const int next : search.neighbours(cell)) {
      if (search.blocked(next) || search.reached()[next]) continue;
      search.reached()[next] = true;
      search.parent()[next] = cell;
      ++figures.entered;
      if (next == search.target()) {
        found = true;
        break;
      }
      queue.push_back(next);
    }
  }
  return search.Finish(found, figures);
}

// A* and greedy: an open list of (key, tie, order of entry, cell), the smallest first.
Expected best_first(const Maze& maze, const Ends& ends, bool greedy) {
  Reference search(maze, ends);
  Expected figures;
  std::vector<int> g(maze.blocked.size(), INT_MAX);
  std::vector<bool> expanded(maze.blocked.size());
  using Entry = std::tuple<int, int, long, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  long entries = 0;
  const auto put = [&](int cell) {
    const int key = greedy ? search.h(cell) : g[cell] + search.h(cell);
    open.push({key, greedy ? 0 : search.h(cell), entries++, cell});
  };
  g[search.start()] = 0;
  put(search.start());
  bool found = false;
  while (!open.empty()) {
    const int cell = std::get<3>(open.top());
    open.pop();
    if (expanded[cell]) continue;
    if (cell == search.target()) {
      found = true;
      break;
    }
    expanded[cell] = true;
    ++figures.expanded;
    for (const int next : search.neighbours(cell)) {
      if (search.blocked(next) || expanded[next]) continue;
      if (g[next] != INT_MAX && g[next] <= g[cell] + 1) continue;
      g[next] = g[cell] + 1;
      search.parent()[next] = cell;
      put(next);
    }
  }
  for (size_t cell = 0; cell < g.size(); ++cell) {
    search.reached()[cell] = g[cell] != INT_MAX;
    figures.entered += search.reached()[cell];
  }
  return search.Finish(found, figures);
}

Expected reference(const Maze& maze, const Ends& ends, SearchKind kind) {
  switch (kind) {
    case SearchKind::kDepthFirst:
      return depth_first(maze, ends);
    case SearchKind::kBreadthFirst:
      return breadth_first(maze, ends);
    case SearchKind::kAStar:
      return best_first(maze, ends, false);
    case SearchKind::kGreedy:
      return best_first(maze, ends, true);
  }
  return {};
}

TEST(Ends, EverySearchMatchesItsReferenceOnRandomMazes) {
  std::mt19937 random(20261215);
  for (int trial = 0; trial < 3000; ++trial) {
    const Maze maze = random_maze(random, 9);
    const auto any_row = [&] { return static_cast<int>(random() % maze.rows) + 1; };
    const auto any_column = [&] { return static_cast<int>(random() % maze.columns) + 1; };
    Ends ends = {any_row(), any_column(), any_row(), any_column()};
    // Now and then both on one cell, or the target on the start's row or column.
    if (trial % 50 == 0)
      ends = {ends.start_row, ends.start_column, ends.start_row, ends.start_column};
    if (trial % 7 == 0) ends.target_row = ends.start_row;
    for (const SearchKind kind : kSearchKinds) {
      const Expected expected = reference(maze, ends, kind);
      DialogueOptions options;
      SearchStatistics figures;
      options.draw = true;
      options.search = kind;
      options.statistics = &figures;
      options.start = Cell{ends.start_row, ends.start_column};
      options.target = Cell{ends.target_row, ends.target_column};
      const std::string output = run_in_process(maze_input(maze), options);
      const std::string name =
          std::string(search_name(kind)) + " from " + std::to_string(ends.start_row) + "," +
          std::to_string(ends.start_column) + " to " + std::to_string(ends.target_row) + "," +
          std::to_string(ends.target_column) + " on " + describe(maze);
      ASSERT_EQ(output, expected.output) << name;
      ASSERT_EQ(figures.found, expected.found) << name;
      ASSERT_EQ(static_cast<long>(figures.path_cells), expected.path_cells) << name;
      ASSERT_EQ(static_cast<long>(figures.entered), expected.entered) << name;
      if (kind == SearchKind::kDepthFirst) {
        ASSERT_EQ(static_cast<long>(figures.retreats), expected.retreats) << name;
      }
      if (expands_cells(kind) && kind != SearchKind::kBreadthFirst) {
        ASSERT_EQ(static_cast<long>(figures.expanded), expected.expanded) << name;
      }
    }
  }
}

}  // namespace
