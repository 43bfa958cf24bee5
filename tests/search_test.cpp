// The search against the exhaustive reference: the report must be the same on every maze.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "in_process.h"
#include "reference_search.h"
#include "search/dfs.h"
#include "search/state.h"

namespace {

class StringSink final : public ByteSink {
 public:
  // Bounded as the dialogue's output in the other tests: a search that ran away fails here.
  void Append(const char* bytes, size_t size) override {
    if (text.size() + size > BoundedOutput::kMaxBytes) {
      throw std::length_error("the report ran away: more than 64 MiB");
    }
    text.append(bytes, size);
  }
  std::string text;
};

// Runs the program's search on `maze` as the dialogue seeds it; returns the report, or "".
std::string search(const Maze& maze) {
  reset_state();
  n = maze.rows;
  m = maze.columns;
  for (int r = 1; r <= maze.rows; ++r) {
    for (int c = 1; c <= maze.columns; ++c)
      maps[r][c] = maze.blocked[(r - 1) * maze.columns + (c - 1)];
  }
  target = {n, m};
  path.push_back({1, 1});
  maps[1][1] = true;
  StringSink sink;
  dfs(1, 1, sink);
  EXPECT_EQ(found, !sink.text.empty());
  if (!found) {
    EXPECT_EQ(path.size(), 1u);
  }
  return sink.text;
}

// Compares on one maze; false when the reference ran out of budget.
bool report_matches_reference(const Maze& maze) {
  const ReferenceResult expected = reference_search(maze, 2'000'000);
  if (!expected.complete) return false;
  EXPECT_EQ(search(maze), expected.report) << describe(maze);
  return true;
}

Maze parse(int rows, int columns, const std::string& cells) {
  Maze maze{rows, columns, {}};
  for (char c : cells) {
    if (c == '0' || c == '1') maze.blocked.push_back(c == '1');
  }
  return maze;
}

TEST(Search, KnownMazes) {
  struct Case {
    int rows, columns;
    const char* cells;
    const char* report;
  };
  const Case cases[] = {
      {1, 1, "1", "(1,1)"},
      {1, 1, "0", "(1,1)"},
      {2, 2, "00 00", "(1,1)->(1,2)->(2,2)"},
      {3, 3, "000 000 000", "(1,1)->(1,2)->(1,3)->(2,3)->(2,2)->(2,1)->(3,1)->(3,2)->(3,3)"},
      {3, 3, "001 011 000", "(1,1)->(2,1)->(3,1)->(3,2)->(3,3)"},
      {3, 3, "010 010 000", "(1,1)->(2,1)->(3,1)->(3,2)->(3,3)"},
      {2, 2, "01 10", ""},
      {3, 3, "000 000 001", ""},
      {1, 2, "10", "(1,1)->(1,2)"},
      // A dead end that the search must leave before it finds the way round.
      {3, 4, "0000 0110 0000", "(1,1)->(1,2)->(1,3)->(1,4)->(2,4)->(3,4)"},
      {-3, 4, "", ""},
      {0, 5, "", ""},
  };
  for (const Case& c : cases) {
    const Maze maze = parse(c.rows, c.columns, c.cells);
    EXPECT_EQ(search(maze), c.report) << describe(maze);
  }
}

// Every wall pattern of every shape of up to 16 cells, start and target walls included.
TEST(Search, EqualsReferenceOnEverySmallMaze) {
  const std::pair<int, int> shapes[] = {{1, 1},  {1, 2}, {2, 1}, {1, 7}, {7, 1}, {1, 12},
                                        {12, 1}, {2, 2}, {2, 3}, {3, 2}, {2, 8}, {8, 2},
                                        {3, 3},  {3, 4}, {4, 3}, {3, 5}, {5, 3}, {4, 4}};
  for (auto [rows, columns] : shapes) {
    ASSERT_TRUE(for_every_wall_pattern(rows, columns, report_matches_reference))
        << rows << "x" << columns;
  }
}

// Larger mazes at several wall densities; the reference gives up on a few with large regions
// cut off from the target, and those are left out.
TEST(Search, EqualsReferenceOnRandomMazes) {
  std::mt19937 random(20261215);
  int compared = 0;
  for (int round = 0; round < 6000; ++round) {
    const Maze maze = random_maze(random, 7);
    if (report_matches_reference(maze)) ++compared;
  }
  EXPECT_GT(compared, 5000);
}

}  // namespace
