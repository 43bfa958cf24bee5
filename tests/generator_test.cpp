// The maze generator: every size and kind in the exact input format, with the start and the
// target open; perfect mazes are trees of open cells, mazes with loops are connected and have
// cycles; and the dialogue reads each without complaint and finds its path.
#include "generate/generator.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "console/dialogue.h"
#include "formats/maze_text.h"
#include "generate/making_log.h"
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

namespace {

// Each algorithm with the name --algorithm gives it, the growing tree's two extremes too.
struct Variant {
  std::string name;
  Algorithm algorithm;
  int newest_percent;
};

const Variant kVariants[] = {
    {"wilson", Algorithm::kWilson, 50},
    {"aldous-broder", Algorithm::kAldousBroder, 50},
    {"backtracker", Algorithm::kBacktracker, 50},
    {"hunt-and-kill", Algorithm::kHuntAndKill, 50},
    {"kruskal", Algorithm::kKruskal, 50},
    {"prim", Algorithm::kPrim, 50},
    {"eller", Algorithm::kEller, 50},
    {"sidewinder", Algorithm::kSidewinder, 50},
    {"binary-tree", Algorithm::kBinaryTree, 50},
    {"growing-tree", Algorithm::kGrowingTree, 50},
    {"growing-tree:0", Algorithm::kGrowingTree, 0},
    {"growing-tree:100", Algorithm::kGrowingTree, 100},
    {"recursive-division", Algorithm::kRecursiveDivision, 50},
};

MazeRecipe recipe_of(const Variant& variant, int rows, int columns, uint64_t seed,
                     MazeKind kind = MazeKind::kPerfect, int percent = 0) {
  MazeRecipe recipe = {rows, columns, kind, percent, seed};
  recipe.algorithm = variant.algorithm;
  recipe.newest_percent = variant.newest_percent;
  return recipe;
}

// The rooms layout: rooms (odd row and column, from 1) open, posts (even and even) blocked but
// the target, and a last row or column of an even size blocked but the spur to the target.
void expect_rooms_layout(const std::vector<uint8_t>& cells, int rows, int columns,
                         const std::string& name) {
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const uint8_t cell = cells[static_cast<size_t>(r) * columns + c];
      const bool target = r == rows - 1 && c == columns - 1;
      const bool spur = rows % 2 == 0 && columns % 2 == 0 && r == rows - 2 && c == columns - 1;
      if (r % 2 == 0 && c % 2 == 0) {
        EXPECT_EQ(cell, 0) << name << ": room " << r + 1 << "," << c + 1;
      }
      if (r % 2 == 1 && c % 2 == 1 && !target) {
        EXPECT_EQ(cell, 1) << name << ": post " << r + 1 << "," << c + 1;
      }
      const bool last_row_unused = rows % 2 == 0 && r == rows - 1;
      const bool last_column_unused = columns % 2 == 0 && c == columns - 1;
      if ((last_row_unused || last_column_unused) && !target && !spur) {
        EXPECT_EQ(cell, 1) << name << ": outside the rooms at " << r + 1 << "," << c + 1;
      }
    }
  }
}

// Plays `log` forwards from its first state; returns the states after each step, row by row.
std::vector<std::vector<uint8_t>> states_of(const MakingLog& log) {
  std::vector<std::vector<uint8_t>> states = {log.initial()};
  std::vector<uint8_t> now = log.initial();
  for (const uint32_t entry : log.entries()) {
    now[entry & MakingLog::kCellBits] = static_cast<uint8_t>(entry >> MakingLog::kStateShift & 3);
    if (entry & MakingLog::kEndBit) states.push_back(now);
  }
  return states;
}

// Every algorithm makes a perfect maze on the rooms layout, on every small size and on the
// largest, and its log replays to exactly that maze, one step a move: a head that moves to a
// neighbouring room, or (headless) one wall opened, or (recursive division) one wall cell added.
TEST(Algorithms, PerfectOnEverySizeAndLoggedStepByStep) {
  std::vector<std::pair<int, int>> sizes;
  for (int rows = 1; rows <= 9; ++rows) {
    for (int columns = 1; columns <= 9; ++columns) sizes.emplace_back(rows, columns);
  }
  sizes.insert(sizes.end(), {{51, 51}, {40, 61}});
  uint64_t seed = 11;
  for (const Variant& variant : kVariants) {
    for (const auto& [rows, columns] : sizes) {
      const std::string name = variant.name + " " + std::to_string(rows) + "x" + std::to_string(columns);
      const MazeRecipe recipe = recipe_of(variant, rows, columns, seed++);
      MakingLog log;
      const std::vector<uint8_t> cells = generate_maze(recipe, &log);
      ASSERT_EQ(cells, generate_maze(recipe)) << name << ": the log changes the maze";
      const Shape shape = shape_of(cells, rows, columns);
      EXPECT_TRUE(shape.connected) << name;
      EXPECT_EQ(shape.adjacent_pairs, shape.open - 1) << name << ": not a tree";
      expect_rooms_layout(cells, rows, columns, name);
      const std::vector<std::vector<uint8_t>> states = states_of(log);
      ASSERT_EQ(states.size(), log.steps() + 1) << name;
      std::vector<uint8_t> maze(cells.size());
      for (size_t i = 0; i < cells.size(); ++i) maze[i] = cells[i] ? MakingLog::kUncarved : MakingLog::kCarved;
      EXPECT_EQ(states.back(), maze) << name << ": the last step is not the maze";
      EXPECT_EQ(log.headed(), has_head(variant.algorithm)) << name;
      // The steps but the last, which adds the spur and the ends.
      const int rooms = ((rows + 1) / 2) * ((columns + 1) / 2);
      size_t entry = 0;
      int previous_head = -1;
      for (size_t step = 0; step + 1 < log.steps(); ++step) {
        size_t end = entry;
        while ((log.entries()[end] & MakingLog::kEndBit) == 0) ++end;
        const std::vector<uint8_t>& before = states[step];
        const std::vector<uint8_t>& after = states[step + 1];
        int opened = 0, closed = 0;
        for (size_t i = 0; i < before.size(); ++i) {
          opened += before[i] != MakingLog::kCarved && after[i] == MakingLog::kCarved;
          closed += before[i] == MakingLog::kCarved && after[i] == MakingLog::kUncarved;
        }
        const uint32_t last = log.entries()[end];
        const int cell = static_cast<int>(last & MakingLog::kCellBits);
        if (log.headed()) {
          ASSERT_TRUE(last & MakingLog::kHeadBit) << name << ", step " << step << ": no head";
          EXPECT_TRUE(cell / columns % 2 == 0 && cell % columns % 2 == 0)
              << name << ", step " << step << ": the head is not in a room";
          // The walks move one room at a time; the others may jump to a new room.
          const bool walks = variant.algorithm == Algorithm::kAldousBroder ||
                             variant.algorithm == Algorithm::kBacktracker;
          if (walks && previous_head >= 0) {
            const int distance = std::abs(cell / columns - previous_head / columns) +
                                 std::abs(cell % columns - previous_head % columns);
            EXPECT_EQ(distance, 2) << name << ", step " << step << ": the head jumps";
          }
          previous_head = cell;
        } else if (variant.algorithm == Algorithm::kRecursiveDivision) {
          EXPECT_EQ(closed, 1) << name << ", step " << step;
          EXPECT_EQ(opened, 0) << name << ", step " << step;
        } else {
          EXPECT_EQ(closed, 0) << name << ", step " << step;
          // One wall, and the rooms on its sides that were not open yet.
          EXPECT_GE(opened, 1) << name << ", step " << step;
          EXPECT_LE(opened, 3) << name << ", step " << step;
          // A room alone only when there is no wall to open.
          EXPECT_FALSE(cell / columns % 2 == 0 && cell % columns % 2 == 0 && opened == 1 &&
                       rooms > 1)
              << name << ", step " << step << ": a room opened without a wall";
        }
        entry = end + 1;
      }
      // A head's walk carves every room but the first once; the others open every wall of the
      // tree once (or, recursive division, close every other one).
      if (variant.algorithm == Algorithm::kKruskal || variant.algorithm == Algorithm::kPrim ||
          variant.algorithm == Algorithm::kEller || variant.algorithm == Algorithm::kSidewinder ||
          variant.algorithm == Algorithm::kBinaryTree) {
        EXPECT_GE(log.steps(), static_cast<size_t>(rooms - 1)) << name;
      }
    }
  }
}

// Wilson's walk waiting to join the tree, as its making shows it step by step: every waiting wall
// lies between two waiting rooms, so that a loop erased takes its walls with it.
TEST(Algorithms, WilsonsWaitingWalkShownWhole) {
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    const int rows = 21, columns = 25;
    MazeRecipe recipe = recipe_of(kVariants[0], rows, columns, seed);
    MakingLog log;
    generate_maze(recipe, &log);
    const std::vector<std::vector<uint8_t>> states = states_of(log);
    size_t erased_walls = 0;
    for (size_t step = 0; step < states.size(); ++step) {
      const std::vector<uint8_t>& state = states[step];
      const auto waiting = [&](int r, int c) {
        return state[static_cast<size_t>(r) * columns + c] == MakingLog::kWaiting;
      };
      for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
          if (!waiting(r, c) || (r % 2 == 0 && c % 2 == 0)) continue;
          const bool between = r % 2 == 0 ? waiting(r, c - 1) && waiting(r, c + 1)
                                          : waiting(r - 1, c) && waiting(r + 1, c);
          ASSERT_TRUE(between) << "seed " << seed << ", step " << step << ": the wall at "
                               << r + 1 << "," << c + 1 << " waits without its rooms";
        }
      }
      if (step > 0) {
        for (size_t i = 0; i < state.size(); ++i) {
          const bool wall = (i / columns) % 2 != (i % columns) % 2;
          erased_walls += wall && states[step - 1][i] == MakingLog::kWaiting &&
                          state[i] == MakingLog::kUncarved;
        }
      }
    }
    EXPECT_GT(erased_walls, 0u) << "seed " << seed << ": no loop was erased";
  }
}

// The largest mazes, odd and even, and loops on top of every algorithm.
TEST(Algorithms, LargestAndWithLoops) {
  uint64_t seed = 5;
  for (const Variant& variant : kVariants) {
    for (const auto& [rows, columns] : {std::pair{1000, 1000}, {999, 998}}) {
      const std::string name = variant.name + " " + std::to_string(rows) + "x" + std::to_string(columns);
      const std::vector<uint8_t> cells = generate_maze(recipe_of(variant, rows, columns, seed++));
      const Shape shape = shape_of(cells, rows, columns);
      EXPECT_TRUE(shape.connected) << name;
      EXPECT_EQ(shape.adjacent_pairs, shape.open - 1) << name << ": not a tree";
    }
    const MazeRecipe loops = recipe_of(variant, 31, 41, seed++, MazeKind::kLoops, 100);
    const std::vector<uint8_t> cells = generate_maze(loops);
    const Shape shape = shape_of(cells, 31, 41);
    EXPECT_TRUE(shape.connected) << variant.name << " with loops";
    // Every wall between two rooms open: a grid of 16 x 21 rooms has 15 x 20 loops.
    EXPECT_EQ(shape.adjacent_pairs - shape.open + 1, 15 * 20) << variant.name << " with loops";
  }
}

// The bytes of each algorithm's mazes, pinned (FNV-1a of the cells) as the generators made them
// before they were made faster: the largest sizes, odd and even, a middling one, and loops, each
// with and (but the largest) without a log of the making.
TEST(Algorithms, SameBytesAsEver) {
  struct Case {
    int rows, columns;
    uint64_t seed;
    int loops;
  };
  const Case cases[] = {{1000, 1000, 5, 0}, {999, 998, 6, 0}, {41, 41, 3, 0}, {131, 77, 2, 10}};
  const std::pair<const char*, std::array<uint64_t, 4>> pinned[] = {
    {"wilson", {0x0b69ac7cf73550d0u, 0xbb182795fbdf9105u, 0x50aaadaed5f4a2d3u, 0xea12aebd04f18832u}},
    {"aldous-broder", {0xe8f730abad489e3cu, 0xc677a5cc73762a8bu, 0x726cba799db73bd7u, 0xe51baede07453913u}},
    {"backtracker", {0xf83ba95db6c32ba4u, 0xb542dd5d632e9507u, 0x5e25688be480d627u, 0xe09cbcf23345e822u}},
    {"hunt-and-kill", {0xff7f9cc04d56103eu, 0x8ead77a618ae8d7fu, 0x418717cd0f70a18fu, 0x0b7946c5266db956u}},
    {"kruskal", {0xe0be0496b73c03fcu, 0xbe71b1fb696bb4d7u, 0x1d72f599d41ca803u, 0xcc86e15205c6a6a6u}},
    {"prim", {0xe0be0496b73c03fcu, 0xbe71b1fb696bb4d7u, 0x1d72f599d41ca803u, 0xcc86e15205c6a6a6u}},
    {"eller", {0xb0f4b2c70b1c87e8u, 0x4c35bd1815bd09e1u, 0xae2fe09b61db2aa7u, 0x5b4be4874935a65eu}},
    {"sidewinder", {0xb3f5dc879413b842u, 0xa9880701482fbf67u, 0x4a64907fa38fbe1bu, 0x68c86491d656b2f2u}},
    {"binary-tree", {0x5c5dbf5721f6357eu, 0xeb5a029baa45143fu, 0x32e985b65de7f82bu, 0xe6d0d147223bb163u}},
    {"growing-tree", {0x2d2bf37ed1e5b748u, 0x2497990d782a87a1u, 0xc234553032d0551bu, 0x68a5dcf4226c392au}},
    {"growing-tree:0", {0x0852dcb94ea60bacu, 0x64a160aca3d9db85u, 0x667620fb81101f97u, 0xaaa5e5bb43d258cbu}},
    {"growing-tree:100", {0xf83ba95db6c32ba4u, 0xb542dd5d632e9507u, 0x5e25688be480d627u, 0xe09cbcf23345e822u}},
    {"recursive-division", {0x46c68050d2250306u, 0xa4c8e277759808efu, 0xe1c8601f1c5398e3u, 0xd8cac19092a5e2f3u}},
  };
  // The makings too, step by step (FNV-1a of the log's entries), for the sizes that are logged:
  // the order in which a maze is made is what its animation and its GIF show, frame by frame.
  const std::pair<const char*, std::array<uint64_t, 3>> pinned_makings[] = {
    {"wilson", {0x5331e320bc4e04acu, 0xcf40498b8ba2223eu, 0xf8ff9db1e5352430u}},
    {"aldous-broder", {0xec123b8f365aff1cu, 0x449d80414271c24cu, 0x9ac5631ff41ddfbfu}},
    {"backtracker", {0xc1b813397096e45au, 0x25888075daf3b776u, 0x3918297a5fdde2e5u}},
    {"hunt-and-kill", {0xd5dc9790929cc5b0u, 0x05584bbcabd6c9a1u, 0xcad859e6953b4e36u}},
    {"kruskal", {0x1d950d0947d644c9u, 0x1f2b47bcf0671c70u, 0xd0137f94aa5b2a0au}},
    {"prim", {0xec8fa55c4d965d29u, 0xd5604d5bbbb455f0u, 0xb58415ac720f624au}},
    {"eller", {0x4f6aba0fca625055u, 0xad82d5d1cb6cb236u, 0x3a1e0d74123b17ceu}},
    {"sidewinder", {0x35fd4efcd91682beu, 0xff641460fb25c850u, 0x9368e96e8ca053acu}},
    {"binary-tree", {0x369d8fc0731f8342u, 0x2bda056437c995a5u, 0xc8a4516640c66a8au}},
    {"growing-tree", {0x4be86a8e876a6f63u, 0x4b39ee46ceb5598bu, 0xdc326e1717913e70u}},
    {"growing-tree:0", {0xb866d7408ee24661u, 0x73c06f9b39c5427fu, 0x6c0e1079a7f5959fu}},
    {"growing-tree:100", {0x403cc1c164ad9236u, 0x21ea233b33bfe83fu, 0xb57824578a10e0fdu}},
    {"recursive-division", {0x5e44dcc5659b6c43u, 0x1c9fe12f84be3717u, 0x82292d43c32e6a13u}},
  };
  const auto digest = [](const std::vector<uint8_t>& cells) {
    uint64_t hash = 0xcbf29ce484222325u;
    for (const uint8_t cell : cells) hash = (hash ^ cell) * 0x100000001b3u;
    return hash;
  };
  const auto log_digest = [](const MakingLog& log) {
    uint64_t hash = 0xcbf29ce484222325u;
    for (const uint32_t entry : log.entries()) {
      for (int shift = 0; shift < 32; shift += 8) {
        hash = (hash ^ (entry >> shift & 0xff)) * 0x100000001b3u;
      }
    }
    return hash;
  };
  ASSERT_EQ(std::size(pinned), std::size(kVariants));
  ASSERT_EQ(std::size(pinned_makings), std::size(kVariants));
  for (size_t v = 0; v < std::size(kVariants); ++v) {
    ASSERT_EQ(kVariants[v].name, pinned[v].first);
    for (size_t c = 0; c < std::size(cases); ++c) {
      const Case& size = cases[c];
      const std::string name = kVariants[v].name + " " + std::to_string(size.rows) + "x" +
                               std::to_string(size.columns);
      const MazeRecipe recipe =
          recipe_of(kVariants[v], size.rows, size.columns, size.seed,
                    size.loops ? MazeKind::kLoops : MazeKind::kPerfect, size.loops);
      EXPECT_EQ(digest(generate_maze(recipe)), pinned[v].second[c]) << name;
      if (size.rows < 1000) {
        MakingLog log;
        EXPECT_EQ(digest(generate_maze(recipe, &log)), pinned[v].second[c]) << name << ", logged";
        EXPECT_EQ(log_digest(log), pinned_makings[v].second[c - 1]) << name << ", its making";
      }
    }
  }
}

// Kruskal's and Prim's algorithms find the one minimum spanning tree of the same weights (Prim's
// walked step by step where its making is logged); the growing tree that always takes the
// newest room is the backtracker.
TEST(Algorithms, SameTreeByTwoRoutes) {
  const Variant& kruskal = kVariants[4];
  const Variant& prim = kVariants[5];
  ASSERT_EQ(prim.name, "prim");
  for (uint64_t seed = 0; seed < 30; ++seed) {
    for (const auto& [rows, columns] : {std::pair{1, 9}, {9, 1}, {7, 9}, {12, 17}, {40, 40}}) {
      const std::string name = std::to_string(rows) + "x" + std::to_string(columns) + " seed " +
                               std::to_string(seed);
      MakingLog log;
      EXPECT_EQ(generate_maze(recipe_of(kruskal, rows, columns, seed, MazeKind::kLoops, 10)),
                generate_maze(recipe_of(prim, rows, columns, seed, MazeKind::kLoops, 10), &log))
          << name;
      EXPECT_EQ(generate_maze(recipe_of(kVariants[2], rows, columns, seed)),
                generate_maze(recipe_of(kVariants[11], rows, columns, seed)))
          << name;
    }
  }
  // Not all alike: other weights, another tree.
  EXPECT_NE(generate_maze(recipe_of(kruskal, 21, 21, 1)), generate_maze(recipe_of(prim, 21, 21, 2)));
}

// The share of rooms that are dead ends (one open neighbour), counted plainly.
double dead_end_share(const std::vector<uint8_t>& cells, int rows, int columns) {
  int rooms = 0, dead_ends = 0;
  for (int r = 0; r < rows; r += 2) {
    for (int c = 0; c < columns; c += 2) {
      int ways = 0;
      const int next[4][2] = {{r, c + 1}, {r, c - 1}, {r - 1, c}, {r + 1, c}};
      for (const auto& [nr, nc] : next) {
        if (nr >= 0 && nr < rows && nc >= 0 && nc < columns && cells[nr * columns + nc] == 0) ++ways;
      }
      ++rooms;
      dead_ends += ways == 1;
    }
  }
  return 100.0 * dead_ends / rooms;
}

// Each algorithm's texture against the published figures: the mean share of dead-end rooms
// over 100 mazes of 51 x 51 (26 x 26 rooms), within a point and a half.
TEST(Algorithms, DeadEndsAsPublished) {
  std::map<std::string, double> mean;
  for (const Variant& variant : kVariants) {
    double sum = 0;
    for (uint64_t seed = 0; seed < 100; ++seed) {
      sum += dead_end_share(generate_maze(recipe_of(variant, 51, 51, 1000 + seed)), 51, 51);
    }
    mean[variant.name] = sum / 100;
    std::printf("%-20s %.1f %%\n", variant.name.c_str(), mean[variant.name]);
  }
  const std::pair<std::string, double> published[] = {
      {"wilson", 29.2},     {"aldous-broder", 29.2}, {"backtracker", 10},
      {"hunt-and-kill", 10}, {"binary-tree", 25},   {"sidewinder", 27},
      {"eller", 28},         {"kruskal", 30},        {"prim", 30},
      {"recursive-division", 23}};
  for (const auto& [name, figure] : published) {
    EXPECT_NEAR(mean[name], figure, 1.5) << name;
  }
  EXPECT_GT(mean["growing-tree"], mean["growing-tree:100"] + 3);
  EXPECT_LT(mean["growing-tree"], mean["growing-tree:0"] - 3);
  EXPECT_NEAR(mean["growing-tree:100"], mean["backtracker"], 0.01);
}

// Wilson's and Aldous-Broder's mazes are uniform spanning trees: on 5 x 5 cells (3 x 3 rooms)
// each of the 192 trees comes equally often, by a chi-square test, which a biased algorithm
// fails.
TEST(Algorithms, UniformSpanningTrees) {
  const int kTrees = 192, kEach = 60;
  // The 0.999 quantile of chi-square with 191 degrees of freedom is about 257.
  const double kLimit = 257;
  const auto chi_square = [&](const Variant& variant, size_t* distinct) {
    std::map<std::vector<uint8_t>, int> counts;
    for (int i = 0; i < kTrees * kEach; ++i) {
      ++counts[generate_maze(recipe_of(variant, 5, 5, static_cast<uint64_t>(i) * 7919 + 3))];
    }
    *distinct = counts.size();
    double sum = 0;
    for (const auto& entry : counts) sum += (entry.second - kEach) * (entry.second - kEach);
    // The trees never made count too.
    sum += static_cast<double>(kTrees - static_cast<int>(counts.size())) * kEach * kEach;
    return sum / kEach;
  };
  for (const Variant& variant : {kVariants[0], kVariants[1]}) {
    size_t distinct = 0;
    const double chi = chi_square(variant, &distinct);
    EXPECT_EQ(distinct, static_cast<size_t>(kTrees)) << variant.name;
    EXPECT_LT(chi, kLimit) << variant.name;
  }
  for (const Variant& variant : {kVariants[2], kVariants[4], kVariants[7]}) {
    size_t distinct = 0;
    EXPECT_GT(chi_square(variant, &distinct), kLimit) << variant.name << " looks uniform";
  }
}

// The names on the command line, and the growing tree's figure.
TEST(Algorithms, Names) {
  for (const Variant& variant : kVariants) {
    MazeRecipe recipe;
    ASSERT_TRUE(parse_algorithm(variant.name, recipe)) << variant.name;
    EXPECT_EQ(recipe.algorithm, variant.algorithm) << variant.name;
    EXPECT_EQ(recipe.newest_percent, variant.newest_percent) << variant.name;
    if (variant.name.find(':') == std::string::npos) {
      EXPECT_EQ(algorithm_name(variant.algorithm), variant.name);
    }
  }
  for (const char* bad : {"", "Wilson", "prim:5", "growing-tree:", "growing-tree:101",
                          "growing-tree:+5", "growing-tree:0x1", "growing-tree:5:5", "wilson "}) {
    MazeRecipe recipe;
    EXPECT_FALSE(parse_algorithm(bad, recipe)) << bad;
  }
}

}  // namespace
