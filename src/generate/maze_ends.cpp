/*
 * Picks the start and target of a maze stored row by row, working on indices from 0 and returning
 * places counted from 1. One way scans the rooms for those nearest two opposite corners, without a
 * search; the other runs the same breadth-first search twice, the second from the cell where the
 * first ended. Strict comparisons give ties to the first cell in reading order.
 */
#include "generate/maze_ends.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The open cell (a room, with `rooms`) farthest along the maze from `from`, as an index.
size_t farthest_from(int32_t rows, int32_t columns, const std::vector<uint8_t>& cells,
                     size_t from, bool rooms) {
  const size_t width = static_cast<size_t>(columns);
  std::vector<int32_t> distance(cells.size(), -1);
  std::vector<size_t> queue;
  queue.reserve(cells.size());
  distance[from] = 0;
  queue.push_back(from);
  for (size_t next = 0; next < queue.size(); ++next) {
    const size_t cell = queue[next];
    const size_t row = cell / width, column = cell % width;
    // The neighbour's index is worked out even off the grid, where it may wrap round; `exists` is
    // tested first, so such an index is not used.
    const auto reach = [&](bool exists, size_t neighbour) {
      if (exists && cells[neighbour] == 0 && distance[neighbour] < 0) {
        distance[neighbour] = distance[cell] + 1;
        queue.push_back(neighbour);
      }
    };
    reach(column + 1 < width, cell + 1);
    reach(column > 0, cell - 1);
    reach(row > 0, cell - width);
    reach(row + 1 < static_cast<size_t>(rows), cell + width);
  }
  // Cells the search did not reach keep -1 and cannot beat the 0 of `from`, which is returned when
  // there is nothing farther.
  size_t best = from;
  for (size_t cell = 0; cell < cells.size(); ++cell) {
    if (rooms && ((cell / width) % 2 != 0 || (cell % width) % 2 != 0)) continue;
    if (distance[cell] > distance[best]) best = cell;
  }
  return best;
}

Cell cell_at(size_t index, int32_t columns) {
  return {static_cast<int32_t>(index / static_cast<size_t>(columns)) + 1,
          static_cast<int32_t>(index % static_cast<size_t>(columns)) + 1};
}

}  // namespace

SearchEnds rooms_nearest_corners(int32_t rows, int32_t columns, const std::vector<uint8_t>& cells) {
  int64_t start_distance = INT64_MAX, target_distance = INT64_MAX;
  SearchEnds ends = {{1, 1}, {rows, columns}};
  for (int32_t row = 0; row < rows; row += 2) {
    for (int32_t column = 0; column < columns; column += 2) {
      if (cells[static_cast<size_t>(row) * static_cast<size_t>(columns) + column] != 0) continue;
      const int64_t down = rows - 1 - row, across = columns - 1 - column;
      // Squared distances rank the rooms as the distances would, without roots: row 2, column 4
      // gives 4 + 16 = 20.
      const int64_t to_start = int64_t{row} * row + int64_t{column} * column;
      const int64_t to_target = down * down + across * across;
      if (to_start < start_distance) start_distance = to_start, ends.start = {row + 1, column + 1};
      if (to_target < target_distance) {
        target_distance = to_target;
        ends.target = {row + 1, column + 1};
      }
    }
  }
  return ends;
}

SearchEnds farthest_ends(int32_t rows, int32_t columns, const std::vector<uint8_t>& cells,
                       const Cell& from, bool rooms) {
  const size_t origin = static_cast<size_t>(from.row - 1) * static_cast<size_t>(columns) +
                        static_cast<size_t>(from.column - 1);
  const size_t one = farthest_from(rows, columns, cells, origin, rooms);
  const size_t other = farthest_from(rows, columns, cells, one, rooms);
  // Indices grow in reading order, so the smaller one is the start; with 5 columns, index 12
  // becomes row 3, column 3.
  return {cell_at(one < other ? one : other, columns), cell_at(one < other ? other : one, columns)};
}
