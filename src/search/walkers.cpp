#include "search/walkers.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/dfs.h"
#include "search/report.h"
#include "search/state.h"

namespace {

// The moves index dx and dy: right, left, up, down. Turning a quarter clockwise from each, and
// a quarter the other way; turning back flips the lowest bit.
constexpr int kClockwise[4] = {3, 2, 0, 1};
constexpr int kAnticlockwise[4] = {2, 3, 1, 0};

size_t index_of(int32_t row, int32_t column) {
  return static_cast<size_t>(row - 1) * static_cast<size_t>(m) + static_cast<size_t>(column - 1);
}

// A cell the walkers may stand on: inside the maze, and typed open or the start.
bool walkable(int32_t row, int32_t column) {
  if (row < 1 || row > n || column < 1 || column > m) return false;
  return !maps[row][column] || (row == start.row && column == start.column);
}

Cell neighbour(const Cell& cell, int move) { return {cell.row + dx[move], cell.column + dy[move]}; }

// Reports the path, which ends on the target.
template <typename Observer>
void reach_target(ByteSink& out, Observer& observer) {
  found = true;
  observer.Found();
  write_report(out);
}

// The cells whose byte has any of `bits` are marked in `maps`: the walker's trace, for the views.
void mark_cells(const std::vector<uint8_t>& cells, uint8_t bits) {
  size_t index = 0;
  for (int32_t row = 1; row <= n; ++row) {
    for (int32_t column = 1; column <= m; ++column, ++index) {
      if (cells[index] & bits) maps[row][column] = true;
    }
  }
}

// The move a wall follower makes from `cell` facing `heading`; -1 when walled in.
int wall_follower_move(bool left_hand, const Cell& cell, int heading) {
  const int toward = left_hand ? kAnticlockwise[heading] : kClockwise[heading];
  const int away = left_hand ? kClockwise[heading] : kAnticlockwise[heading];
  for (const int move : {toward, heading, away, heading ^ 1}) {
    if (walkable(cell.row + dx[move], cell.column + dy[move])) return move;
  }
  return -1;
}

// The steps from standing in `cell` facing `heading` until the wall follower stands so again.
uint64_t loop_from(bool left_hand, Cell cell, int heading) {
  const Cell first = cell;
  const int first_heading = heading;
  uint64_t steps = 0;
  do {
    heading = wall_follower_move(left_hand, cell, heading);
    cell = neighbour(cell, heading);
    ++steps;
  } while (!same_cell(cell, first) || heading != first_heading);
  return steps;
}

template <typename Observer>
void walk_along_wall(bool left_hand, ByteSink& out, Observer& observer) {
  if (found) return;
  if (same_cell(start, target)) return reach_target(out, observer);
  if (n < 1 || m < 1) return;
  // Each cell's byte: a bit for each way the walker has faced there, and one while it is on the
  // path.
  constexpr uint8_t kFaced = 0x0f, kOnPath = 0x10;
  std::vector<uint8_t> cells(static_cast<size_t>(n) * static_cast<size_t>(m));
  Cell here = start;
  int heading = 0;
  cells[index_of(here.row, here.column)] = 1 << heading | kOnPath;
  uint64_t steps = 0;
  for (;;) {
    const int move = wall_follower_move(left_hand, here, heading);
    if (move < 0) break;
    const Cell next = neighbour(here, move);
    uint8_t& byte = cells[index_of(next.row, next.column)];
    if (byte & 1 << move) {
      // This step would stand the walker where and as it has stood before: it closes the loop,
      // and is counted, so that the steps walked and the loop's agree.
      loop_steps = steps + 1;
      loop_length = loop_from(left_hand, next, move);
      break;
    }
    const bool first_visit = (byte & kFaced) == 0;
    byte |= 1 << move;
    ++steps;
    if (byte & kOnPath) {
      while (!same_cell(path.back(), next)) {
        cells[index_of(path.back().row, path.back().column)] &= ~kOnPath;
        path.pop_back();
      }
    } else {
      byte |= kOnPath;
      path.push_back(next);
    }
    here = next;
    heading = move;
    observer.Walked({next, static_cast<uint8_t>(move), true, first_visit});
    if (same_cell(next, target)) break;
  }
  mark_cells(cells, kFaced);
  if (same_cell(here, target)) return reach_target(out, observer);
  path.assign(1, start);
}

template <typename Observer>
void walk_with_marks(ByteSink& out, Observer& observer) {
  if (found) return;
  if (same_cell(start, target)) return reach_target(out, observer);
  if (n < 1 || m < 1) return;
  // Each cell's byte: the marks on its passage to the right (the low two bits) and on the one
  // below (the next two), and whether the walker has been there.
  constexpr uint8_t kBeen = 0x10;
  std::vector<uint8_t> cells(static_cast<size_t>(n) * static_cast<size_t>(m));
  // The byte and the shift of the marks on the passage from `cell` by `move`.
  const auto marks_of = [&](const Cell& cell, int move, int& shift) -> uint8_t& {
    shift = move >= 2 ? 2 : 0;
    const Cell owner = move == 1 || move == 2 ? neighbour(cell, move) : cell;
    return cells[index_of(owner.row, owner.column)];
  };
  const auto marks = [&](const Cell& cell, int move) {
    int shift;
    const uint8_t byte = marks_of(cell, move, shift);
    return byte >> shift & 3;
  };
  Cell here = start;
  cells[index_of(here.row, here.column)] |= kBeen;
  int arrived_by = 0;
  bool turn_back = false;
  for (;;) {
    int move = -1;
    if (turn_back) {
      move = arrived_by ^ 1;
    } else {
      int fewest = 2;
      for (int each = 0; each < 4; ++each) {
        const Cell next = neighbour(here, each);
        if (!walkable(next.row, next.column)) continue;
        const int count = marks(here, each);
        if (count < fewest) {
          fewest = count;
          move = each;
        }
      }
      // Nothing left to take: the walker is back on the start, every passage marked twice.
      if (move < 0) break;
    }
    const Cell next = neighbour(here, move);
    int shift;
    uint8_t& byte = marks_of(here, move, shift);
    byte = static_cast<uint8_t>(byte + (1 << shift));
    const int count = byte >> shift & 3;
    uint8_t& been = cells[index_of(next.row, next.column)];
    WalkerStep step = {next, static_cast<uint8_t>(move), true, false};
    if (turn_back) {
      // Back over the passage just marked twice, to the end of the path.
      turn_back = false;
      step.path_follows = false;
    } else if (count == 2) {
      // Back along the path: its last passage is marked twice now.
      path.pop_back();
    } else if (been & kBeen) {
      // A cell reached before, over a new passage: the walker turns back.
      turn_back = true;
      step.path_follows = false;
    } else {
      been |= kBeen;
      step.first_visit = true;
      path.push_back(next);
    }
    here = next;
    arrived_by = move;
    observer.Walked(step);
    if (same_cell(here, target)) break;
  }
  mark_cells(cells, kBeen);
  if (same_cell(here, target)) return reach_target(out, observer);
  path.assign(1, start);
}

void depth_first(ByteSink& out, NoObserver&) { dfs(start.row, start.column, out); }

template <typename Observer>
void depth_first(ByteSink& out, Observer& observer) {
  dfs(start.row, start.column, out, observer);
}

template <typename Observer>
void fill_then_search(ByteSink& out, Observer& observer) {
  if (found) return;
  if (n >= 1 && m >= 1) {
    // The maze with a border, a byte a cell: whether it is open, its open neighbours left, and
    // whether it is done with (queued to be filled, or never to be: blocked, the border, the
    // start, the target). The border spares every bound a test.
    constexpr uint8_t kOpen = 0x40, kDone = 0x80, kCount = 0x07;
    const size_t width = static_cast<size_t>(m) + 2;
    std::vector<uint8_t> cells((static_cast<size_t>(n) + 2) * width, kDone);
    for (int32_t row = 1; row <= n; ++row) {
      for (int32_t column = 1; column <= m; ++column) {
        if (walkable(row, column)) cells[static_cast<size_t>(row) * width + column] = kOpen;
      }
    }
    const size_t steps[4] = {1, static_cast<size_t>(-1), static_cast<size_t>(-width), width};
    // The cells to fill, each as its row above its column, in the order they became dead ends.
    // Room for every cell at once: pages are taken only as it fills, and never copied.
    std::vector<uint32_t> queue;
    queue.reserve(static_cast<size_t>(n) * static_cast<size_t>(m));
    for (int32_t row = 1; row <= n; ++row) {
      for (int32_t column = 1; column <= m; ++column) {
        const size_t at = static_cast<size_t>(row) * width + static_cast<size_t>(column);
        if (cells[at] != kOpen) continue;
        uint8_t open = 0;
        for (const size_t step : steps) open += cells[at + step] >> 6 & 1;
        cells[at] = static_cast<uint8_t>(kOpen | open);
        if (open <= 1 && !same_cell({row, column}, start) && !same_cell({row, column}, target)) {
          cells[at] |= kDone;
          queue.push_back(static_cast<uint32_t>(row) << 16 | static_cast<uint32_t>(column));
        }
      }
    }
    // The start and the target are never filled.
    cells[static_cast<size_t>(start.row) * width + start.column] |= kDone;
    if (target.row >= 1 && target.row <= n && target.column >= 1 && target.column <= m)
      cells[static_cast<size_t>(target.row) * width + target.column] |= kDone;
    for (size_t taken = 0; taken < queue.size(); ++taken) {
      const Cell cell = {static_cast<int32_t>(queue[taken] >> 16),
                         static_cast<int32_t>(queue[taken] & 0xffff)};
      maps[cell.row][cell.column] = true;
      observer.Filled(cell);
      const size_t at = static_cast<size_t>(cell.row) * width + static_cast<size_t>(cell.column);
      for (int move = 0; move < 4; ++move) {
        uint8_t& next = cells[at + steps[move]];
        if (next & kDone) continue;
        --next;
        if ((next & kCount) <= 1) {
          next |= kDone;
          queue.push_back(static_cast<uint32_t>(cell.row + dx[move]) << 16 |
                          static_cast<uint32_t>(cell.column + dy[move]));
        }
      }
    }
  }
  depth_first(out, observer);
}

}  // namespace

void follow_wall(bool left_hand, ByteSink& out) {
  NoObserver nobody;
  walk_along_wall(left_hand, out, nobody);
}
void follow_wall(bool left_hand, ByteSink& out, SearchObserver& observer) {
  walk_along_wall(left_hand, out, observer);
}
void follow_wall(bool left_hand, ByteSink& out, StatisticsCounter& counter) {
  walk_along_wall(left_hand, out, counter);
}

void tremaux(ByteSink& out) {
  NoObserver nobody;
  walk_with_marks(out, nobody);
}
void tremaux(ByteSink& out, SearchObserver& observer) { walk_with_marks(out, observer); }
void tremaux(ByteSink& out, StatisticsCounter& counter) { walk_with_marks(out, counter); }

void fill_dead_ends(ByteSink& out) {
  NoObserver nobody;
  fill_then_search(out, nobody);
}
void fill_dead_ends(ByteSink& out, SearchObserver& observer) { fill_then_search(out, observer); }
void fill_dead_ends(ByteSink& out, StatisticsCounter& counter) {
  fill_then_search(out, counter);
}
