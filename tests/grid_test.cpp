// The grids of other cells: every algorithm makes a spanning tree of the grid's cells whose
// passages join neighbours by the rules written out plainly here; Wilson's and Aldous-Broder's
// trees are uniform; the text reads back what it wrote and names the line and the column of a
// mistake; the searches walk open passages, breadth first as short as a plain search here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "formats/grid_text.h"
#include "generate/generator.h"
#include "generate/graph_makers.h"
#include "generate/random.h"
#include "search/cell_graph.h"
#include "search/grid_search.h"

namespace {

using Name = std::pair<int32_t, int32_t>;  // (row, column) or (ring, cell), from 1

// The plain rules: each line's count of cells, and the neighbours of a cell by its name.
struct PlainGrid {
  // The product's graphs are measured against this second statement of the rules, so it works from
  // names alone and uses neither the graph's cell numbers nor its slots.
  GridKind kind;
  // For a circle, lines is the number of rings and columns plays no part; the callers here mostly
  // pass 0 for it.
  int32_t lines, columns;
  // Indexed from 0 while names count from 1: line r has counts[r - 1] cells.
  std::vector<int32_t> counts;

  PlainGrid(GridKind grid, int32_t first, int32_t second)
      : kind(grid), lines(first), columns(second) {
    if (kind == GridKind::kCircle) {
      counts = {1};
      for (int32_t i = 2; i <= lines; ++i) {
        // A ring has a whole multiple of the cells of the ring inside it, the multiple that keeps
        // cells nearest to one unit wide at radius i - 1. The counts go 1, 6, 12, 24, 24: ring 4
        // takes 2π·3/12 = 1.57, rounded to 2, and ring 5 takes 2π·4/24 = 1.05, rounded to 1.
        counts.push_back(counts.back() *
                         static_cast<int32_t>(std::round(2 * M_PI * (i - 1) / counts.back())));
      }
    } else {
      counts.assign(static_cast<size_t>(lines), columns);
    }
  }
  bool exists(Name cell) const {
    return cell.first >= 1 && cell.first <= lines && cell.second >= 1 &&
           cell.second <= counts[cell.first - 1];
  }
  // First collects the names the rules give without regard to the edges, such as row 0 or column
  // 0, then keeps those that exist. The result is a set, so a name given twice counts once and the
  // order is that of the names.
  std::set<Name> neighbours(Name cell) const {
    const auto [r, c] = cell;
    std::vector<Name> all;
    if (kind == GridKind::kHex) {
      all = {{r - 1, c}, {r + 1, c}};
      // Odd columns stand half a cell higher than even ones. So (2,3) touches (1,2) and (1,4) in
      // the row above, and (1,2) in turn touches (2,3) in the row below; both branches must change
      // together or neighbours stop being mutual.
      if (c % 2 == 1) {
        all.insert(all.end(), {{r - 1, c - 1}, {r - 1, c + 1}, {r, c - 1}, {r, c + 1}});
      } else {
        all.insert(all.end(), {{r, c - 1}, {r, c + 1}, {r + 1, c - 1}, {r + 1, c + 1}});
      }
    } else if (kind == GridKind::kTriangle) {
      // A triangle with an even sum of row and column has its third side below, the others above:
      // (1,1) and (2,1) share a side, (2,1) and (3,1) do not.
      all = {{r, c - 1}, {r, c + 1}, (r + c) % 2 == 0 ? Name{r + 1, c} : Name{r - 1, c}};
    } else {
      const int32_t count = counts[r - 1];
      // The centre is a single cell, with nothing inside it and no cell beside it.
      if (r > 1) {
        const int32_t ratio = count / counts[r - 2];
        // The quotient rounded up: with a ratio of 2, cells 1 and 2 lie on cell 1 of the inner
        // ring, cells 3 and 4 on cell 2.
        all.push_back({r - 1, (c + ratio - 1) / ratio});
        // Rings close on themselves. In a ring of 6, cell 6 is followed by 6 % 6 + 1 = 1, and on
        // the next line cell 1 is preceded by (1 + 4) % 6 + 1 = 6.
        all.push_back({r, c % count + 1});
        all.push_back({r, (c + count - 2) % count + 1});
      }
      // Outside: the cells of the next ring whose angles lie within this one's.
      if (r < lines) {
        const int32_t outer = counts[r];
        for (int32_t k = 1; k <= outer; ++k) {
          // The division rounds down to the inner cell, counted from 0, under the start of cell k.
          // From 6 cells to 12, k = 3 and k = 4 both give 1, so they lie outside cell 2. For the
          // centre every k gives 0, which makes the whole second ring its neighbours. The product
          // is taken in 64 bits.
          if (int64_t{k - 1} * count / outer == c - 1) all.push_back({r + 1, k});
        }
      }
    }
    std::set<Name> kept;
    for (const Name& n : all) {
      if (exists(n)) kept.insert(n);
    }
    return kept;
  }
};

CellGraph graph_of(const PlainGrid& plain) {
  return plain.kind == GridKind::kCircle ? circle_graph(plain.lines)
         : plain.kind == GridKind::kHex  ? hex_graph(plain.lines, plain.columns)
                                         : triangle_graph(plain.lines, plain.columns);
}

// The graph numbers its cells from 0 in one run; the plain rules know them only by name, so each
// comparison passes through here.
Name name(const CellGraph& graph, int32_t cell) {
  const Cell at = graph.name_of(cell);
  return {at.row, at.column};
}

// Each open passage once, as the names of its two cells, the lesser first.
std::set<std::pair<Name, Name>> passages(const GridMaze& maze) {
  std::set<std::pair<Name, Name>> found;
  for (int32_t cell = 0; cell < maze.graph.cells(); ++cell) {
    // A cell's slots run from offsets[cell] up to offsets[cell + 1], and open[slot] belongs to
    // neighbours[slot]. Each passage has a slot on both sides; once its names are ordered, the set
    // keeps one entry for the two.
    for (int32_t slot = maze.graph.offsets[cell]; slot < maze.graph.offsets[cell + 1]; ++slot) {
      if (maze.open[slot] == 0) continue;
      Name a = name(maze.graph, cell), b = name(maze.graph, maze.graph.neighbours[slot]);
      if (b < a) std::swap(a, b);
      found.insert({a, b});
    }
  }
  return found;
}

// The algorithms that work on any graph of cells. Those bound to square rows, such as eller and
// sidewinder, are refused for these grids by the program.
const Algorithm kGraphAlgorithms[] = {
    Algorithm::kWilson,  Algorithm::kAldousBroder, Algorithm::kBacktracker, Algorithm::kHuntAndKill,
    Algorithm::kKruskal, Algorithm::kPrim,         Algorithm::kGrowingTree};

// A grid of a random size of each kind.
PlainGrid random_grid(GridKind kind, Random& random) {
  // From 2 to 13 rings; the other kinds get 1 to 25 rows and columns, so single rows and single
  // columns come up too.
  if (kind == GridKind::kCircle)
    return PlainGrid(kind, 2 + static_cast<int32_t>(random.Below(12)), 0);
  const int32_t rows = 1 + static_cast<int32_t>(random.Below(25));
  const int32_t columns = 1 + static_cast<int32_t>(random.Below(25));
  // Triangles one column wide pair off: no more than two rows are one part.
  return PlainGrid(kind, kind == GridKind::kTriangle && columns == 1 ? std::min(rows, 2) : rows,
                   columns);
}

TEST(GridGraphs, NeighboursAreTheRules) {
  // The seed is fixed, so a failure comes back with the same grids on the next run.
  Random random(11);
  for (const GridKind kind : {GridKind::kCircle, GridKind::kHex, GridKind::kTriangle}) {
    for (int round = 0; round < 30; ++round) {
      const PlainGrid plain = random_grid(kind, random);
      const CellGraph graph = graph_of(plain);
      int32_t cells = 0;
      for (const int32_t count : plain.counts) cells += count;
      ASSERT_EQ(graph.cells(), cells) << grid_name(kind);
      for (int32_t cell = 0; cell < graph.cells(); ++cell) {
        std::set<Name> found;
        for (int32_t slot = graph.offsets[cell]; slot < graph.offsets[cell + 1]; ++slot) {
          found.insert(name(graph, graph.neighbours[slot]));
        }
        // Compared before the sets are, because a set hides repeats: a neighbour listed twice
        // would leave fewer names than the cell's degree.
        ASSERT_EQ(found.size(), static_cast<size_t>(graph.degree(cell))) << "a neighbour twice";
        ASSERT_EQ(found, plain.neighbours(name(graph, cell)))
            << grid_name(kind) << " " << plain.lines << "x" << plain.columns << " cell "
            << name(graph, cell).first << "," << name(graph, cell).second;
      }
    }
  }
}

// Two facts together prove a spanning tree: the open passages number one less than the cells, and
// they join all cells into one part. A loop would use up a passage and leave some cell unjoined.
TEST(GridMazes, EveryAlgorithmMakesASpanningTree) {
  Random random(12);
  for (const GridKind kind : {GridKind::kCircle, GridKind::kHex, GridKind::kTriangle}) {
    for (const Algorithm algorithm : kGraphAlgorithms) {
      for (int round = 0; round < 12; ++round) {
        const PlainGrid plain = random_grid(kind, random);
        MazeRecipe recipe;
        recipe.grid = kind;
        recipe.rows = plain.lines;
        recipe.columns = plain.columns;
        recipe.algorithm = algorithm;
        recipe.seed = random.Next();
        const GridMaze maze = generate_grid_maze(recipe_graph(recipe), recipe);
        const std::string what = std::string(grid_name(kind)) + " " + algorithm_name(algorithm) +
                                 " " + std::to_string(plain.lines) + "x" +
                                 std::to_string(plain.columns);
        const auto open = passages(maze);
        ASSERT_EQ(static_cast<int64_t>(open.size()), maze.graph.cells() - 1) << what;
        // Disjoint sets by name: each cell begins as its own root, and a root is a name that is
        // its own parent.
        std::map<Name, Name> parent;
        for (int32_t cell = 0; cell < maze.graph.cells(); ++cell) {
          parent[name(maze.graph, cell)] = name(maze.graph, cell);
        }
        const auto find = [&](Name n) {
          while (parent[n] != n) n = parent[n];
          // Parents are not shortened on the way, which is quick enough for grids of this size.
          return n;
        };
        // Counts down from one part per cell, once for each passage that joins two parts not yet
        // joined.
        int64_t parts = maze.graph.cells();
        for (const auto& [a, b] : open) {
          ASSERT_TRUE(plain.neighbours(a).count(b)) << what << ": a passage between strangers";
          if (find(a) != find(b)) {
            parent[find(a)] = find(b);
            --parts;
          }
        }
        ASSERT_EQ(parts, 1) << what;
        // The same recipe, the same maze.
        ASSERT_EQ(generate_grid_maze(recipe_graph(recipe), recipe).open, maze.open) << what;
      }
    }
  }
}

TEST(GridMazes, LoopsOpenWallsBetweenNeighbours) {
  for (const GridKind kind : {GridKind::kCircle, GridKind::kHex, GridKind::kTriangle}) {
    MazeRecipe recipe;
    recipe.grid = kind;
    // The rings of the circle; the 12 columns set below matter only to the other two kinds.
    recipe.rows = kind == GridKind::kCircle ? 8 : 12;
    recipe.columns = 12;
    recipe.kind = MazeKind::kLoops;
    recipe.percent = 30;
    recipe.seed = 5;
    const GridMaze maze = generate_grid_maze(recipe_graph(recipe), recipe);
    const PlainGrid plain(kind, recipe.rows, recipe.columns);
    const auto open = passages(maze);
    // A tree has cells - 1 passages, and more than 10 beyond that must be open: for 12x12, with
    // 144 cells, at least 154.
    EXPECT_GT(static_cast<int64_t>(open.size()), maze.graph.cells() - 1 + 10) << grid_name(kind);
    for (const auto& [a, b] : open) ASSERT_TRUE(plain.neighbours(a).count(b)) << grid_name(kind);
  }
}

// Every spanning tree of a small grid, each a set of passages; found by trying every set of
// cells - 1 of its passages.
std::set<std::set<std::pair<Name, Name>>> spanning_trees(const PlainGrid& plain) {
  std::vector<Name> cells;
  for (int32_t r = 1; r <= plain.lines; ++r) {
    for (int32_t c = 1; c <= plain.counts[r - 1]; ++c) cells.push_back({r, c});
  }
  std::vector<std::pair<Name, Name>> edges;
  for (const Name& a : cells) {
    for (const Name& b : plain.neighbours(a)) {
      // Both cells list the passage, so only the one with the lesser name adds it.
      if (a < b) edges.push_back({a, b});
    }
  }
  std::set<std::set<std::pair<Name, Name>>> trees;
  for (uint32_t mask = 0; mask < (1u << edges.size()); ++mask) {
    if (__builtin_popcount(mask) != static_cast<int>(cells.size()) - 1) continue;
    std::map<Name, Name> parent;
    for (const Name& cell : cells) parent[cell] = cell;
    const auto find = [&](Name n) {
      while (parent[n] != n) n = parent[n];
      return n;
    };
    bool tree = true;
    std::set<std::pair<Name, Name>> chosen;
    for (size_t e = 0; e < edges.size() && tree; ++e) {
      if ((mask >> e & 1) == 0) continue;
      const Name a = find(edges[e].first), b = find(edges[e].second);
      // Two cells that already have the same root would close a loop, so the mask is given up and
      // the inner loop stops.
      tree = a != b;
      parent[a] = b;
      chosen.insert(edges[e]);
    }
    if (tree) trees.insert(chosen);
  }
  return trees;
}

// Draws many mazes, counts how often each possible tree comes up and compares the counts with
// equal shares by the chi-square sum. The hex grid has 55 spanning trees and the circle of two
// rings 320.
TEST(GridMazes, WilsonAndAldousBroderAreUniform) {
  for (const auto& [kind, first, second] :
       {std::tuple{GridKind::kHex, 2, 3}, std::tuple{GridKind::kCircle, 2, 0}}) {
    const PlainGrid plain(kind, first, second);
    const auto trees = spanning_trees(plain);
    ASSERT_GT(trees.size(), 50u);
    for (const Algorithm algorithm : {Algorithm::kWilson, Algorithm::kAldousBroder}) {
      MazeRecipe recipe;
      recipe.grid = kind;
      recipe.rows = first;
      recipe.columns = second;
      recipe.algorithm = algorithm;
      // Built once for all samples, since only the seed changes between them.
      const CellGraph graph = recipe_graph(recipe);
      std::map<std::set<std::pair<Name, Name>>, int> seen;
      // Forty mazes for each tree on average: 2200 for the hex grid's 55 trees.
      const int samples = 40 * static_cast<int>(trees.size());
      for (int i = 0; i < samples; ++i) {
        // The seeds run on from 1000, so the samples, and with them the outcome, are the same at
        // every run.
        recipe.seed = 1000 + static_cast<uint64_t>(i);
        ++seen[passages(generate_grid_maze(graph, recipe))];
      }
      double chi_square = 0;
      const double expected = static_cast<double>(samples) / trees.size();
      for (const auto& tree : trees) {
        // Asks with count first, because indexing seen with a missing tree would add it and spoil
        // the comparison of sizes below.
        const double count = seen.count(tree) ? seen[tree] : 0;
        chi_square += (count - expected) * (count - expected) / expected;
      }
      // Far beyond what a uniform choice gives once in thousands of runs.
      const double freedom = static_cast<double>(trees.size() - 1);
      // Every tree has come up, and nothing that is not a spanning tree has.
      EXPECT_EQ(seen.size(), trees.size()) << algorithm_name(algorithm);
      // The sum has mean f and variance 2f for f degrees of freedom, so this allows five standard
      // deviations: for 55 trees, 54 + 5·√108, about 106.
      EXPECT_LT(chi_square, freedom + 5 * std::sqrt(2 * freedom))
          << grid_name(kind) << " " << algorithm_name(algorithm) << " over " << trees.size()
          << " trees";
    }
  }
}

MazeRecipe recipe_for(GridKind kind, int32_t first, int32_t second, uint64_t seed, int loops) {
  MazeRecipe recipe;
  recipe.grid = kind;
  recipe.rows = first;
  recipe.columns = second;
  recipe.seed = seed;
  // With loops at 0 the recipe keeps its default kind and percent.
  if (loops > 0) {
    recipe.kind = MazeKind::kLoops;
    recipe.percent = loops;
  }
  return recipe;
}

TEST(GridText, ReadsBackWhatItWrites) {
  Random random(13);
  for (const GridKind kind : {GridKind::kCircle, GridKind::kHex, GridKind::kTriangle}) {
    for (int round = 0; round < 20; ++round) {
      const PlainGrid plain = random_grid(kind, random);
      const MazeRecipe recipe = recipe_for(kind, plain.lines, plain.columns, random.Next(), 20);
      GridMaze maze = generate_grid_maze(recipe_graph(recipe), recipe);
      // Some cells outside the shape, their passages closed, and ends of its own half the time.
      maze.outside.assign(static_cast<size_t>(maze.graph.cells()), 0);
      for (int32_t cell = 0; cell < maze.graph.cells(); ++cell) {
        if (random.Below(10) != 0) continue;
        // The cell and all its passages go together, because the reader refuses a passage into a
        // cell outside.
        maze.outside[cell] = 1;
        for (int32_t slot = maze.graph.offsets[cell]; slot < maze.graph.offsets[cell + 1]; ++slot) {
          maze.open[slot] = 0;
          // The same passage seen from the neighbour. Both slots must agree: the text writes a
          // passage once, at the later of its two cells, and reading it sets both sides.
          maze.open[maze.graph.slot_of(maze.graph.neighbours[slot], cell)] = 0;
        }
      }
      if (round % 2 == 1) {
        // Any cells will do, even one cell for both ends or a cell outside the shape; the text
        // must bring them back all the same.
        maze.start = static_cast<int32_t>(random.Below(static_cast<uint32_t>(maze.graph.cells())));
        maze.target = static_cast<int32_t>(random.Below(static_cast<uint32_t>(maze.graph.cells())));
      }
      const std::string text = grid_text(maze);
      GridMaze back;
      const auto error = read_grid_text(text, "m.txt", back);
      ASSERT_FALSE(error) << text;
      EXPECT_EQ(back.open, maze.open) << text;
      EXPECT_EQ(back.outside, maze.outside) << text;
      EXPECT_EQ(back.start, maze.start) << text;
      EXPECT_EQ(back.target, maze.target) << text;
      // Writing again catches a difference that shows in the text but not in the fields compared
      // above.
      EXPECT_EQ(grid_text(back), text);
    }
  }
}

// In a hex grid 1 is north, 2 north-west and 4 north-east, so the 7 in the middle of the second
// row opens all three. In the first row the middle cell stands lower than its neighbours and has 2
// + 4 = 6 toward them. In a triangle grid 1 is west and 2 is north. Each 3 of the circle is one
// passage inward and one along the ring, which gives the last of the twelve to the wrap from cell
// 6 to cell 1.
TEST(GridText, WritesEachPassageByItsRule) {
  // Small mazes with every passage open: each digit the sum of the passages toward the cells
  // before it that exist.
  const struct {
    GridKind kind;
    int32_t first, second;
    std::string text;
  } cases[] = {
      {GridKind::kCircle, 2, 0, "circle 2\n0\n333333\n"},
      {GridKind::kHex, 2, 3, "hex 2x3\n060\n573\n"},
      {GridKind::kTriangle, 2, 3, "triangle 2x3\n011\n213\n"},
  };
  for (const auto& c : cases) {
    GridMaze maze;
    maze.graph = graph_of(PlainGrid(c.kind, c.first, c.second));
    maze.open.assign(maze.graph.neighbours.size(), 1);
    // With the default ends the header is the kind and the size alone, as the expected texts have
    // it.
    default_ends(maze.graph, maze.start, maze.target);
    EXPECT_EQ(grid_text(maze), c.text) << grid_name(c.kind);
  }
}

TEST(GridText, NamesTheLineAndColumnOfAMistake) {
  const struct {
    const char* name;
    std::string text;
    Text said;
    int line, column;
  } cases[] = {
      {"unknown grid", "octagon 2x2\n00\n00\n", Text::kGridBadHeader, 1, 1},
      {"bad size", "hex 0x2\n00\n", Text::kGridBadHeader, 1, 5},
      {"too many rings", "circle 501\n", Text::kGridBadHeader, 1, 8},
      {"bad ends", "hex 2x2 start 1,1 goal 2,2\n00\n00\n", Text::kGridBadHeader, 1, 18},
      {"end off the grid", "hex 2x2 start 1,3 target 2,2\n00\n00\n", Text::kGridBadHeader, 1, 9},
      {"bad byte", "hex 2x3\n000\n0x0\n", Text::kGridBadCharacter, 3, 2},
      {"digit too high", "triangle 2x2\n00\n04\n", Text::kGridBadCharacter, 3, 2},
      {"hex north off the top", "hex 2x2\n01\n00\n", Text::kGridPassageOut, 2, 2},
      {"hex north-west off the side", "hex 2x2\n00\n20\n", Text::kGridPassageOut, 3, 1},
      {"hex north-east off the side", "hex 2x2\n00\n04\n", Text::kGridPassageOut, 3, 2},
      {"triangle up has no north", "triangle 2x2\n00\n02\n", Text::kGridPassageOut, 3, 2},
      {"triangle west off the side", "triangle 2x2\n00\n10\n", Text::kGridPassageOut, 3, 1},
      {"centre opens nowhere", "circle 2\n1\n000000\n", Text::kGridPassageOut, 2, 1},
      {"into a cell outside", "hex 2x2\n.0\n10\n", Text::kGridPassageOut, 3, 1},
      {"short line", "hex 2x3\n000\n00\n", Text::kGridCellCount, 3, 3},
      {"long line", "circle 2\n0\n0000000\n", Text::kGridCellCount, 3, 7},
      {"missing line", "triangle 3x2\n00\n00\n", Text::kGridLineCount, 4, 1},
      {"extra line", "hex 1x2\n00\n00\n", Text::kGridLineCount, 3, 1},
  };
  for (const auto& c : cases) {
    GridMaze maze;
    const auto error = read_grid_text(c.text, "m.txt", maze);
    ASSERT_TRUE(error) << c.name;
    EXPECT_EQ(error->text, c.said) << c.name;
    // The second and third values are the line and the column as text, so there must be three
    // before they are indexed.
    ASSERT_GE(error->values.size(), 3u) << c.name;
    EXPECT_EQ(error->values[1], std::to_string(c.line)) << c.name;
    EXPECT_EQ(error->values[2], std::to_string(c.column)) << c.name;
  }
  GridMaze maze;
  // CR LF line ends and an empty line at the end are no mistakes.
  EXPECT_FALSE(read_grid_text("hex 2x2\r\n00\r\n03\r\n\r\n", "m.txt", maze)) << "CR LF";
}

// The plain breadth-first distances from `from` through open passages, by name.
std::map<Name, int> distances(const GridMaze& maze, int32_t from) {
  std::map<Name, int> distance{{name(maze.graph, from), 0}};
  std::vector<int32_t> queue{from};
  // The vector is both the queue and the list of cells met, and grows while it is walked; hence
  // the index and the copied cell, as push_back may move the elements.
  for (size_t i = 0; i < queue.size(); ++i) {
    const int32_t cell = queue[i];
    for (int32_t slot = maze.graph.offsets[cell]; slot < maze.graph.offsets[cell + 1]; ++slot) {
      const int32_t next = maze.graph.neighbours[slot];
      // A cell gets its distance when it is first met, which is the shortest, so later ways to it
      // are passed over.
      if (maze.open[slot] == 0 || distance.count(name(maze.graph, next))) continue;
      distance[name(maze.graph, next)] = distance[name(maze.graph, cell)] + 1;
      queue.push_back(next);
    }
  }
  return distance;
}

TEST(GridSearch, PathsFollowOpenPassagesAndBreadthFirstIsShortest) {
  Random random(14);
  for (const GridKind kind : {GridKind::kCircle, GridKind::kHex, GridKind::kTriangle}) {
    for (int round = 0; round < 25; ++round) {
      const PlainGrid plain = random_grid(kind, random);
      const MazeRecipe recipe =
          recipe_for(kind, plain.lines, plain.columns, random.Next(), round % 3 * 15);
      GridMaze maze = generate_grid_maze(recipe_graph(recipe), recipe);
      // Some passages closed again, so that some ends have no path.
      if (round % 4 == 3) {
        for (int32_t cell = 0; cell < maze.graph.cells(); ++cell) {
          for (int32_t slot = maze.graph.offsets[cell]; slot < maze.graph.offsets[cell + 1];
               ++slot) {
            const int32_t next = maze.graph.neighbours[slot];
            // Each passage is drawn for once, from its lower-numbered cell, and closed with a
            // chance of one in eight, on both sides.
            if (next < cell || random.Below(8) != 0) continue;
            maze.open[slot] = 0;
            maze.open[maze.graph.slot_of(next, cell)] = 0;
          }
        }
      }
      const auto open = passages(maze);
      const int32_t from =
          static_cast<int32_t>(random.Below(static_cast<uint32_t>(maze.graph.cells())));
      const int32_t to =
          static_cast<int32_t>(random.Below(static_cast<uint32_t>(maze.graph.cells())));
      const std::map<Name, int> distance = distances(maze, from);
      for (const SearchKind search : {SearchKind::kDepthFirst, SearchKind::kBreadthFirst}) {
        const std::vector<int32_t> path = grid_path(maze, from, to, search);
        const std::string what = std::string(grid_name(kind)) + " " +
                                 std::string(search_name(search)) + " round " +
                                 std::to_string(round);
        const auto reached = distance.find(name(maze.graph, to));
        // The search must agree that the target cannot be reached, and it says so with an empty
        // path.
        if (reached == distance.end()) {
          EXPECT_TRUE(path.empty()) << what;
          continue;
        }
        ASSERT_FALSE(path.empty()) << what;
        EXPECT_EQ(path.front(), from) << what;
        EXPECT_EQ(path.back(), to) << what;
        std::set<int32_t> seen(path.begin(), path.end());
        // The set drops repeats, so equal sizes mean that no cell is visited twice.
        EXPECT_EQ(seen.size(), path.size()) << what << ": a cell twice";
        for (size_t i = 1; i < path.size(); ++i) {
          // passages() puts the lesser name first, so each step is ordered the same way before it
          // is looked up.
          Name a = name(maze.graph, path[i - 1]), b = name(maze.graph, path[i]);
          if (b < a) std::swap(a, b);
          ASSERT_TRUE(open.count({a, b})) << what << ": through a wall";
        }
        if (search == SearchKind::kBreadthFirst) {
          // A path of n cells has n - 1 steps; when both ends are the same cell that is 0. The
          // depth-first path may be longer, so only its validity is checked.
          EXPECT_EQ(static_cast<int>(path.size()) - 1, reached->second) << what;
        }
      }
    }
  }
}

TEST(GridSearch, DepthFirstTriesTheGridsOrder) {
  // Every passage of a 2x2 hex grid open: north-east, south-east, south, ... from (1,1).
  GridMaze maze;
  maze.graph = hex_graph(2, 2);
  maze.open.assign(maze.graph.neighbours.size(), 1);
  // Cells 0 and 3 are (1,1) and (2,2). The way through (2,1) is just as short, so the path tells
  // which neighbour was tried first: (1,2), south-east of (1,1), comes before (2,1), south of it.
  EXPECT_EQ(path_names(maze.graph, grid_path(maze, 0, 3, SearchKind::kDepthFirst)),
            "(1,1)->(1,2)->(2,2)");
}

}  // namespace
