#include "search/cell_graph.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::string_view kGridNames[] = {"square", "circle", "hex", "triangle"};

// A graph's lines of `counts` cells each, its runs of neighbours to be filled.
CellGraph empty_graph(GridKind kind, const std::vector<int32_t>& counts) {
  CellGraph graph;
  graph.kind = kind;
  graph.lines = static_cast<int32_t>(counts.size());
  graph.columns = counts.back();
  graph.line_start.assign(1, 0);
  for (const int32_t count : counts) graph.line_start.push_back(graph.line_start.back() + count);
  graph.offsets.assign(1, 0);
  graph.neighbours.reserve(static_cast<size_t>(graph.cells()) * 6);
  return graph;
}

// A rectangle of `rows` x `columns` cells, each cell's neighbours given by `each` (row and
// column from 0, and a function to add a neighbour by its row and column, which drops those
// off the grid).
template <typename Each>
CellGraph rectangle_graph(GridKind kind, int32_t rows, int32_t columns, Each each) {
  CellGraph graph = empty_graph(kind, std::vector<int32_t>(static_cast<size_t>(rows), columns));
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      each(row, column, [&](int32_t r, int32_t c) {
        if (r >= 0 && r < rows && c >= 0 && c < columns)
          graph.neighbours.push_back(r * columns + c);
      });
      graph.offsets.push_back(static_cast<int32_t>(graph.neighbours.size()));
    }
  }
  return graph;
}

}  // namespace

std::string_view grid_name(GridKind kind) { return kGridNames[static_cast<int>(kind)]; }

std::optional<GridKind> grid_named(std::string_view name) {
  for (int i = 0; i < 4; ++i) {
    if (kGridNames[i] == name) return static_cast<GridKind>(i);
  }
  return std::nullopt;
}

int32_t CellGraph::line_of(int32_t cell) const {
  return static_cast<int32_t>(std::upper_bound(line_start.begin(), line_start.end(), cell) -
                              line_start.begin()) -
         1;
}

int32_t CellGraph::cell_at(int32_t line, int32_t place) const {
  if (line < 1 || line > lines || place < 1 || place > line_cells(line - 1)) return -1;
  return line_start[line - 1] + place - 1;
}

Cell CellGraph::name_of(int32_t cell) const {
  const int32_t line = line_of(cell);
  return Cell{line + 1, cell - line_start[line] + 1};
}

int32_t CellGraph::slot_of(int32_t from, int32_t to) const {
  for (int32_t slot = offsets[from]; slot < offsets[from + 1]; ++slot) {
    if (neighbours[slot] == to) return slot;
  }
  return -1;
}

void GridMaze::Open(int32_t a, int32_t b) {
  open[graph.slot_of(a, b)] = 1;
  open[graph.slot_of(b, a)] = 1;
}

std::vector<int32_t> ring_counts(int32_t rings) {
  std::vector<int32_t> counts{1};
  constexpr double kTurn = 6.283185307179586;
  for (int32_t ring = 2; ring <= rings; ++ring) {
    const int32_t last = counts.back();
    counts.push_back(last * static_cast<int32_t>(std::lround(kTurn * (ring - 1) / last)));
  }
  return counts;
}

CellGraph circle_graph(int32_t rings) {
  const std::vector<int32_t> counts = ring_counts(rings);
  CellGraph graph = empty_graph(GridKind::kCircle, counts);
  for (int32_t ring = 0; ring < rings; ++ring) {
    const int32_t count = counts[ring], first = graph.line_start[ring];
    for (int32_t place = 0; place < count; ++place) {
      if (ring > 0) {
        // The cell inside spans this one's angles: the rings' counts divide each other.
        graph.neighbours.push_back(graph.line_start[ring - 1] + place / (count / counts[ring - 1]));
        if (count > 1) {
          graph.neighbours.push_back(first + (place + 1) % count);
          graph.neighbours.push_back(first + (place + count - 1) % count);
        }
      }
      if (ring + 1 < rings) {
        const int32_t ratio = counts[ring + 1] / count;
        for (int32_t k = 0; k < ratio; ++k) {
          graph.neighbours.push_back(graph.line_start[ring + 1] + place * ratio + k);
        }
      }
      graph.offsets.push_back(static_cast<int32_t>(graph.neighbours.size()));
    }
  }
  return graph;
}

CellGraph hex_graph(int32_t rows, int32_t columns) {
  return rectangle_graph(GridKind::kHex, rows, columns, [](int32_t r, int32_t c, auto add) {
    // Counted from 1, the odd columns are the even ones from 0: they sit half a hexagon higher.
    const bool high = c % 2 == 0;
    const int32_t upper = high ? r - 1 : r, lower = high ? r : r + 1;
    add(r - 1, c);
    add(upper, c + 1);
    add(lower, c + 1);
    add(r + 1, c);
    add(lower, c - 1);
    add(upper, c - 1);
  });
}

CellGraph triangle_graph(int32_t rows, int32_t columns) {
  return rectangle_graph(GridKind::kTriangle, rows, columns, [](int32_t r, int32_t c, auto add) {
    add(r, c + 1);
    add(r, c - 1);
    // Up where the row and the column counted from 1 (or from 0) add up to an even number.
    if ((r + c) % 2 == 0) {
      add(r + 1, c);
    } else {
      add(r - 1, c);
    }
  });
}

void default_ends(const CellGraph& graph, int32_t& start, int32_t& target) {
  if (graph.kind == GridKind::kCircle) {
    start = graph.line_start[graph.lines - 1];
    target = 0;
  } else {
    start = 0;
    target = graph.cells() - 1;
  }
}
