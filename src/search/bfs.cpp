#include "search/bfs.h"

#include <cstdint>
#include <vector>

#include "search/reached_by.h"
#include "search/report.h"
#include "search/state.h"

namespace {

// A cell in a queue: the row above the column, so that taking one needs no division.
uint32_t pack(int32_t row, int32_t column) {
  return static_cast<uint32_t>(row) << 16 | static_cast<uint32_t>(column);
}

template <typename Observer>
void search(ByteSink& out, Observer& observer) {
  if (found) return;
  if (same_cell(start, target)) {
    found = true;
    observer.Found();
    write_report(out);
    return;
  }
  if (n < 1 || m < 1) return;
  ReachedBy reached_by;
  // The queue, one distance from the start at a time: the cells at this distance in the order
  // they were reached, then those they reach, in order. Two vectors the size of the widest
  // layer instead of one the size of the maze.
  std::vector<uint32_t> layer = {pack(start.row, start.column)};
  std::vector<uint32_t> next_layer;
  while (!layer.empty()) {
    for (const uint32_t packed : layer) {
      const int32_t x = static_cast<int32_t>(packed >> 16);
      const int32_t y = static_cast<int32_t>(packed & 0xffff);
      observer.Expanded(Cell{x, y});
      // The four moves written out, each with the one bound it can cross; false once the
      // target is reached.
      const auto reach = [&](int32_t nx, int32_t ny, int move) {
        if (maps[nx][ny]) return true;
        maps[nx][ny] = true;
        reached_by.Set(nx, ny, move);
        observer.Entered(Cell{nx, ny});
        if (nx == target.row && ny == target.column) return false;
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
