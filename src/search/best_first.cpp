#include "search/best_first.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "search/report.h"
#include "search/state.h"

namespace {

// A cell's g, one more than its distance from the start along its parents: 0 marks a cell that
// takes no more part (expanded, blocked, or the border around the maze), so one look at a
// neighbour tells whether it may be reached.
constexpr uint32_t kUnknown = std::numeric_limits<uint32_t>::max();
constexpr uint32_t kOut = 0;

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

  // The first cell of the lowest h, taken out, and its h in `h`; the queues must not be empty.
  uint32_t Pop(int32_t* h) {
    while (queues_[static_cast<size_t>(lowest_)].empty()) ++lowest_;
    *h = lowest_;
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

  // Takes the first cell into `cell` and its h into `h`; false when the list is empty.
  bool Pop(uint32_t* cell, int32_t* h) {
    if (keys_[current_].empty()) {
      if (greedy_ || keys_[1 - current_].empty()) return false;
      current_ = 1 - current_;
      current_key_ += 2;
    }
    *cell = keys_[current_].Pop(h);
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
  // The cells row by row with a border of one cell all round, so that a neighbour is always
  // one step of the index away and never outside: the moves right, left, up, down.
  const uint32_t width = static_cast<uint32_t>(m) + 2;
  const uint32_t steps[4] = {1, static_cast<uint32_t>(-1), static_cast<uint32_t>(-width), width};
  // A move to the right or down brings the target one nearer.
  const int32_t h_changes[4] = {-1, 1, 1, -1};
  const auto cell_of = [&](uint32_t index) {
    return Cell{static_cast<int32_t>(index / width), static_cast<int32_t>(index % width)};
  };
  std::vector<uint32_t> g(static_cast<size_t>(n + 2) * width, kOut);
  for (int32_t row = 1; row <= n; ++row) {
    for (int32_t column = 1; column <= m; ++column) {
      if (!maps[row][column]) g[static_cast<size_t>(row) * width + column] = kUnknown;
    }
  }
  // The move that reached each cell, for the path back.
  std::vector<uint8_t> reached_by(g.size());
  const uint32_t start = width + 1, target = static_cast<uint32_t>(n) * width + m;
  OpenList open(greedy, h_of(1, 1));
  g[start] = 1;
  open.Start(static_cast<uint32_t>(h_of(1, 1)) + 1);
  open.Push(1, h_of(1, 1), start);
  uint32_t here;
  int32_t h;
  bool reached_target = false;
  while (open.Pop(&here, &h)) {
    if (g[here] == kOut) continue;  // expanded already
    if (here == target) {
      reached_target = true;
      break;
    }
    const uint32_t next_g = g[here] + 1;
    g[here] = kOut;
    observer.Expanded(cell_of(here));
    for (int move = 0; move < 4; ++move) {
      const uint32_t there = here + steps[move];
      if (g[there] <= next_g) continue;  // out, or as near the start already
      if (g[there] == kUnknown) observer.Entered(cell_of(there));
      g[there] = next_g;
      reached_by[there] = static_cast<uint8_t>(move);
      open.Push(next_g, h + h_changes[move], there);
    }
  }
  // The marks the views read: every cell that got a g, expanded or still in the list. Cells
  // typed blocked are marked already.
  for (int32_t row = 1; row <= n; ++row) {
    const uint32_t* cells = &g[static_cast<size_t>(row) * width];
    for (int32_t column = 1; column <= m; ++column) {
      if (cells[column] != kUnknown) maps[row][column] = true;
    }
  }
  if (!reached_target) return;
  // The path: the target's parents back to the start, counted once, then filled from its end.
  size_t length = 1;
  for (uint32_t cell = target; cell != start; cell -= steps[reached_by[cell]]) ++length;
  path.resize(length);
  uint32_t cell = target;
  for (size_t i = length; i-- > 0; cell -= i > 0 ? steps[reached_by[cell]] : 0) {
    path[i] = cell_of(cell);
  }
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
