#include "view/cell_classes.h"

#include <cstddef>

#include "generate/texture.h"
#include "search/state.h"

namespace {

bool has_cells() { return n > 0 && m > 0; }

}  // namespace

std::vector<bool> typed_cells() {
  std::vector<bool> typed;
  if (!has_cells()) return typed;
  typed.reserve(static_cast<size_t>(n) * static_cast<size_t>(m));
  for (int32_t row = 1; row <= n; ++row)
    typed.insert(typed.end(), maps[row] + 1, maps[row] + m + 1);
  return typed;
}

CellGrid classify_cells(const std::vector<bool>& typed) {
  CellGrid grid;
  if (!has_cells()) return grid;
  grid.rows = n;
  grid.columns = m;
  grid.start = start;
  grid.target = target;
  grid.cells.resize(typed.size());
  size_t index = 0;
  for (int32_t row = 1; row <= n; ++row) {
    for (int32_t column = 1; column <= m; ++column, ++index) {
      grid.cells[index] = typed[index]        ? CellClass::kBlocked
                          : maps[row][column] ? CellClass::kEntered
                                              : CellClass::kOpen;
    }
  }
  if (found) {
    for (const Cell& cell : path) {
      grid.cells[grid.index(cell.row, cell.column)] = CellClass::kPath;
    }
  }
  mark_outside(grid);
  return grid;
}

void mark_outside(CellGrid& grid) {
  // Only a maze with a blocked room can have an outside (see outside_cells): most have none.
  bool blocked_room = false;
  for (int32_t row = 1; row <= grid.rows && !blocked_room; row += 2) {
    for (int32_t column = 1; column <= grid.columns; column += 2) {
      if (grid.at(row, column) == CellClass::kBlocked) {
        blocked_room = true;
        break;
      }
    }
  }
  if (!blocked_room) return;
  std::vector<uint8_t> blocked(grid.cells.size());
  for (size_t i = 0; i < blocked.size(); ++i) blocked[i] = grid.cells[i] == CellClass::kBlocked;
  const std::vector<uint8_t> outside = outside_cells(grid.rows, grid.columns, blocked);
  if (outside.empty()) return;
  // The search's ends are the maze's, whatever they are.
  for (const Cell& end : {grid.start, grid.target}) {
    if (end.row >= 1 && end.row <= grid.rows && end.column >= 1 && end.column <= grid.columns) {
      if (grid.at(end.row, end.column) == CellClass::kBlocked) return;
    }
  }
  for (size_t i = 0; i < outside.size(); ++i) {
    if (outside[i]) grid.cells[i] = CellClass::kOutside;
  }
}
