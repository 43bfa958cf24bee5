#include "search/reached_by.h"

void trace_path(const ReachedBy& reached_by) {
  const auto is_start = [](const Cell& cell) { return same_cell(cell, start); };
  const auto previous = [&](const Cell& cell) {
    const int move = reached_by.Get(cell.row, cell.column);
    return Cell{cell.row - dx[move], cell.column - dy[move]};
  };
  // Once to count the cells, once to fill `path` from its end.
  size_t length = 1;
  for (Cell cell = target; !is_start(cell); cell = previous(cell)) ++length;
  path.resize(length);
  Cell cell = target;
  for (size_t i = length; i-- > 0; cell = is_start(cell) ? cell : previous(cell)) path[i] = cell;
}
