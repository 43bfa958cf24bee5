// The maze generator: every size and kind in the exact input format, with the start and the
// target open; perfect mazes are trees of open cells, mazes with loops are connected and have
// cycles; and the dialogue reads each without complaint and finds its path.
#include "generate/generator.h"

#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "console/dialogue.h"
#include "files/maze_text.h"
#include "generate/random.h"
#include "in_process.h"
#include "search/state.h"

namespace {

std::string text_of(const MazeRecipe& recipe, const std::vector<uint8_t>& cells) {
  BoundedOutput output;
  write_maze(recipe.rows, recipe.columns, cells, output);
  output.Flush();
  return output.text();
}

// The format, checked character by character: "R C\n", then R lines of C digits 0 or 1 with
// one space between, each ended by "\n", and nothing else. Returns the cells it read.
std::vector<uint8_t> parse_exactly(const std::string& text, int rows, int columns,
                                   const std::string& name) {
  const std::string head = std::to_string(rows) + " " + std::to_string(columns) + "\n";
  EXPECT_EQ(text.rfind(head, 0), 0u) << name;
  std::vector<uint8_t> cells;
  size_t at = head.size();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (at + 1 >= text.size() || (text[at] != '0' && text[at] != '1')) {
        ADD_FAILURE() << name << ": no cell at byte " << at;
        return cells;
      }
      cells.push_back(text[at] == '1');
      const char separator = c + 1 == columns ? '\n' : ' ';
      if (text[at + 1] != separator) {
        ADD_FAILURE() << name << ": row " << r + 1 << " column " << c + 1 << " ends badly";
        return cells;
      }
      at += 2;
    }
  }
  EXPECT_EQ(at, text.size()) << name << ": bytes after the last row";
  return cells;
}

struct Shape {
  int open = 0;
  long adjacent_pairs = 0;  // of open cells, under the four moves
  bool connected = false;   // every open cell reachable from the start
};

Shape shape_of(const std::vector<uint8_t>& cells, int rows, int columns) {
  Shape shape;
  auto open = [&](int r, int c) { return cells[static_cast<size_t>(r) * columns + c] == 0; };
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (!open(r, c)) continue;
      ++shape.open;
      if (c + 1 < columns && open(r, c + 1)) ++shape.adjacent_pairs;
      if (r + 1 < rows && open(r + 1, c)) ++shape.adjacent_pairs;
    }
  }
  std::vector<bool> seen(cells.size());
  std::deque<int> queue = {0};
  seen[0] = true;
  int reached = 0;
  while (!queue.empty()) {
    const int cell = queue.front();
    queue.pop_front();
    ++reached;
    const int r = cell / columns, c = cell % columns;
    const int next[4][2] = {{r, c + 1}, {r, c - 1}, {r - 1, c}, {r + 1, c}};
    for (const auto& [nr, nc] : next) {
      if (nr < 0 || nr >= rows || nc < 0 || nc >= columns || !open(nr, nc)) continue;
      if (!seen[nr * columns + nc]) {
        seen[nr * columns + nc] = true;
        queue.push_back(nr * columns + nc);
      }
    }
  }
  shape.connected = reached == shape.open;
  return shape;
}

TEST(Generator, EverySizeAndKind) {
  std::vector<std::pair<int, int>> sizes;
  for (int rows = 1; rows <= 8; ++rows) {
    for (int columns = 1; columns <= 8; ++columns) sizes.emplace_back(rows, columns);
  }
  for (auto size : {std::pair{1, 1000}, {1000, 1}, {2, 999}, {999, 1000}, {1000, 1000}}) {
    sizes.push_back(size);
  }
  struct Kind {
    MazeKind kind;
    int percent;
  };
  const Kind kinds[] = {{MazeKind::kPerfect, 0}, {MazeKind::kLoops, 0}, {MazeKind::kLoops, 30},
                        {MazeKind::kLoops, 100}, {MazeKind::kWalls, 0}, {MazeKind::kWalls, 40},
                        {MazeKind::kWalls, 100}};
  uint64_t seed = 1;
  for (const auto& [rows, columns] : sizes) {
    for (const Kind& kind : kinds) {
      const MazeRecipe recipe = {rows, columns, kind.kind, kind.percent, seed++};
      const std::string name = std::to_string(rows) + "x" + std::to_string(columns) + " kind " +
                               std::to_string(static_cast<int>(kind.kind)) + " " +
                               std::to_string(kind.percent) + "%";
      const std::string text = text_of(recipe, generate_maze(recipe));
      const std::vector<uint8_t> cells = parse_exactly(text, rows, columns, name);
      ASSERT_EQ(cells.size(), static_cast<size_t>(rows) * columns) << name;
      EXPECT_EQ(cells.front(), 0) << name << ": the start is blocked";
      EXPECT_EQ(cells.back(), 0) << name << ": the target is blocked";
      const Shape shape = shape_of(cells, rows, columns);
      const bool perfect =
          kind.kind == MazeKind::kPerfect || (kind.kind == MazeKind::kLoops && kind.percent == 0);
      if (perfect) {
        EXPECT_TRUE(shape.connected) << name;
        EXPECT_EQ(shape.adjacent_pairs, shape.open - 1) << name << ": not a tree";
      }
      if (kind.kind == MazeKind::kLoops) {
        EXPECT_TRUE(shape.connected) << name;
      }
      // An even number of rows (columns) leaves the last row (column) without rooms: open there
      // is only the spur that joins the target, which no loop may widen.
      if (kind.kind != MazeKind::kWalls) {
        for (int c = 0; rows % 2 == 0 && c + 1 < columns; ++c) {
          EXPECT_EQ(cells[(rows - 1) * columns + c], 1) << name << ": last row, column " << c + 1;
        }
        for (int r = 0; columns % 2 == 0 && r + 2 < rows; ++r) {
          EXPECT_EQ(cells[r * columns + columns - 1], 1) << name << ": last column, row " << r + 1;
        }
      }
      // With rooms enough, walls open and cycles appear.
      if (kind.kind == MazeKind::kLoops && kind.percent == 100 && rows >= 3 && columns >= 3) {
        EXPECT_GT(shape.adjacent_pairs, shape.open - 1) << name << ": no cycle";
      }
      if (kind.kind == MazeKind::kWalls && kind.percent == 0) {
        EXPECT_EQ(shape.open, rows * columns) << name;
      }
      const std::string output = run_in_process(text);
      EXPECT_EQ(output.find("输入不合法！"), std::string::npos) << name;
      if (kind.kind != MazeKind::kWalls) {
        EXPECT_EQ(output.find("没有可走的路径!"), std::string::npos) << name;
      }
    }
  }
}

// A perfect maze has the usual texture: branches and dead ends, not one winding corridor.
TEST(Generator, PerfectMazesBranch) {
  const MazeRecipe recipe = {41, 41, MazeKind::kPerfect, 0, 3};
  const std::vector<uint8_t> cells = generate_maze(recipe);
  int dead_ends = 0;
  for (int r = 0; r < 41; r += 2) {
    for (int c = 0; c < 41; c += 2) {
      int ways = 0;
      const int next[4][2] = {{r, c + 1}, {r, c - 1}, {r - 1, c}, {r + 1, c}};
      for (const auto& [nr, nc] : next) {
        if (nr >= 0 && nr < 41 && nc >= 0 && nc < 41 && cells[nr * 41 + nc] == 0) ++ways;
      }
      dead_ends += ways == 1;
    }
  }
  // 441 rooms; a uniform spanning tree of a grid has about 30% of its rooms as leaves.
  EXPECT_GT(dead_ends, 80);
}

TEST(Generator, SeedDecides) {
  const MazeRecipe recipe = {31, 47, MazeKind::kLoops, 20, 99};
  EXPECT_EQ(generate_maze(recipe), generate_maze(recipe));
  MazeRecipe other = recipe;
  other.seed = 100;
  EXPECT_NE(generate_maze(recipe), generate_maze(other));
  EXPECT_NE(fresh_seed(), fresh_seed());
}

// The bounded mapping: every value below the bound comes, and none at or above it.
TEST(Random, BelowCoversItsRange) {
  Random random(0);
  for (uint32_t bound : {1u, 2u, 3u, 4u, 100u, 1000u}) {
    std::vector<int> counts(bound);
    for (uint32_t i = 0; i < bound * 200; ++i) {
      const uint32_t value = random.Below(bound);
      ASSERT_LT(value, bound);
      ++counts[value];
    }
    for (uint32_t value = 0; value < bound; ++value) EXPECT_GT(counts[value], 100) << bound;
  }
}

}  // namespace
