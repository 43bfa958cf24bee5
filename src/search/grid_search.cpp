/*
 * Finds a path between two cells of a GridMaze and names its cells as text. Both searches walk the
 * graph's neighbour runs and pass only slots whose open flag is set. Breadth first rebuilds its
 * path from recorded predecessors, while depth first returns its stack. Their marks are local, so
 * the maze stays unchanged.
 */
#include "search/grid_search.h"

#include <algorithm>

namespace {

// The path to `to` through the cells' predecessors, from the cell whose predecessor is itself.
std::vector<int32_t> path_back(const std::vector<int32_t>& before, int32_t to) {
  std::vector<int32_t> path{to};
  while (before[path.back()] != path.back()) path.push_back(before[path.back()]);
  // With before[7] = 3, before[3] = 0 and before[0] = 0, the walk gathers 7, 3, 0.
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<int32_t> breadth_first(const GridMaze& maze, int32_t from, int32_t to) {
  const CellGraph& graph = maze.graph;
  std::vector<int32_t> before(static_cast<size_t>(graph.cells()), -1);
  std::vector<int32_t> queue{from};
  // Being its own predecessor marks `from` as reached and ends path_back's walk.
  before[from] = from;
  for (size_t head = 0; head < queue.size(); ++head) {
    const int32_t cell = queue[head];
    if (cell == to) return path_back(before, to);
    for (int32_t slot = graph.offsets[cell]; slot < graph.offsets[cell + 1]; ++slot) {
      const int32_t next = graph.neighbours[slot];
      if (maze.open[slot] == 0 || before[next] >= 0) continue;
      // Set on queuing, not on taking, so a cell joins once and keeps its earliest predecessor.
      before[next] = cell;
      queue.push_back(next);
    }
  }
  return {};
}

std::vector<int32_t> depth_first(const GridMaze& maze, int32_t from, int32_t to) {
  const CellGraph& graph = maze.graph;
  // The path itself is the stack, each cell with the slot it tries next: iterative, since a
  // path may be a million cells long.
  std::vector<uint8_t> entered(static_cast<size_t>(graph.cells()), 0);
  std::vector<int32_t> path{from}, next_slot{graph.offsets[from]};
  entered[from] = 1;
  while (!path.empty()) {
    const int32_t cell = path.back();
    if (cell == to) return path;
    int32_t& slot = next_slot.back();
    while (slot < graph.offsets[cell + 1] &&
           (maze.open[slot] == 0 || entered[graph.neighbours[slot]] != 0)) {
      ++slot;
    }
    if (slot == graph.offsets[cell + 1]) {
      // The cell stays entered, so no other branch tries it again.
      path.pop_back();
      next_slot.pop_back();
      continue;
    }
    // Advance `slot` before the push below, which may reallocate next_slot and leave the reference
    // dangling.
    const int32_t next = graph.neighbours[slot++];
    entered[next] = 1;
    path.push_back(next);
    next_slot.push_back(graph.offsets[next]);
  }
  return {};
}

}  // namespace

std::vector<int32_t> grid_path(const GridMaze& maze, int32_t from, int32_t to, SearchKind kind) {
  // Without this, equal ends outside the shape would give a one-cell path.
  if (maze.is_outside(from) || maze.is_outside(to)) return {};
  return kind == SearchKind::kBreadthFirst ? breadth_first(maze, from, to)
                                           : depth_first(maze, from, to);
}

std::string path_names(const CellGraph& graph, const std::vector<int32_t>& path) {
  std::string names;
  for (size_t i = 0; i < path.size(); ++i) {
    const Cell cell = graph.name_of(path[i]);
    if (i > 0) names += "->";
    names += "(" + std::to_string(cell.row) + "," + std::to_string(cell.column) + ")";
  }
  return names;
}
