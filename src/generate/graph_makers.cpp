#include "generate/graph_makers.h"

#include <cstdint>
#include <numeric>
#include <queue>
#include <utility>
#include <vector>

#include "generate/random.h"

namespace {

int32_t random_neighbour(const CellGraph& graph, Random& random, int32_t cell) {
  return graph.neighbours[graph.offsets[cell] + static_cast<int32_t>(random.Below(
                                                    static_cast<uint32_t>(graph.degree(cell))))];
}

// Loop-erased random walks from each cell not yet in the tree until they meet it; a walk's
// loops are erased by keeping only each cell's last way out.
void wilson(GridMaze& maze, Random& random) {
  const CellGraph& graph = maze.graph;
  const int32_t cells = graph.cells();
  std::vector<uint8_t> in_tree(static_cast<size_t>(cells), 0);
  std::vector<int32_t> way_out(static_cast<size_t>(cells), -1);
  in_tree[0] = 1;
  for (int32_t first = 0; first < cells; ++first) {
    int32_t cell = first;
    while (in_tree[cell] == 0) {
      way_out[cell] = random_neighbour(graph, random, cell);
      cell = way_out[cell];
    }
    for (cell = first; in_tree[cell] == 0; cell = way_out[cell]) {
      in_tree[cell] = 1;
      maze.Open(cell, way_out[cell]);
    }
  }
}

// One random walk until every cell is entered; each cell joins the tree through the passage it
// was first entered by.
void aldous_broder(GridMaze& maze, Random& random) {
  const CellGraph& graph = maze.graph;
  std::vector<uint8_t> entered(static_cast<size_t>(graph.cells()), 0);
  int32_t cell = static_cast<int32_t>(random.Below(static_cast<uint32_t>(graph.cells())));
  entered[cell] = 1;
  for (int32_t left = graph.cells() - 1; left > 0;) {
    const int32_t next = random_neighbour(graph, random, cell);
    if (entered[next] == 0) {
      entered[next] = 1;
      maze.Open(cell, next);
      --left;
    }
    cell = next;
  }
}

// The neighbours of `cell` not yet entered, into `out`; returns how many.
int fresh_neighbours(const CellGraph& graph, const std::vector<uint8_t>& entered, int32_t cell,
                     int32_t (&out)[8]) {
  int count = 0;
  for (int32_t slot = graph.offsets[cell]; slot < graph.offsets[cell + 1]; ++slot) {
    if (entered[graph.neighbours[slot]] == 0) out[count++] = graph.neighbours[slot];
  }
  return count;
}

// A list of cells grown from the first: the newest of it with the chance `newest_percent`,
// else a random one, opens to a random neighbour not yet entered, or leaves the list.
// The backtracker always takes the newest.
void growing_tree(GridMaze& maze, Random& random, int newest_percent, bool backtracker) {
  const CellGraph& graph = maze.graph;
  std::vector<uint8_t> entered(static_cast<size_t>(graph.cells()), 0);
  std::vector<int32_t> list{0};
  entered[0] = 1;
  while (!list.empty()) {
    size_t at = list.size() - 1;
    if (!backtracker && random.Below(100) >= static_cast<uint32_t>(newest_percent)) {
      at = random.Below(static_cast<uint32_t>(list.size()));
    }
    const int32_t cell = list[at];
    int32_t fresh[8];
    const int count = fresh_neighbours(graph, entered, cell, fresh);
    if (count == 0) {
      // Order does not matter among the others, so the last takes its place.
      list[at] = list.back();
      list.pop_back();
      continue;
    }
    const int32_t next = fresh[random.Below(static_cast<uint32_t>(count))];
    entered[next] = 1;
    maze.Open(cell, next);
    list.push_back(next);
  }
}

// Walks to cells not yet entered until stuck, then hunts in reading order for a cell not
// entered beside one that is, joins it there and walks on from it.
void hunt_and_kill(GridMaze& maze, Random& random) {
  const CellGraph& graph = maze.graph;
  const int32_t cells = graph.cells();
  std::vector<uint8_t> entered(static_cast<size_t>(cells), 0);
  int32_t cell = 0, hunt_from = 0;
  entered[0] = 1;
  for (;;) {
    int32_t fresh[8];
    const int count = fresh_neighbours(graph, entered, cell, fresh);
    if (count > 0) {
      const int32_t next = fresh[random.Below(static_cast<uint32_t>(count))];
      entered[next] = 1;
      maze.Open(cell, next);
      cell = next;
      continue;
    }
    // Every cell before the first one not entered stays entered: the hunt starts there.
    while (hunt_from < cells && entered[hunt_from] != 0) ++hunt_from;
    cell = -1;
    for (int32_t k = hunt_from; k < cells && cell < 0; ++k) {
      if (entered[k] != 0) continue;
      int32_t joined[8];
      int count_joined = 0;
      for (int32_t slot = graph.offsets[k]; slot < graph.offsets[k + 1]; ++slot) {
        if (entered[graph.neighbours[slot]] != 0) joined[count_joined++] = graph.neighbours[slot];
      }
      if (count_joined == 0) continue;
      cell = k;
      entered[k] = 1;
      maze.Open(k, joined[random.Below(static_cast<uint32_t>(count_joined))]);
    }
    if (cell < 0) return;
  }
}

// Each passage a cell and its later neighbour, in the graph's order.
std::vector<std::pair<int32_t, int32_t>> passages_of(const CellGraph& graph) {
  std::vector<std::pair<int32_t, int32_t>> passages;
  for (int32_t cell = 0; cell < graph.cells(); ++cell) {
    for (int32_t slot = graph.offsets[cell]; slot < graph.offsets[cell + 1]; ++slot) {
      if (graph.neighbours[slot] > cell) passages.emplace_back(cell, graph.neighbours[slot]);
    }
  }
  return passages;
}

// The passages in a random order (Fisher and Yates), each opened where it joins two trees.
void kruskal(GridMaze& maze, Random& random) {
  std::vector<std::pair<int32_t, int32_t>> passages = passages_of(maze.graph);
  for (size_t i = passages.size(); i > 1; --i) {
    std::swap(passages[i - 1], passages[random.Below(static_cast<uint32_t>(i))]);
  }
  std::vector<int32_t> parent(static_cast<size_t>(maze.graph.cells()));
  std::iota(parent.begin(), parent.end(), 0);
  const auto find = [&](int32_t cell) {
    while (parent[cell] != cell) cell = parent[cell] = parent[parent[cell]];
    return cell;
  };
  for (const auto& [a, b] : passages) {
    const int32_t root_a = find(a), root_b = find(b);
    if (root_a == root_b) continue;
    parent[root_a] = root_b;
    maze.Open(a, b);
  }
}

// Random weights on the passages, the lightest out of the one tree opened first. The weights
// are distinct with the passage's slot beside them, so the heap pops the same order on every
// standard library.
void prim(GridMaze& maze, Random& random) {
  const CellGraph& graph = maze.graph;
  std::vector<uint8_t> entered(static_cast<size_t>(graph.cells()), 0);
  using Weighed = std::pair<uint64_t, int32_t>;  // a weight, the slot from inside the tree
  std::priority_queue<Weighed, std::vector<Weighed>, std::greater<Weighed>> frontier;
  std::vector<int32_t> from_cell(graph.neighbours.size());
  const auto enter = [&](int32_t cell) {
    entered[cell] = 1;
    for (int32_t slot = graph.offsets[cell]; slot < graph.offsets[cell + 1]; ++slot) {
      if (entered[graph.neighbours[slot]] != 0) continue;
      from_cell[slot] = cell;
      frontier.emplace(random.Next(), slot);
    }
  };
  enter(0);
  while (!frontier.empty()) {
    const int32_t slot = frontier.top().second;
    frontier.pop();
    const int32_t next = graph.neighbours[slot];
    if (entered[next] != 0) continue;
    maze.Open(from_cell[slot], next);
    enter(next);
  }
}

}  // namespace

CellGraph recipe_graph(const MazeRecipe& recipe) {
  switch (recipe.grid) {
    case GridKind::kCircle:
      return circle_graph(recipe.rows);
    case GridKind::kTriangle:
      return triangle_graph(recipe.rows, recipe.columns);
    default:
      return hex_graph(recipe.rows, recipe.columns);
  }
}

GridMaze generate_grid_maze(const CellGraph& graph, const MazeRecipe& recipe) {
  GridMaze maze;
  maze.graph = graph;
  maze.open.assign(graph.neighbours.size(), 0);
  default_ends(graph, maze.start, maze.target);
  Random random(recipe.seed);
  switch (recipe.algorithm) {
    case Algorithm::kAldousBroder:
      aldous_broder(maze, random);
      break;
    case Algorithm::kBacktracker:
      growing_tree(maze, random, 100, true);
      break;
    case Algorithm::kGrowingTree:
      growing_tree(maze, random, recipe.newest_percent, false);
      break;
    case Algorithm::kHuntAndKill:
      hunt_and_kill(maze, random);
      break;
    case Algorithm::kKruskal:
      kruskal(maze, random);
      break;
    case Algorithm::kPrim:
      prim(maze, random);
      break;
    default:
      wilson(maze, random);
      break;
  }
  if (recipe.kind == MazeKind::kLoops) {
    for (const auto& [a, b] : passages_of(graph)) {
      const int32_t slot = graph.slot_of(a, b);
      if (maze.open[slot] == 0 && random.Below(100) < static_cast<uint32_t>(recipe.percent)) {
        maze.Open(a, b);
      }
    }
  }
  return maze;
}
