// --measure's texture against a plain count on many random mazes of every shape and density,
// every start and target: open cells, dead ends, junctions, loops (by union-find), the shortest
// path (by a plain breadth-first search) and the rooms layout.
#include "generate/texture.h"

#include <gtest/gtest.h>

#include <deque>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "generate/generator.h"

namespace {

// Recounts a maze's figures by slow, direct means and holds measure_texture to them field by
// field. plain_texture sweeps the grid once for the cell counts, the layout and the union-find,
// then walks breadth first for the path, and expect_same compares the two results. The test gives
// both sides the same cells, row by row with 0 for open, and the same 1-based start and target,
// first on random grids and then on generate_maze's output.
Texture plain_texture(int rows, int columns, const std::vector<uint8_t>& cells, int start_row,
                      int start_column, int target_row, int target_column) {
  Texture texture;
  // Positions outside the grid count as closed, so the neighbours of edge cells can be asked about
  // freely. r and c are 0-based here, unlike the start and target parameters.
  const auto open = [&](int r, int c) {
    return r >= 0 && r < rows && c >= 0 && c < columns && cells[r * columns + c] == 0;
  };
  std::vector<int> parent(cells.size());
  std::iota(parent.begin(), parent.end(), 0);
  const auto find = [&](int cell) {
    while (parent[cell] != cell) cell = parent[cell];
    return cell;
  };
  int64_t edges = 0, parts = 0;
  bool layout = true;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // The exempt cell is the last corner, not the target passed in. With even numbers of rows
      // and columns it falls on odd, odd: in a 4x4 grid it is (3,3), which may be open without
      // breaking the layout.
      const bool target = r == rows - 1 && c == columns - 1;
      // Both layout checks must come before closed cells are skipped, since a blocked room is what
      // the first one looks for.
      if (r % 2 == 0 && c % 2 == 0 && !open(r, c)) layout = false;
      if (r % 2 == 1 && c % 2 == 1 && open(r, c) && !target) layout = false;
      if (!open(r, c)) continue;
      ++texture.open;
      const int ways = open(r, c + 1) + open(r, c - 1) + open(r - 1, c) + open(r + 1, c);
      texture.dead_ends += ways == 1;
      texture.junctions += ways >= 3;
      if (r % 2 == 0 && c % 2 == 0) {
        ++texture.rooms;
        texture.dead_end_rooms += ways == 1;
      }
      // Looking only right and down meets each pair of neighbours once. An edge inside one part
      // still counts, while its union sets a root to itself and changes nothing.
      for (const auto& [nr, nc] : {std::pair{r, c + 1}, {r + 1, c}}) {
        if (!open(nr, nc)) continue;
        ++edges;
        parent[find(nr * columns + nc)] = find(r * columns + c);
      }
    }
  }
  // A blocked cell stays its own root, so only open roots count as parts.
  for (size_t cell = 0; cell < cells.size(); ++cell) {
    parts += cells[cell] == 0 && find(static_cast<int>(cell)) == static_cast<int>(cell);
  }
  // Joining the open cells into their parts takes open - parts edges, and each further edge closes
  // a loop. An open 2x2 block has 4 edges, 4 cells and 1 part: 4 - 4 + 1 = 1. A 1x4 corridor has 3
  // edges: 3 - 4 + 1 = 0.
  texture.loops = edges - texture.open + parts;
  texture.rooms_layout = layout;
  // The path: from the start whatever it is, to an open target.
  std::vector<int> distance(cells.size(), 0);
  const int start = (start_row - 1) * columns + start_column - 1;
  const int target = (target_row - 1) * columns + target_column - 1;
  std::deque<int> queue = {start};
  // Distances count cells, not steps, which leaves 0 free to mean not reached.
  distance[start] = 1;
  while (!queue.empty()) {
    const int cell = queue.front();
    queue.pop_front();
    const int r = cell / columns, c = cell % columns;
    for (const auto& [nr, nc] : {std::pair{r, c + 1}, {r, c - 1}, {r - 1, c}, {r + 1, c}}) {
      if (open(nr, nc) && distance[nr * columns + nc] == 0) {
        distance[nr * columns + nc] = distance[cell] + 1;
        queue.push_back(nr * columns + nc);
      }
    }
  }
  // A start that is also the target gives a path of 1, even on a blocked cell.
  if (start == target || (cells[target] == 0 && distance[target] > 0)) {
    texture.path_cells = distance[target];
  }
  return texture;
}

void expect_same(const Texture& got, const Texture& want, const std::string& name) {
  EXPECT_EQ(got.open, want.open) << name;
  EXPECT_EQ(got.dead_ends, want.dead_ends) << name;
  EXPECT_EQ(got.junctions, want.junctions) << name;
  EXPECT_EQ(got.loops, want.loops) << name;
  EXPECT_EQ(got.path_cells, want.path_cells) << name;
  EXPECT_EQ(got.rooms_layout, want.rooms_layout) << name;
  // Off the layout the room counts are not held to agree.
  if (want.rooms_layout) {
    EXPECT_EQ(got.rooms, want.rooms) << name;
    EXPECT_EQ(got.dead_end_rooms, want.dead_end_rooms) << name;
  }
}

TEST(Texture, AsCountedPlainly) {
  std::mt19937 random(21);
  for (int round = 0; round < 3000; ++round) {
    // Small grids first, where odd shapes and single rows come up often, then sides of up to 40.
    const int rows = std::uniform_int_distribution<int>(1, round < 2000 ? 6 : 40)(random);
    const int columns = std::uniform_int_distribution<int>(1, round < 2000 ? 6 : 40)(random);
    const double density = std::uniform_real_distribution<double>(0, 0.7)(random);
    std::bernoulli_distribution blocked(density);
    std::vector<uint8_t> cells(static_cast<size_t>(rows) * columns);
    for (uint8_t& cell : cells) cell = blocked(random);
    std::uniform_int_distribution<int> row(1, rows), column(1, columns);
    // The ends are drawn apart from the walls and from each other, so they may be blocked or
    // coincide.
    const int start_row = row(random), start_column = column(random);
    const int target_row = row(random), target_column = column(random);
    const std::string name = "round " + std::to_string(round);
    expect_same(measure_texture(rows, columns, cells, start_row, start_column, target_row,
                                target_column),
                plain_texture(rows, columns, cells, start_row, start_column, target_row,
                              target_column),
                name);
    // EXPECT does not stop the test, so this keeps one mismatch from being followed by thousands
    // more.
    if (HasFailure()) return;
  }
  // The generator's mazes, which are on the rooms layout, with and without loops.
  for (uint64_t seed = 0; seed < 60; ++seed) {
    MazeRecipe recipe = {static_cast<int32_t>(1 + seed % 23), static_cast<int32_t>(1 + seed * 7 % 31),
                         seed % 2 ? MazeKind::kLoops : MazeKind::kPerfect, 30, seed};
    // Seeds 11 apart use the same algorithm but differ in parity, so each of these 11 is measured
    // both with loops and without.
    recipe.algorithm = kAlgorithms[seed % 11];
    const std::vector<uint8_t> cells = generate_maze(recipe);
    const Texture texture =
        measure_texture(recipe.rows, recipe.columns, cells, 1, 1, recipe.rows, recipe.columns);
    // Agreement alone would not do: both sides could say false, and expect_same would then skip
    // the rooms.
    EXPECT_TRUE(texture.rooms_layout) << "seed " << seed;
    expect_same(texture,
                plain_texture(recipe.rows, recipe.columns, cells, 1, 1, recipe.rows, recipe.columns),
                "seed " + std::to_string(seed));
  }
}

}  // namespace
