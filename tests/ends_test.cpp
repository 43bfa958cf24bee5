// Every search from any start to any target, in-process, against plain references written
// here from their rules: the whole output with the drawing (the start and the target marked)
// and the figures of --stats, on thousands of small random mazes with random ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <deque>
#include <map>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "generate/generator.h"
#include "in_process.h"
#include "reference_search.h"
#include "search/search.h"

namespace {

struct Ends {
  int start_row, start_column, target_row, target_column;
};

struct Expected {
  std::string output;  // the dialogue's whole output with the drawing
  bool found = false;
  long path_cells = 0, entered = 0, retreats = 0, expanded = 0;
  long steps = 0, loop_length = 0;  // the walkers' steps or the cells filled; a loop's steps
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

  // The output once the search has ended, `found` or not, saying `no_path` when not.
  Expected Finish(bool found, Expected figures,
                  const std::string& no_path = "没有可走的路径!") const {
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
    figures.output = kHead + (found ? report : no_path + "\n") + "\n" + drawing + kClosing;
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

// The ways of walking below: the start open whatever was typed there, a target typed blocked
// a wall.
bool walkable(const Maze& maze, const Reference& search, int row, int column) {
  if (row < 1 || row > maze.rows || column < 1 || column > maze.columns) return false;
  const int cell = search.at(row, column);
  return cell == search.start() || !search.blocked(cell);
}

// The compass clockwise from east: a turn to the right adds one.
constexpr int kCompass[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

// A hand on the wall, from the start facing east: to the hand's side, ahead, away, back. Ends on
// the target, walled in, or on coming back to a cell facing as it faced there before (that step
// counted; how many steps after it first did: the loop). The path: the walk, cut back at every return to a cell
// on it.
Expected wall_follower(const Maze& maze, const Ends& ends, bool left_hand) {
  Reference search(maze, ends);
  Expected figures;
  int row = ends.start_row, column = ends.start_column, facing = 0;
  std::map<std::pair<int, int>, long> stood = {{{search.start(), 0}, 0}};
  std::vector<int> walk = {search.start()};
  search.reached()[search.start()] = true;
  figures.entered = 1;
  bool found = search.start() == search.target();
  const int turns[4] = {left_hand ? 3 : 1, 0, left_hand ? 1 : 3, 2};
  while (!found) {
    int way = -1;
    for (const int turn : turns) {
      const int next = (facing + turn) % 4;
      if (walkable(maze, search, row + kCompass[next][0], column + kCompass[next][1])) {
        way = next;
        break;
      }
    }
    if (way < 0) break;
    row += kCompass[way][0];
    column += kCompass[way][1];
    facing = way;
    const int cell = search.at(row, column);
    const auto before = stood.find({cell, facing});
    if (before != stood.end()) {
      // The step that closes the loop is counted: it was walked.
      figures.loop_length = ++figures.steps - before->second;
      const std::string line =
          "沿墙走了 " + std::to_string(figures.steps) + " 步，回到走过的地方，没有找到终点";
      return search.Finish(false, figures, line);
    }
    stood[{cell, facing}] = ++figures.steps;
    if (!search.reached()[cell]) ++figures.entered;
    search.reached()[cell] = true;
    const auto on_walk = std::find(walk.begin(), walk.end(), cell);
    if (on_walk != walk.end()) {
      walk.erase(on_walk + 1, walk.end());
    } else {
      search.parent()[cell] = walk.back();
      walk.push_back(cell);
    }
    found = cell == search.target();
  }
  return search.Finish(found, figures);
}

// Tremaux: chalk marks counted on each passage (a pair of cells); the path read off the
// passages marked once, from the start.
Expected tremaux(const Maze& maze, const Ends& ends) {
  Reference search(maze, ends);
  Expected figures;
  std::map<std::pair<int, int>, int> marks;
  const auto passage = [](int a, int b) { return std::make_pair(std::min(a, b), std::max(a, b)); };
  const auto open_neighbours = [&](int cell) {
    std::vector<int> next;
    for (const int each : search.neighbours(cell)) {
      if (each == search.start() || !search.blocked(each)) next.push_back(each);
    }
    return next;
  };
  int here = search.start(), came_from = -1;
  bool back = false;
  search.reached()[here] = true;
  figures.entered = 1;
  bool found = here == search.target();
  while (!found) {
    int next = -1;
    if (back) {
      next = came_from;
      back = false;
    } else {
      int fewest = 2;
      for (const int each : open_neighbours(here)) {
        if (marks[passage(here, each)] < fewest) {
          fewest = marks[passage(here, each)];
          next = each;
        }
      }
      if (next < 0) break;
      const int count = ++marks[passage(here, next)];
      if (count == 1 && search.reached()[next]) back = true;
      ++figures.steps;
      if (!search.reached()[next]) ++figures.entered;
      search.reached()[next] = true;
      came_from = here;
      here = next;
      found = here == search.target();
      continue;
    }
    ++marks[passage(here, next)];
    ++figures.steps;
    came_from = here;
    here = next;
  }
  if (found) {
    // At most one cell a step: a wrong mark ends the line short of the target.
    int cell = search.start();
    for (int previous = -1, steps = 0; cell != search.target() && steps < maze.rows * maze.columns;
         ++steps) {
      for (const int each : open_neighbours(cell)) {
        if (each != previous && marks[passage(cell, each)] == 1) {
          search.parent()[each] = cell;
          previous = cell;
          cell = each;
          break;
        }
      }
    }
    EXPECT_EQ(cell, search.target()) << "the passages marked once do not lead to the target";
  }
  return search.Finish(found, figures);
}

// Dead-end filling: the cells filled found by sweeping the maze until nothing changes, their
// number counted; then the depth-first reference on the cells left, the filled ones drawn as
// seen.
Expected dead_end_filling(const Maze& maze, const Ends& ends) {
  Reference probe(maze, ends);
  Maze left = maze;
  std::vector<bool> filled(maze.blocked.size());
  const auto open = [&](int cell) {
    return !filled[cell] && (cell == probe.start() || !maze.blocked[cell]);
  };
  long count = 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (int cell = 0; cell < static_cast<int>(filled.size()); ++cell) {
      if (!open(cell) || cell == probe.start() || cell == probe.target()) continue;
      int ways = 0;
      for (const int next : probe.neighbours(cell)) ways += open(next);
      if (ways <= 1) {
        filled[cell] = true;
        left.blocked[cell] = true;
        ++count;
        changed = true;
      }
    }
  }
  Expected figures = depth_first(left, ends);
  figures.steps = count;
  // The drawing: filled cells as seen, not as blocked.
  const size_t drawing = figures.output.size() - kClosing.size() -
                         static_cast<size_t>(maze.rows * (maze.columns + 1));
  for (size_t cell = 0; cell < filled.size(); ++cell) {
    if (filled[cell]) {
      const size_t row = cell / maze.columns, column = cell % maze.columns;
      figures.output[drawing + row * (maze.columns + 1) + column] = 'o';
    }
  }
  return figures;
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
    case SearchKind::kLeftHand:
      return wall_follower(maze, ends, true);
    case SearchKind::kRightHand:
      return wall_follower(maze, ends, false);
    case SearchKind::kTremaux:
      return tremaux(maze, ends);
    case SearchKind::kDeadEndFilling:
      return dead_end_filling(maze, ends);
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
    std::string depth_first_output;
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
      // With its ties broken right, left, up, down, Tremaux walks as the depth-first search
      // searches: the same path, the same cells.
      if (kind == SearchKind::kDepthFirst) depth_first_output = output;
      if (kind == SearchKind::kTremaux) {
        ASSERT_EQ(output, depth_first_output) << name;
      }
      ASSERT_EQ(figures.found, expected.found) << name;
      ASSERT_EQ(static_cast<long>(figures.path_cells), expected.path_cells) << name;
      ASSERT_EQ(static_cast<long>(figures.entered), expected.entered) << name;
      if (kind == SearchKind::kDepthFirst || kind == SearchKind::kDeadEndFilling) {
        ASSERT_EQ(static_cast<long>(figures.retreats), expected.retreats) << name;
      }
      ASSERT_EQ(static_cast<long>(figures.steps), expected.steps) << name;
      ASSERT_EQ(static_cast<long>(figures.loop_length), expected.loop_length) << name;
      if (expands_cells(kind) && kind != SearchKind::kBreadthFirst) {
        ASSERT_EQ(static_cast<long>(figures.expanded), expected.expanded) << name;
      }
    }
  }
}

// On a perfect maze, where any two open cells are joined by one path alone: every walker finds
// it, and dead-end filling leaves nothing else (the depth-first search after it enters the
// path alone, never turning back), whatever the ends.
TEST(Walkers, FindTheOnePathOfAPerfectMaze) {
  std::mt19937 random(20261216);
  for (const Algorithm algorithm : kAlgorithms) {
    for (const auto& [rows, columns] : {std::pair{15, 21}, std::pair{40, 40}, std::pair{8, 9}}) {
      MazeRecipe recipe;
      recipe.rows = rows;
      recipe.columns = columns;
      recipe.algorithm = algorithm;
      recipe.seed = random();
      const std::vector<uint8_t> cells = generate_maze(recipe);
      const std::vector<bool> typed(cells.begin(), cells.end());
      std::vector<Cell> open;
      for (int32_t row = 1; row <= rows; ++row) {
        for (int32_t column = 1; column <= columns; ++column) {
          if (!typed[static_cast<size_t>((row - 1) * columns + column - 1)])
            open.push_back({row, column});
        }
      }
      for (int trial = 0; trial < 4; ++trial) {
        const Cell from = open[random() % open.size()], to = open[random() % open.size()];
        const std::string name = std::string(algorithm_name(algorithm)) + " " +
                                 std::to_string(rows) + "x" + std::to_string(columns) + " from " +
                                 std::to_string(from.row) + "," + std::to_string(from.column) +
                                 " to " + std::to_string(to.row) + "," +
                                 std::to_string(to.column);
        search_cells(SearchKind::kBreadthFirst, rows, columns, typed, from, to);
        const std::vector<Cell> one_path = path;
        ASSERT_TRUE(found) << name;
        for (const SearchKind kind : {SearchKind::kLeftHand, SearchKind::kRightHand,
                                      SearchKind::kTremaux, SearchKind::kDeadEndFilling}) {
          const SearchStatistics figures = search_cells(kind, rows, columns, typed, from, to);
          ASSERT_TRUE(figures.found) << search_name(kind) << ", " << name;
          ASSERT_EQ(path.size(), one_path.size()) << search_name(kind) << ", " << name;
          for (size_t i = 0; i < path.size(); ++i) {
            ASSERT_TRUE(same_cell(path[i], one_path[i])) << search_name(kind) << ", " << name;
          }
          if (kind == SearchKind::kDeadEndFilling) {
            EXPECT_EQ(figures.steps + one_path.size(), open.size()) << name;
            EXPECT_EQ(figures.entered, one_path.size()) << name;
            EXPECT_EQ(figures.retreats, 0u) << name;
          }
        }
      }
    }
  }
}

}  // namespace
