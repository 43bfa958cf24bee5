// Mazes in a shape: perfect inside it and nothing open outside, for every algorithm that takes
// one; Wilson's and Aldous-Broder's uniform over the spanning trees of a region that is no
// rectangle; the ends farthest apart the ends of the maze's diameter; and what lies outside a
// maze told as the views draw it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "generate/generator.h"
#include "generate/making_log.h"
#include "generate/maze_ends.h"
#include "generate/texture.h"

namespace {

const Algorithm kShapeAlgorithms[] = {Algorithm::kWilson,      Algorithm::kAldousBroder,
                                      Algorithm::kBacktracker, Algorithm::kHuntAndKill,
                                      Algorithm::kKruskal,     Algorithm::kPrim,
                                      Algorithm::kGrowingTree};

// A shape of `rows` x `columns` cells: rooms added one by one next to those already in, from a
// random room, until about `share` of them are; each room's cell and, at random, some cells
// round it (the walls and posts a drawn shape covers too, which must not matter).
std::vector<uint8_t> random_shape(int rows, int columns, double share, std::mt19937& random) {
  const int room_rows = (rows + 1) / 2, room_columns = (columns + 1) / 2;
  std::vector<uint8_t> in(static_cast<size_t>(room_rows) * room_columns, 0);
  std::vector<int> frontier = {static_cast<int>(random() % in.size())};
  const size_t wanted = std::max<size_t>(2, static_cast<size_t>(share * in.size()));
  size_t count = 0;
  while (count < wanted && !frontier.empty()) {
    const size_t pick = random() % frontier.size();
    const int room = frontier[pick];
    frontier.erase(frontier.begin() + static_cast<long>(pick));
    if (in[room]) continue;
    in[room] = 1;
    ++count;
    const int r = room / room_columns, c = room % room_columns;
    if (c + 1 < room_columns) frontier.push_back(room + 1);
    if (c > 0) frontier.push_back(room - 1);
    if (r > 0) frontier.push_back(room - room_columns);
    if (r + 1 < room_rows) frontier.push_back(room + room_columns);
  }
  std::vector<uint8_t> shape(static_cast<size_t>(rows) * columns, 0);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const bool room = r % 2 == 0 && c % 2 == 0;
      const int owner = (r / 2) * room_columns + c / 2;  // the room above and left of the cell
      shape[static_cast<size_t>(r) * columns + c] = room ? in[owner] : in[owner] && random() % 2;
    }
  }
  return shape;
}

bool inside_room(const std::vector<uint8_t>& shape, int columns, int r, int c) {
  return r % 2 == 0 && c % 2 == 0 && shape[static_cast<size_t>(r) * columns + c] != 0;
}

// Checks that `cells` are a perfect maze of the shape's rooms: every inside room open, every
// other open cell a wall between two inside rooms side by side, the open cells one part, and
// (perfect) one fewer passages than rooms. Returns the rooms.
int expect_perfect_in_shape(const std::vector<uint8_t>& cells, const std::vector<uint8_t>& shape,
                            int rows, int columns, bool perfect, const std::string& name) {
  int rooms = 0, open = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const bool is_open = cells[static_cast<size_t>(r) * columns + c] == 0;
      open += is_open;
      if (inside_room(shape, columns, r, c)) {
        ++rooms;
        EXPECT_TRUE(is_open) << name << ": room " << r + 1 << "," << c + 1 << " closed";
        continue;
      }
      if (!is_open) continue;
      const bool across = r % 2 == 0 && c % 2 == 1 && c + 1 < columns &&
                          inside_room(shape, columns, r, c - 1) && inside_room(shape, columns, r, c + 1);
      const bool down = r % 2 == 1 && c % 2 == 0 && r + 1 < rows &&
                        inside_room(shape, columns, r - 1, c) && inside_room(shape, columns, r + 1, c);
      EXPECT_TRUE(across || down) << name << ": " << r + 1 << "," << c + 1 << " open outside";
    }
  }
  if (perfect) {
    EXPECT_EQ(open, 2 * rooms - 1) << name << ": not a tree";
  }
  // One part.
  std::vector<uint8_t> seen(cells.size(), 0);
  std::deque<int> queue;
  for (int i = 0; i < rows * columns && queue.empty(); ++i) {
    if (cells[i] == 0) queue.push_back(i), seen[i] = 1;
  }
  int reached = 0;
  while (!queue.empty()) {
    const int cell = queue.front();
    queue.pop_front();
    ++reached;
    const int r = cell / columns, c = cell % columns;
    for (const auto& [nr, nc] : {std::pair{r, c + 1}, {r, c - 1}, {r - 1, c}, {r + 1, c}}) {
      if (nr < 0 || nr >= rows || nc < 0 || nc >= columns) continue;
      const int next = nr * columns + nc;
      if (cells[next] == 0 && !seen[next]) seen[next] = 1, queue.push_back(next);
    }
  }
  EXPECT_EQ(reached, open) << name << ": in parts";
  return rooms;
}

MazeRecipe shaped(Algorithm algorithm, int rows, int columns, uint64_t seed,
                  std::vector<uint8_t> shape, MazeKind kind = MazeKind::kPerfect, int percent = 0) {
  MazeRecipe recipe = {rows, columns, kind, percent, seed};
  recipe.algorithm = algorithm;
  recipe.shape = std::make_shared<const std::vector<uint8_t>>(std::move(shape));
  return recipe;
}

TEST(Shapes, PerfectInsideEveryShape) {
  std::mt19937 random(50);
  for (int round = 0; round < 60; ++round) {
    const int rows = 2 + static_cast<int>(random() % 40), columns = 2 + static_cast<int>(random() % 40);
    const std::vector<uint8_t> shape = random_shape(rows, columns, 0.2 + (random() % 70) / 100.0, random);
    const ShapeRooms counted = shape_rooms(rows, columns, shape);
    EXPECT_EQ(counted.parts, 1) << round;
    for (const Algorithm algorithm : kShapeAlgorithms) {
      const std::string name = std::string(algorithm_name(algorithm)) + " round " +
                               std::to_string(round) + " " + std::to_string(rows) + "x" +
                               std::to_string(columns);
      const MazeRecipe recipe = shaped(algorithm, rows, columns, 7 + round, shape);
      const std::vector<uint8_t> cells = generate_maze(recipe);
      const int rooms = expect_perfect_in_shape(cells, shape, rows, columns, true, name);
      EXPECT_EQ(rooms, counted.rooms) << name;
      MakingLog log;
      EXPECT_EQ(generate_maze(recipe, &log), cells) << name << ": the log changes the maze";
      EXPECT_EQ(generate_maze(recipe), cells) << name << ": not the same for the seed";
      // Loops inside the shape only.
      const std::vector<uint8_t> loops =
          generate_maze(shaped(algorithm, rows, columns, 7 + round, shape, MazeKind::kLoops, 40));
      expect_perfect_in_shape(loops, shape, rows, columns, false, name + " loops");
      if (HasFailure()) return;
    }
  }
}

TEST(Shapes, PartsAndRoomsCounted) {
  // Two blobs of rooms apart, and then joined by a room between them.
  std::vector<uint8_t> shape(9 * 9, 0);
  for (const auto& [r, c] : {std::pair{0, 0}, {0, 2}, {2, 0}, {6, 6}, {8, 8}, {6, 8}}) {
    shape[static_cast<size_t>(r) * 9 + c] = 1;
  }
  EXPECT_EQ(shape_rooms(9, 9, shape).parts, 2);
  EXPECT_EQ(shape_rooms(9, 9, shape).rooms, 6);
  // A cell between rooms joins nothing: only rooms side by side do.
  shape[1 * 9 + 1] = shape[4 * 9 + 5] = 1;
  EXPECT_EQ(shape_rooms(9, 9, shape).parts, 2);
  for (const auto& [r, c] : {std::pair{2, 2}, {2, 4}, {4, 4}, {4, 6}}) shape[static_cast<size_t>(r) * 9 + c] = 1;
  EXPECT_EQ(shape_rooms(9, 9, shape).parts, 1);
  EXPECT_EQ(shape_rooms(9, 9, shape).rooms, 10);
  EXPECT_EQ(shape_rooms(3, 3, std::vector<uint8_t>(9, 0)).rooms, 0);
}

// The spanning trees of the rooms of `shape`, counted by Kirchhoff's theorem: the determinant
// of the Laplacian with one room's row and column struck out.
double spanning_trees(const std::vector<uint8_t>& shape, int rows, int columns) {
  std::vector<int> rooms;
  std::map<int, int> number;
  for (int r = 0; r < rows; r += 2) {
    for (int c = 0; c < columns; c += 2) {
      if (shape[static_cast<size_t>(r) * columns + c]) {
        number[r * columns + c] = static_cast<int>(rooms.size());
        rooms.push_back(r * columns + c);
      }
    }
  }
  const int n = static_cast<int>(rooms.size());
  std::vector<std::vector<double>> laplacian(n, std::vector<double>(n, 0));
  for (int i = 0; i < n; ++i) {
    const int r = rooms[i] / columns, c = rooms[i] % columns;
    for (const auto& [nr, nc] : {std::pair{r, c + 2}, {r + 2, c}}) {
      if (nr >= rows || nc >= columns || !shape[static_cast<size_t>(nr) * columns + nc]) continue;
      const int j = number[nr * columns + nc];
      laplacian[i][i] += 1, laplacian[j][j] += 1, laplacian[i][j] -= 1, laplacian[j][i] -= 1;
    }
  }
  double determinant = 1;
  for (int k = 1; k < n; ++k) {  // row and column 0 struck out
    int pivot = k;
    for (int i = k + 1; i < n; ++i) {
      if (std::abs(laplacian[i][k]) > std::abs(laplacian[pivot][k])) pivot = i;
    }
    std::swap(laplacian[k], laplacian[pivot]);
    if (pivot != k) determinant = -determinant;
    determinant *= laplacian[k][k];
    for (int i = k + 1; i < n; ++i) {
      const double factor = laplacian[i][k] / laplacian[k][k];
      for (int j = k; j < n; ++j) laplacian[i][j] -= factor * laplacian[k][j];
    }
  }
  return determinant;
}

// On a region of eight rooms that is no rectangle (3 x 3 rooms less a corner), each of its
// spanning trees comes equally often from Wilson's and Aldous-Broder's algorithms, by a
// chi-square test, which the biased algorithms fail.
TEST(Shapes, UniformSpanningTreesOfARegion) {
  std::vector<uint8_t> shape(5 * 5, 1);
  shape[4 * 5 + 4] = 0;
  const int trees = static_cast<int>(std::lround(spanning_trees(shape, 5, 5)));
  ASSERT_EQ(trees, 56);  // as counted by hand: 10 walls, 7 of them in each tree
  const int each = 60;
  // The 0.999 quantile of chi-square with trees - 1 degrees of freedom (Wilson-Hilferty).
  const double k = trees - 1, limit = k * std::pow(1 - 2 / (9 * k) + 3.09 * std::sqrt(2 / (9 * k)), 3);
  const auto chi_square = [&](Algorithm algorithm, size_t* distinct) {
    std::map<std::vector<uint8_t>, int> counts;
    for (int i = 0; i < trees * each; ++i) {
      ++counts[generate_maze(shaped(algorithm, 5, 5, static_cast<uint64_t>(i) * 7919 + 3, shape))];
    }
    *distinct = counts.size();
    double sum = 0;
    for (const auto& entry : counts) sum += (entry.second - each) * (entry.second - each);
    sum += static_cast<double>(trees - static_cast<int>(counts.size())) * each * each;
    return sum / each;
  };
  for (const Algorithm algorithm : {Algorithm::kWilson, Algorithm::kAldousBroder}) {
    size_t distinct = 0;
    EXPECT_LT(chi_square(algorithm, &distinct), limit) << algorithm_name(algorithm);
    EXPECT_EQ(distinct, static_cast<size_t>(trees)) << algorithm_name(algorithm);
  }
  for (const Algorithm algorithm : {Algorithm::kBacktracker, Algorithm::kKruskal}) {
    size_t distinct = 0;
    EXPECT_GT(chi_square(algorithm, &distinct), limit) << algorithm_name(algorithm) << " looks uniform";
  }
}

// Each cell's distance along the maze from the cell `from` (an index), -1 where it is not
// reached.
std::vector<int> distances_from(const std::vector<uint8_t>& cells, int rows, int columns, int from) {
  std::vector<int> distance(cells.size(), -1);
  std::deque<int> queue = {from};
  distance[from] = 0;
  while (!queue.empty()) {
    const int cell = queue.front();
    queue.pop_front();
    const int r = cell / columns, c = cell % columns;
    for (const auto& [nr, nc] : {std::pair{r, c + 1}, {r, c - 1}, {r - 1, c}, {r + 1, c}}) {
      if (nr < 0 || nr >= rows || nc < 0 || nc >= columns) continue;
      const int next = nr * columns + nc;
      if (cells[next] == 0 && distance[next] < 0) distance[next] = distance[cell] + 1, queue.push_back(next);
    }
  }
  return distance;
}

// Every room's distance to every other, by a search from each: the maze's diameter.
int room_diameter(const std::vector<uint8_t>& cells, int rows, int columns) {
  const auto room = [&](int cell) {
    return cells[cell] == 0 && (cell / columns) % 2 == 0 && (cell % columns) % 2 == 0;
  };
  int diameter = 0;
  for (int from = 0; from < rows * columns; ++from) {
    if (!room(from)) continue;
    const std::vector<int> distance = distances_from(cells, rows, columns, from);
    for (int to = 0; to < rows * columns; ++to) {
      if (room(to)) diameter = std::max(diameter, distance[to]);
    }
  }
  return diameter;
}

int distance_between(const std::vector<uint8_t>& cells, int rows, int columns, const Cell& a,
                     const Cell& b) {
  return distances_from(cells, rows, columns, (a.row - 1) * columns + a.column - 1)
      [(b.row - 1) * columns + b.column - 1];
}

TEST(Shapes, FarthestEndsAreTheDiameter) {
  std::mt19937 random(51);
  for (int round = 0; round < 80; ++round) {
    const int rows = 1 + static_cast<int>(random() % 25), columns = 1 + static_cast<int>(random() % 25);
    const Algorithm algorithm = kShapeAlgorithms[round % 7];
    MazeRecipe recipe = {rows, columns, MazeKind::kPerfect, 0, static_cast<uint64_t>(round)};
    recipe.algorithm = algorithm;
    if (round % 2 == 1 && rows > 2 && columns > 2) {
      recipe = shaped(algorithm, rows, columns, round, random_shape(rows, columns, 0.5, random));
    }
    const std::vector<uint8_t> cells = generate_maze(recipe);
    const SearchEnds corners = recipe.shape ? rooms_nearest_corners(rows, columns, cells)
                                          : SearchEnds{{1, 1}, {rows, columns}};
    const SearchEnds ends = farthest_ends(rows, columns, cells, corners.start, true);
    const std::string name = std::string(algorithm_name(algorithm)) + " round " + std::to_string(round);
    for (const Cell& end : {ends.start, ends.target}) {
      EXPECT_TRUE(end.row % 2 == 1 && end.column % 2 == 1) << name << ": not a room";
      EXPECT_EQ(cells[static_cast<size_t>(end.row - 1) * columns + end.column - 1], 0) << name;
    }
    EXPECT_EQ(distance_between(cells, rows, columns, ends.start, ends.target),
              room_diameter(cells, rows, columns))
        << name;
    EXPECT_TRUE(ends.start.row < ends.target.row ||
                (ends.start.row == ends.target.row && ends.start.column <= ends.target.column))
        << name << ": the start comes first";
  }
}

TEST(Shapes, EndsNearestTheCorners) {
  // Rooms at (1,3), (3,1), (3,5), (5,3): the first two are as near the top-left, the first in
  // reading order wins; (5,3) and (3,5) likewise for the bottom-right.
  std::vector<uint8_t> cells(5 * 5, 1);
  for (const auto& [r, c] : {std::pair{0, 2}, {2, 0}, {2, 4}, {4, 2}}) cells[static_cast<size_t>(r) * 5 + c] = 0;
  const SearchEnds ends = rooms_nearest_corners(5, 5, cells);
  EXPECT_EQ(ends.start.row, 1);
  EXPECT_EQ(ends.start.column, 3);
  EXPECT_EQ(ends.target.row, 3);
  EXPECT_EQ(ends.target.column, 5);
}

// The outside of a maze in a shape is blocked, with no open cell round it; no cell of a maze of
// the whole rectangle is outside; a room or two blocked in a typed maze are not an outside.
TEST(Shapes, OutsideAsTheViewsTellIt) {
  std::mt19937 random(52);
  for (int round = 0; round < 40; ++round) {
    const int rows = 5 + static_cast<int>(random() % 30), columns = 5 + static_cast<int>(random() % 30);
    const std::vector<uint8_t> shape = random_shape(rows, columns, 0.4, random);
    const std::vector<uint8_t> cells =
        generate_maze(shaped(kShapeAlgorithms[round % 7], rows, columns, round, shape));
    const std::vector<uint8_t> outside = outside_cells(rows, columns, cells);
    ASSERT_EQ(outside.size(), cells.size()) << round;
    int count = 0;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        bool near_open = false;
        for (int nr = std::max(0, r - 1); nr <= std::min(rows - 1, r + 1); ++nr) {
          for (int nc = std::max(0, c - 1); nc <= std::min(columns - 1, c + 1); ++nc) {
            near_open = near_open || cells[static_cast<size_t>(nr) * columns + nc] == 0;
          }
        }
        const size_t at = static_cast<size_t>(r) * columns + c;
        // Far from every room of the shape: outside for sure.
        bool far = true;
        for (int nr = std::max(0, r - 3); nr <= std::min(rows - 1, r + 3); ++nr) {
          for (int nc = std::max(0, c - 3); nc <= std::min(columns - 1, c + 3); ++nc) {
            far = far && cells[static_cast<size_t>(nr) * columns + nc] != 0;
          }
        }
        if (near_open) {
          EXPECT_EQ(outside[at], 0) << round << ": " << r + 1 << "," << c + 1;
        }
        if (far) {
          EXPECT_EQ(outside[at], 1) << round << ": " << r + 1 << "," << c + 1;
        }
        count += outside[at];
      }
    }
    EXPECT_GT(count, 0) << round;
    MazeRecipe whole = {rows, columns, MazeKind::kLoops, 30, static_cast<uint64_t>(round)};
    EXPECT_TRUE(outside_cells(rows, columns, generate_maze(whole)).empty()) << round;
    if (HasFailure()) return;
  }
  // Typed: a blocked room, and a blocked corner of rooms, walled in but holding no post.
  const std::vector<uint8_t> typed = {0, 0, 0, 0, 0,
                                      0, 1, 1, 1, 0,
                                      0, 1, 1, 1, 0,
                                      0, 1, 1, 1, 0,
                                      0, 0, 0, 0, 0};
  EXPECT_TRUE(outside_cells(3, 3, std::vector<uint8_t>{0, 1, 0, 1, 1, 1, 1, 1, 1}).empty());
  EXPECT_TRUE(outside_cells(5, 5, typed).empty());
}

}  // namespace
