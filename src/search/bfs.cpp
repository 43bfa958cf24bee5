#include "search/bfs.h"

#include <cstdint>
#include <vector>

#include "search/report.h"
#include "search/state.h"

namespace {

struct NoObserver {
  void Entered(const Cell&) {}
  void Found() {}
};

// The cell before `cell` on its way from the start.
Cell previous(const Cell& cell, const std::vector<uint8_t>& reached_by) {
  const int move = reached_by[static_cast<size_t>(cell.row - 1) * m + (cell.column - 1)];
  return {cell.row - dx[move], cell.column - dy[move]};
}

// Puts into `path` the cells from the start to the target, following the moves that reached
// them back from the target: once to count them, once to fill `path` from its end.
void trace_path(const std::vector<uint8_t>& reached_by) {
  const auto is_start = [](const Cell& cell) { return cell.row == 1 && cell.column == 1; };
  size_t length = 1;
  for (Cell cell = {n, m}; !is_start(cell); cell = previous(cell, reached_by)) ++length;
  path.resize(length);
  Cell cell = {n, m};
  for (size_t i = length; i-- > 0; cell = is_start(cell) ? cell : previous(cell, reached_by)) {
    path[i] = cell;
  }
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
  const size_t cells = static_cast<size_t>(n) * static_cast<size_t>(m);
  // A cell joins the queue once at most, so the queue never holds more than the cells; a
  // cell's number is its (row - 1) * m + (column - 1).
  std::vector<uint32_t> queue;
  queue.reserve(cells);
  std::vector<uint8_t> reached_by(cells);  // the move that reached each cell
  queue.push_back(0);
  for (size_t head = 0; head < queue.size(); ++head) {
    const int32_t x = static_cast<int32_t>(queue[head] / static_cast<uint32_t>(m)) + 1;
    const int32_t y = static_cast<int32_t>(queue[head] % static_cast<uint32_t>(m)) + 1;
    for (int move = 0; move < 4; ++move) {
      const int32_t nx = x + dx[move];
      const int32_t ny = y + dy[move];
      if (nx > 0 && nx <= n && ny > 0 && ny <= m && !maps[nx][ny]) {
        maps[nx][ny] = true;
        const uint32_t number = static_cast<uint32_t>((nx - 1) * m + (ny - 1));
        reached_by[number] = static_cast<uint8_t>(move);
        observer.Entered(Cell{nx, ny});
        if (nx == n && ny == m) {
          trace_path(reached_by);
          found = true;
          observer.Found();
          write_report(out);
          return;
        }
        queue.push_back(number);
      }
    }
  }
}

}  // namespace

void bfs(ByteSink& out) {
  NoObserver nobody;
  search(out, nobody);
}

void bfs(ByteSink& out, SearchObserver& observer) { search(out, observer); }

void bfs(ByteSink& out, StatisticsCounter& counter) { search(out, counter); }
