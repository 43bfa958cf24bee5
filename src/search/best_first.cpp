#include "search/best_first.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "search/report.h"
#include "search/state.h"
#include "search/whole_array.h"

namespace {

// A cell's g, one more than its distance from the start along its parents: 0 marks a cell that
// takes no more part (expanded, blocked, or the border around the maze), so one look at a
// neighbour tells whether it may be reached.
constexpr uint32_t kUnknown = std::numeric_limits<uint32_t>::max();
constexpr uint32_t kOut = 0;

int32_t distance(int32_t a, int32_t b) { return a > b ? a - b : b - a; }

// The distance from the target along rows and columns, if nothing were blocked.
int32_t h_of(const Cell& cell) {
  return distance(cell.row, target.row) + distance(cell.column, target.column);
}

// The largest h of a cell of the maze: that of the corner farthest from the target.
int32_t max_h() {
  return std::max(target.row - 1, n - target.row) + std::max(target.column - 1, m - target.column);
}

// Cells of one key, first in first out by h, the lowest h first. Keys and h are small integers
// (h at most 1998), so a queue per h does what a heap would without a heap's log n per cell,
// and keeps the earlier cell first among equals, which a heap would need a counter for. Every
// cell put in has an h one off that of the cell being expanded, so the lowest non-empty h only
// moves up by as much as it moved down: the search for it costs nothing extra.
//
// The queues keep their cells in blocks from one pool, and a block emptied goes back to it: the
// memory follows the cells in the list, not the cells ever put in, so that the system hands
// over few pages (a vector a queue would grow, and move, over and over).
class QueuesByH {
 public:
  explicit QueuesByH(int32_t max_h) : queues_(static_cast<size_t>(max_h) + 1), lowest_(max_h) {}

  bool empty() const { return size_ == 0; }

  void Push(int32_t h, uint32_t cell) {
    Queue& queue = queues_[static_cast<size_t>(h)];
    if (queue.tail == kNoBlock || queue.end == kBlockCells) {
      const uint32_t block = NewBlock();
      if (queue.tail == kNoBlock) {
        queue.head = block;
        queue.first = 0;
      } else {
        pool_[queue.tail].next = block;
      }
      queue.tail = block;
      queue.end = 0;
    }
    pool_[queue.tail].cells[queue.end++] = cell;
    lowest_ = std::min(lowest_, h);
    ++size_;
  }

  // The first cell of the lowest h, taken out, and its h in `h`; the queues must not be empty.
  uint32_t Pop(int32_t* h) {
    while (queues_[static_cast<size_t>(lowest_)].head == kNoBlock) ++lowest_;
    *h = lowest_;
    Queue& queue = queues_[static_cast<size_t>(lowest_)];
    Block& block = pool_[queue.head];
    const uint32_t cell = block.cells[queue.first++];
    if (queue.head == queue.tail && queue.first == queue.end) {
      free_.push_back(queue.head);
      queue.head = queue.tail = kNoBlock;
    } else if (queue.first == kBlockCells) {
      free_.push_back(queue.head);
      queue.head = block.next;
      queue.first = 0;
    }
    --size_;
    return cell;
  }

 private:
  static constexpr uint32_t kBlockCells = 62;  // a block of 256 bytes
  static constexpr uint32_t kNoBlock = std::numeric_limits<uint32_t>::max();
  struct Block {
    uint32_t cells[kBlockCells];
    uint32_t next;
  };
  struct Queue {
    uint32_t head = kNoBlock, tail = kNoBlock;
    uint32_t first = 0;  // the next cell to take, in the head block
    uint32_t end = 0;    // the cells put into the tail block
  };

  uint32_t NewBlock() {
    if (free_.empty()) {
      pool_.emplace_back();
      return static_cast<uint32_t>(pool_.size() - 1);
    }
    const uint32_t block = free_.back();
    free_.pop_back();
    return block;
  }

  std::vector<Queue> queues_;
  std::vector<Block> pool_;
  std::vector<uint32_t> free_;  // blocks of the pool that no queue holds
  int32_t lowest_;              // no queue below it holds a cell
  size_t size_ = 0;
};

// The cells row by row with a border of one cell all round, so that a neighbour is always one
// step of the index away and never outside.
class BorderedGrid {
 public:
  BorderedGrid()
      : width_(static_cast<uint32_t>(m) + 2),
        steps_{1, static_cast<uint32_t>(-1), static_cast<uint32_t>(-width_), width_} {}

  size_t size() const { return static_cast<size_t>(n + 2) * width_; }
  uint32_t index(int32_t row, int32_t column) const {
    return static_cast<uint32_t>(row) * width_ + static_cast<uint32_t>(column);
  }
  Cell cell(uint32_t index) const {
    return {static_cast<int32_t>(index / width_), static_cast<int32_t>(index % width_)};
  }
  // Writes `out` on the border of `cells` (size() of them) and has `fill_row(line, row)` write
  // row `row`'s cells, line[1] to line[m].
  template <typename T, typename FillRow>
  void Fill(T* cells, T out, FillRow fill_row) const {
    std::fill(cells, cells + index(1, 0), out);
    std::fill(cells + index(n + 1, 0), cells + size(), out);
    for (int32_t row = 1; row <= n; ++row) {
      T* line = cells + index(row, 0);
      line[0] = line[m + 1] = out;
      fill_row(line, row);
    }
  }

  // The marks the views read: marks in `maps` every cell for which `reached(cell)` holds, the
  // value of `cells` there; cells typed blocked are marked already.
  template <typename T, typename Reached>
  void Mark(const T* cells, Reached reached) const {
    for (int32_t row = 1; row <= n; ++row) {
      const T* line = cells + index(row, 0);
      for (int32_t column = 1; column <= m; ++column) {
        maps[row][column] = maps[row][column] || reached(line[column]);
      }
    }
  }

  // The neighbour of `index` by the move right, left, up or down.
  uint32_t step(uint32_t index, int move) const { return index + steps_[move]; }

  // Puts into `path` the target's line of parents back to the start, in order from the start;
  // `move_of(index)` is the move that reached a cell.
  template <typename MoveOf>
  void TracePath(MoveOf move_of) const {
    const uint32_t first = index(start.row, start.column);
    const uint32_t last = index(target.row, target.column);
    size_t length = 1;
    for (uint32_t at = last; at != first; at -= steps_[move_of(at)]) ++length;
    path.resize(length);
    uint32_t at = last;
    for (size_t i = length; i-- > 0;) {
      path[i] = cell(at);
      if (i > 0) at -= steps_[move_of(at)];
    }
  }

 private:
  uint32_t width_;
  uint32_t steps_[4];
};

// How each move, right, left, up and down, changes h. Toward the bottom-right corner, the
// usual target, a move right or down always brings the target one nearer and the others take
// it one farther, whatever the cell: constants that the searches' inner loop folds in. Toward
// any other target it depends on the side of the target's row and column that the cell is on,
// which costs a division a cell expanded.
template <bool kToCorner>
class HChanges {
 public:
  explicit HChanges(const BorderedGrid& grid) : grid_(grid) {}

  // Fills `change` for the cell at `index`.
  void At(uint32_t index, int32_t (&change)[4]) const {
    if constexpr (kToCorner) {
      change[0] = change[3] = -1;
      change[1] = change[2] = 1;
    } else {
      const Cell cell = grid_.cell(index);
      change[0] = cell.column < target.column ? -1 : 1;
      change[1] = cell.column > target.column ? -1 : 1;
      change[2] = cell.row > target.row ? -1 : 1;
      change[3] = cell.row < target.row ? -1 : 1;
    }
  }

 private:
  const BorderedGrid& grid_;
};

// Greedy best-first: the key is h, one set of queues. A cell holds one more than its g, so
// that 0 can mark a cell that takes no more part (expanded, blocked, the border) and one look
// at a neighbour tells whether it may be reached, and in its top two bits the move that reached
// it: four bytes a cell in all, written whole to begin with.
template <bool kToCorner, typename Observer>
bool greedy_search(Observer& observer) {
  constexpr uint32_t kG = (1u << 30) - 1;  // the bits of g; g is at most a million
  constexpr uint32_t kUnknown = kG;
  constexpr uint32_t kOut = 0;
  const BorderedGrid grid;
  WholeArray<uint32_t> g(grid.size());
  grid.Fill(g.begin(), kOut, [](uint32_t* line, int32_t row) {
    for (int32_t column = 1; column <= m; ++column) {
      line[column] = maps[row][column] ? kOut : kUnknown;
    }
  });
  const HChanges<kToCorner> h_changes(grid);
  const uint32_t first = grid.index(start.row, start.column);
  const uint32_t last = grid.index(target.row, target.column);
  QueuesByH open(max_h());
  g[first] = 1;
  open.Push(h_of(start), first);
  bool reached_target = false;
  while (!open.empty()) {
    int32_t h;
    const uint32_t here = open.Pop(&h);
    if (here == last) {
      reached_target = true;
      break;
    }
    const uint32_t next_g = (g[here] & kG) + 1;
    g[here] &= ~kG;  // out, the move kept for the path
    observer.Expanded(grid.cell(here));
    int32_t change[4];
    h_changes.At(here, change);
    for (int move = 0; move < 4; ++move) {
      const uint32_t there = grid.step(here, move);
      const uint32_t known = g[there] & kG;
      if (known <= next_g) continue;  // out, or as near the start already
      g[there] = next_g | static_cast<uint32_t>(move) << 30;
      // A cell reached again keeps its place: it is in the queue of its h already, before the
      // place it would be put in again, where it would only be skipped.
      if (known != kUnknown) continue;
      observer.Entered(grid.cell(there));
      open.Push(h + change[move], there);
    }
  }
  grid.Mark(g.begin(), [](uint32_t cell) { return (cell & kG) != kUnknown; });
  if (reached_target) grid.TracePath([&](uint32_t at) { return g[at] >> 30; });
  return reached_target;
}

// A*. With unit moves and this h, which changes by one a move, a cell's key (g + h) is the key
// being taken when the move brings it nearer the target (right, down) and two more when not; so
// the list holds two keys at a time, the current and the next, a cell's g follows from its key
// and h, and a cell needs only a state of two bits: not reached, in the list at the current or
// the next key, or out (expanded, blocked, the border); two more bits for the move that
// reached it. A cell's key only ever drops from the next to the current one.
//
// The current key's cells wait in queues by h. The next key's wait in one list in the order
// they were put in, and go into the queues when the current key is done, the cells whose key
// has dropped meanwhile left out: the same order as putting them into queues of their own at
// once, without the cells that would have been skipped there, which on open ground are half of
// all the cells ever put in.
template <bool kToCorner, typename Observer>
bool a_star_search(Observer& observer) {
  constexpr size_t kFirstTidy = 4096;
  enum : uint8_t { kNotReached = 0, kOut = 1, kKeyEven = 2, kKeyOdd = 3, kStateBits = 3 };
  const BorderedGrid grid;
  // The state, then the move << 2; to begin with a row of the marks as they are (a mark is a
  // byte of 1, kOut, or 0, kNotReached) between cells of the border.
  static_assert(sizeof(bool) == 1 && kOut == 1 && kNotReached == 0, "marks copied as states");
  WholeArray<uint8_t> cells(grid.size());
  grid.Fill(cells.begin(), static_cast<uint8_t>(kOut), [](uint8_t* line, int32_t row) {
    std::memcpy(line + 1, &maps[row][1], static_cast<size_t>(m));
  });
  const HChanges<kToCorner> h_changes(grid);
  const uint32_t first = grid.index(start.row, start.column);
  const uint32_t last = grid.index(target.row, target.column);
  QueuesByH open(max_h());
  // The next key's cells with their h, in the order they were put in: the cell << 11 | h
  // (cells are below 2^20, h below 2^11).
  std::vector<uint32_t> next_key;
  // Most of those cells soon drop to the current key (on open ground, reached first from the
  // cell below or to the right, then from the one above or to the left): once the list has
  // doubled, they are left out of it, the order kept, so that it holds about the cells still
  // waiting rather than every cell.
  size_t tidy_at = kFirstTidy;
  int32_t key = h_of(start);
  // The state of a cell in the list at the current key, and at the next: keys go up by two.
  const auto state_of = [](int32_t of_key) { return static_cast<uint8_t>(kKeyEven + (of_key / 2 & 1)); };
  cells[first] = state_of(key);
  open.Push(key, first);
  bool reached_target = false;
  for (;;) {
    if (open.empty()) {
      if (next_key.empty()) break;
      key += 2;
      const uint8_t now = state_of(key);
      for (const uint32_t entry : next_key) {
        if ((cells[entry >> 11] & kStateBits) == now) open.Push(entry & 0x7ff, entry >> 11);
      }
      next_key.clear();
      continue;
    }
    int32_t h;
    const uint32_t here = open.Pop(&h);
    if (here == last) {
      reached_target = true;
      break;
    }
    const uint8_t current = state_of(key), next = state_of(key + 2);
    cells[here] = static_cast<uint8_t>((cells[here] & ~kStateBits) | kOut);
    observer.Expanded(grid.cell(here));
    int32_t change[4];
    h_changes.At(here, change);
    for (int move = 0; move < 4; ++move) {
      const uint32_t there = grid.step(here, move);
      const uint8_t state = cells[there] & kStateBits;
      const bool nearer = change[move] < 0;
      if (state == kNotReached) {
        observer.Entered(grid.cell(there));
      } else if (!(state == next && nearer)) {
        continue;  // out, or g would not drop
      }
      cells[there] = static_cast<uint8_t>((nearer ? current : next) | move << 2);
      if (nearer) {
        open.Push(h - 1, there);
      } else {
        next_key.push_back(there << 11 | static_cast<uint32_t>(h + 1));
        if (next_key.size() == tidy_at) {
          next_key.erase(std::remove_if(next_key.begin(), next_key.end(),
                                        [&](uint32_t entry) {
                                          return (cells[entry >> 11] & kStateBits) != next;
                                        }),
                         next_key.end());
          tidy_at = std::max(kFirstTidy, 2 * next_key.size());
        }
      }
    }
  }
  grid.Mark(cells.begin(), [](uint8_t cell) { return (cell & kStateBits) != kNotReached; });
  if (reached_target) grid.TracePath([&](uint32_t at) { return cells[at] >> 2; });
  return reached_target;
}

template <typename Observer>
void search(bool greedy, ByteSink& out, Observer& observer) {
  if (found || n < 1 || m < 1) return;
  const bool to_corner = target.row == n && target.column == m;
  const bool reached =
      greedy ? (to_corner ? greedy_search<true>(observer) : greedy_search<false>(observer))
             : (to_corner ? a_star_search<true>(observer) : a_star_search<false>(observer));
  if (!reached) return;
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
