// The grids of other cells than the square's: circles of rings, hexagons and triangles, each a
// graph of cells in flat arrays, every cell's neighbours a run of one array (a compressed
// sparse row), so that the generators and the searches are written once for all of them.
#ifndef MAZE_SEARCH_CELL_GRAPH_H_
#define MAZE_SEARCH_CELL_GRAPH_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/state.h"

enum class GridKind {
  kSquare,    // the block array of the dialogue; no CellGraph
  kCircle,    // rings round one centre cell
  kHex,       // flat-topped hexagons, the odd columns half a hexagon higher
  kTriangle,  // triangles, (r,c) pointing up where r + c is even
};

// The grid's name on the command line and in a maze's text ("circle"); the grid of a name,
// nothing for any other.
std::string_view grid_name(GridKind kind);
std::optional<GridKind> grid_named(std::string_view name);

// The most rings of a circle, and the fewest.
constexpr int32_t kMostRings = 500;
constexpr int32_t kFewestRings = 2;

// The cells of a grid, numbered line by line (a ring or a row), and which of them touch.
// Cell k's neighbours are neighbours[offsets[k]] to neighbours[offsets[k + 1] - 1], in the order
// the depth-first search tries them:
//   circle: inward, the next cell clockwise, the one before it, then outward clockwise;
//   hex: north, north-east, south-east, south, south-west, north-west;
//   triangle: east, west, then north or south.
struct CellGraph {
  GridKind kind = GridKind::kHex;
  int32_t lines = 0;                // rings or rows
  int32_t columns = 0;              // a row's cells; for a circle the outermost ring's
  std::vector<int32_t> line_start;  // the first cell of each line, and the cells' count last
  std::vector<int32_t> offsets;     // cells + 1 entries
  std::vector<int32_t> neighbours;

  int32_t cells() const { return line_start.back(); }
  int32_t line_cells(int32_t line) const { return line_start[line + 1] - line_start[line]; }
  int degree(int32_t cell) const { return offsets[cell + 1] - offsets[cell]; }
  // The line (from 0) that holds `cell`.
  int32_t line_of(int32_t cell) const;
  // The cell at (line, place) counted from 1, as a maze names it; -1 where there is none.
  int32_t cell_at(int32_t line, int32_t place) const;
  // The name of `cell`, (row, column) or (ring, cell), counted from 1.
  Cell name_of(int32_t cell) const;
  // The slot in `from`'s run of neighbours that holds `to`; -1 when they do not touch.
  int32_t slot_of(int32_t from, int32_t to) const;
};

// The cells in ring `ring` (from 1) of a circle: 1 for the centre, then each ring the last one's
// count times round(2 pi (ring - 1) / that count), so that its cells stay about square.
std::vector<int32_t> ring_counts(int32_t rings);

// A circle of `rings` rings (kFewestRings to kMostRings), a hex or a triangle grid of `rows` x
// `columns` (1 to 1000 each).
CellGraph circle_graph(int32_t rings);
CellGraph hex_graph(int32_t rows, int32_t columns);
CellGraph triangle_graph(int32_t rows, int32_t columns);

// A maze on such a grid: which passages are open, one flag a neighbour slot (both slots of a
// passage alike), the cells outside the maze's shape, and its ends.
struct GridMaze {
  CellGraph graph;
  std::vector<uint8_t> open;      // by slot of graph.neighbours
  std::vector<uint8_t> outside;   // by cell: 1 for one no passage may reach; empty for none
  int32_t start = 0, target = 0;  // cells

  bool is_outside(int32_t cell) const { return !outside.empty() && outside[cell] != 0; }
  // Opens the passage between two neighbours.
  void Open(int32_t a, int32_t b);
};

// The ends a new maze of `graph` takes: (1,1) to the last row's last cell; the circle's from the
// outermost ring's first cell to the centre.
void default_ends(const CellGraph& graph, int32_t& start, int32_t& target);

#endif  // MAZE_SEARCH_CELL_GRAPH_H_
