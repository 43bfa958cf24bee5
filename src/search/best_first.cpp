#include "search/best_first.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "search/reached_by.h"
#include "search/report.h"
#include "search/state.h"

namespace {

constexpr uint32_t kUnknown = std::numeric_limits<uint32_t>::max();

// A cell in the list: the row above the column, so that taking one needs no division.
uint32_t pack(int32_t row, int32_t column) {
  return static_cast<uint32_t>(row) << 16 | static_cast<uint32_t>(column);
}

int32_t h_of(int32_t row, int32_t column) { return (n - row) + (m - column); }

// Cells of one key, first in first out by h, the lowest h first. Keys and h are small integers
// (h at most 1998), so a queue per h does what a heap would without a heap's log n per cell,
// and keeps the earlier cell first among equals, which a heap would need a counter for. Every
// cell put in has an h one off that of the cell being expanded, so the lowest non-empty h only
// moves up by as much as it moved down: the search for it costs nothing extra.
class QueuesByH {
 public:
  explicit QueuesByH(int32_t max_h) : queues_(static_cast<size_t>(max_h) + 1), lowest_(max_h) {}

  bool empty() const { return size_ == 0; }

  void Push(int32_t h, uint32_t cell) {
    queues_[static_cast<size_t>(h)].cells.push_back(cell);
    lowest_ = std::min(lowest_, h);
    ++size_;
  }

  // The first cell of the lowest h, taken out; the queues must not be empty.
  uint32_t Pop() {
    while (queues_[static_cast<size_t>(lowest_)].empty()) ++lowest_;
    Queue& queue = queues_[static_cast<size_t>(lowest_)];
    const uint32_t cell = queue.cells[queue.first++];
    // An emptied queue starts over at the front of the memory it has.
    if (queue.empty()) {
      queue.cells.clear();
      queue.first = 0;
    }
    --size_;
    return cell;
  }

 private:
  struct Queue {
    std::vector<uint32_t> cells;
    size_t first = 0;
    bool empty() const { return first == cells.size(); }
  };
  std::vector<Queue> queues_;
  int32_t lowest_;  // no queue below it holds a cell
  size_t size_ = 0;
};

// A*'s open list. With unit moves and this h, which changes by one a move, every cell put in
// has a key (g + h) equal to the key being taken or two above it: so the list is two sets of
// queues by h, the current key's and the next one's, and a key is done once its set is empty.
// Greedy best-first's key is h itself: one set.
class OpenList {
 public:
  OpenList(bool greedy, int32_t max_h)
      : greedy_(greedy), keys_{QueuesByH(max_h), QueuesByH(greedy ? 0 : max_h)} {}

  void Push(uint32_t g, int32_t h, uint32_t cell) {
    const int next = greedy_ || g + static_cast<uint32_t>(h) == current_key_ ? current_ : 1 - current_;
    keys_[next].Push(h, cell);
  }

  // Takes the first cell into `cell`; false when the list is empty.
  bool Pop(uint32_t* cell) {
    if (keys_[current_].empty()) {
      if (greedy_ || keys_[1 - current_].empty()) return false;
      current_ = 1 - current_;
      current_key_ += 2;
    }
    *cell = keys_[current_].Pop();
    return true;
  }

  void Start(uint32_t key) { current_key_ = key; }

 private:
  bool greedy_;
  QueuesByH keys_[2];
  int current_ = 0;
  uint32_t current_key_ = 0;
};

template <typename Observer>
void search(bool greedy, ByteSink& out, Observer& observer) {
  if (found || n < 1 || m < 1) return;
  const size_t cells = static_cast<size_t>(n) * static_cast<size_t>(m);
  const auto index = [](int32_t row, int32_t column) {
    return static_cast<size_t>(row - 1) * static_cast<size_t>(m) + static_cast<size_t>(column - 1);
  };
  std::vector<uint32_t> g(cells, kUnknown);
  std::vector<bool> expanded(cells);
  ReachedBy reached_by;
  OpenList open(greedy, h_of(1, 1));
  g[0] = 0;
  open.Start(static_cast<uint32_t>(h_of(1, 1)));
  open.Push(0, h_of(1, 1), pack(1, 1));
  uint32_t packed;
  bool reached_target = false;
  while (open.Pop(&packed)) {
    const int32_t x = static_cast<int32_t>(packed >> 16);
    const int32_t y = static_cast<int32_t>(packed & 0xffff);
    const size_t here = index(x, y);
    if (expanded[here]) continue;
    if (x == n && y == m) {
      reached_target = true;
      break;
    }
    expanded[here] = true;
    observer.Expanded(Cell{x, y});
    const uint32_t next_g = g[here] + 1;
    for (int move = 0; move < 4; ++move) {
      const int32_t nx = x + dx[move];
      const int32_t ny = y + dy[move];
      if (nx < 1 || nx > n || ny < 1 || ny > m || maps[nx][ny]) continue;
      const size_t there = index(nx, ny);
      if (expanded[there] || g[there] <= next_g) continue;
      if (g[there] == kUnknown) observer.Entered(Cell{nx, ny});
      g[there] = next_g;
      reached_by.Set(nx, ny, move);
      open.Push(next_g, h_of(nx, ny), pack(nx, ny));
    }
  }
  // The marks the views read: every cell that got a g.
  for (int32_t row = 1; row <= n; ++row) {
    for (int32_t column = 1; column <= m; ++column) {
      if (g[index(row, column)] != kUnknown) maps[row][column] = true;
    }
  }
  if (!reached_target) return;
  trace_path(reached_by);
  found = true;
  observer.Found();
  write_report(out);
}

}  // namespace

void best_first(bool greedy, ByteSink& out) {
  NoObserver nobody;
  search(greedy, out, nobody);
}

void best_first(bool greedy, ByteSink& out, SearchObserver& observer) {
  search(greedy, out, observer);
}

void best_first(bool greedy, ByteSink& out, StatisticsCounter& counter) {
  search(greedy, out, counter);
}
