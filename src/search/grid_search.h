// The searches on a maze of another grid (see cell_graph.h): depth first, the first path it
// finds trying each cell's neighbours in the grid's order, and breadth first, a shortest path.
#ifndef MAZE_SEARCH_GRID_SEARCH_H_
#define MAZE_SEARCH_GRID_SEARCH_H_

#include <cstdint>
#include <string>
#include <vector>

#include "search/cell_graph.h"
#include "search/search_kind.h"

// Whether the grid mazes are searched that way: only depth and breadth first, for now.
constexpr bool searches_grids(SearchKind kind) {
  return kind == SearchKind::kDepthFirst || kind == SearchKind::kBreadthFirst;
}

// The path from `from` to `to` through the maze's open passages that the search `kind` (one of
// those searches_grids takes) finds, its cells from `from` to `to`; empty when there is none or
// an end is outside the maze's shape.
std::vector<int32_t> grid_path(const GridMaze& maze, int32_t from, int32_t to, SearchKind kind);

// The path's cells by their names, "(1,1)->(2,3)".
std::string path_names(const CellGraph& graph, const std::vector<int32_t>& path);

#endif  // MAZE_SEARCH_GRID_SEARCH_H_
