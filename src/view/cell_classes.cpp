#include "view/cell_classes.h"

#include <algorithm>
#include <cstddef>
#include <optional>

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

namespace {

// Whether the cell (row, column), from 1, is of the maze: within the grid and not outside it.
bool of_maze(const CellGrid& grid, int32_t row, int32_t column) {
  return row >= 1 && row <= grid.rows && column >= 1 && column <= grid.columns &&
         grid.at(row, column) != CellClass::kOutside;
}

// The ring's cell, in the framed grid, that is the door of the end `end` of `grid`: beside it,
// on the first of `sides` (0 left, 1 top, 2 right, 3 bottom) that it lies on; none inside.
std::optional<Cell> door_of(const CellGrid& grid, const Cell& end, const int (&sides)[4]) {
  if (!of_maze(grid, end.row, end.column)) return std::nullopt;
  for (const int side : sides) {
    if (side == 0 && end.column == 1) return Cell{end.row + 1, 1};
    if (side == 1 && end.row == 1) return Cell{1, end.column + 1};
    if (side == 2 && end.column == grid.columns) return Cell{end.row + 1, grid.columns + 2};
    if (side == 3 && end.row == grid.rows) return Cell{grid.rows + 2, end.column + 1};
  }
  return std::nullopt;
}

}  // namespace

bool meets_edge(const CellGrid& grid) {
  if (grid.empty()) return false;
  if (!grid.in_shape &&
      std::find(grid.cells.begin(), grid.cells.end(), CellClass::kOutside) == grid.cells.end()) {
    return false;
  }
  for (int32_t row = 1; row <= grid.rows; ++row) {
    for (int32_t column = 1; column <= grid.columns; ++column) {
      const bool edge = row == 1 || row == grid.rows || column == 1 || column == grid.columns;
      if (edge && of_maze(grid, row, column)) return true;
    }
  }
  return false;
}

CellGrid framed_grid(const CellGrid& grid) {
  if (!meets_edge(grid)) return grid;
  CellGrid framed;
  framed.rows = grid.rows + 2;
  framed.columns = grid.columns + 2;
  framed.start = {grid.start.row + 1, grid.start.column + 1};
  framed.target = {grid.target.row + 1, grid.target.column + 1};
  framed.marked = grid.marked;
  framed.in_shape = true;
  framed.cells.assign(static_cast<size_t>(framed.rows) * static_cast<size_t>(framed.columns),
                      CellClass::kOutside);
  for (int32_t row = 1; row <= grid.rows; ++row) {
    std::copy_n(&grid.cells[grid.index(row, 1)], grid.columns,
                &framed.cells[framed.index(row + 1, 2)]);
  }
  // The ring's cells, each from the grid's cells round it (in the grid's rows and columns,
  // from 0 to rows + 1).
  for (int32_t row = 0; row <= grid.rows + 1; ++row) {
    const bool edge_row = row == 0 || row == grid.rows + 1;
    for (int32_t column = 0; column <= grid.columns + 1;
         column += edge_row ? 1 : grid.columns + 1) {
      bool beside = false;
      for (int32_t r = row - 1; r <= row + 1 && !beside; ++r) {
        for (int32_t c = column - 1; c <= column + 1 && !beside; ++c) beside = of_maze(grid, r, c);
      }
      if (beside) framed.cells[framed.index(row + 1, column + 1)] = CellClass::kBlocked;
    }
  }
  // The doors are the two ends' way in and out, as the worksheet's arrows show them.
  constexpr int kStartSides[4] = {0, 1, 2, 3}, kTargetSides[4] = {2, 3, 0, 1};
  for (const std::optional<Cell>& door :
       {door_of(grid, grid.start, kStartSides), door_of(grid, grid.target, kTargetSides)}) {
    if (door) framed.cells[framed.index(door->row, door->column)] = CellClass::kOutside;
  }
  return framed;
}
