#include "search/bfs.h"

#include <cstdint>
#include <vector>

#include "search/report.h"
#include "search/state.h"

namespace {

// The move that reached each cell, two bits a cell: a quarter of the memory, and of the pages
// the system must hand over, of a byte a cell.
class Moves {
 public:
  explicit Moves(size_t cells) : bits_((cells + 3) / 4) {}
  void Set(int32_t row, int32_t column, int move) {
    const size_t cell = index(row, column);
    bits_[cell / 4] |= static_cast<uint8_t>(move << (cell % 4 * 2));
  }
  int Get(int32_t row, int32_t column) const {
    const size_t cell = index(row, column);
    return bits_[cell / 4] >> (cell % 4 * 2) & 3;
  }

 private:
  static size_t index(int32_t row, int32_t column) {
    return static_cast<size_t>(row - 1) * static_cast<size_t>(m) + static_cast<size_t>(column - 1);
  }
  std::vector<uint8_t> bits_;
};

// Puts into `path` the cells from the start to the target, following the moves that reached
// them back from the target: once to count them, once to fill `path` from its end.
void trace_path(const Moves& reached_by) {
  const auto is_start = [](const Cell& cell) { return cell.row == 1 && cell.column == 1; };
  const auto previous = [&](const Cell& cell) {
    const int move = reached_by.Get(cell.row, cell.column);
    return Cell{cell.row - dx[move], cell.column - dy[move]};
  };
  size_t length = 1;
  for (Cell cell = {n, m}; !is_start(cell); cell = previous(cell)) ++length;
  path.resize(length);
  Cell cell = {n, m};
  for (size_t i = length; i-- > 0; cell = is_start(cell) ? cell : previous(cell)) path[i] = cell;
}

// A cell in a queue: the row above the column, so that taking one needs no division.
uint32_t pack(int32_t row, int32_t column) {
  return static_cast<uint32_t>(row) << 16 | static_cast<uint32_t>(column);
}

template <typename Observer>
void search(ByteSink& out, Observer& observer) {
  if (found) return;
  if (n == 1 && m == 1) {
    found = true;
    observer.Found();
    write_report(out);
    return;
  }
  if (n < 1 || m < 1) return;
  Moves reached_by(static_cast<size_t>(n) * static_cast<size_t>(m));
  // The queue, one distance from the start at a time: the cells at this distance in the order
  // they were reached, then those they reach, in order. Two vectors the size of the widest
  // layer instead of one the size of the maze.
  std::vector<uint32_t> layer = {pack(1, 1)};
  std::vector<uint32_t> next_layer;
  while (!layer.empty()) {
    for (const uint32_t packed : layer) {
      const int32_t x = static_cast<int32_t>(packed >> 16);
      const int32_t y = static_cast<int32_t>(packed & 0xffff);
      // The four moves written out, each with the one bound it can cross; false once the
      // target is reached.
      const auto reach = [&](int32_t nx, int32_t ny, int move) {
        if (maps[nx][ny]) return true;
        maps[nx][ny] = true;
        reached_by.Set(nx, ny, move);
        observer.Entered(Cell{nx, ny});
        if (nx == n && ny == m) return false;
        next_layer.push_back(pack(nx, ny));
        return true;
      };
      if ((y < m && !reach(x, y + 1, 0)) || (y > 1 && !reach(x, y - 1, 1)) ||
          (x > 1 && !reach(x - 1, y, 2)) || (x < n && !reach(x + 1, y, 3))) {
        trace_path(reached_by);
        found = true;
        observer.Found();
        write_report(out);
        return;
      }
    }
    layer.swap(next_layer);
    next_layer.clear();
  }
}

}  // namespace

void bfs(ByteSink& out) {
  NoObserver nobody;
  search(out, nobody);
}

void bfs(ByteSink& out, SearchObserver& observer) { search(out, observer); }

void bfs(ByteSink& out, StatisticsCounter& counter) { search(out, counter); }
