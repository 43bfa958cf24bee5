// A search's moves, recorded as they are made, to be played back later (the animation).
#ifndef MAZE_SEARCH_MOVE_LOG_H_
#define MAZE_SEARCH_MOVE_LOG_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/observer.h"

struct Move {
  Cell cell;
  bool entered;  // entered (depth first) or reached (breadth first); else left for good
};

// Records every move in four bytes: a million-cell maze takes at most two million moves, 8 MB.
class MoveLog final : public SearchObserver {
 public:
  void Entered(const Cell& cell) override { moves_.push_back(pack(cell, true)); }
  void Left(const Cell& cell) override { moves_.push_back(pack(cell, false)); }
  void Found() override {}

  size_t size() const { return moves_.size(); }
  Move operator[](size_t i) const {
    const uint32_t packed = moves_[i];
    return {{static_cast<int32_t>(packed >> 12), static_cast<int32_t>(packed >> 1 & 0x7ff)},
            (packed & 1) != 0};
  }

 private:
  // Rows and columns are below 2048.
  static uint32_t pack(const Cell& cell, bool entered) {
    return static_cast<uint32_t>(cell.row) << 12 | static_cast<uint32_t>(cell.column) << 1 |
           (entered ? 1u : 0u);
  }
  std::vector<uint32_t> moves_;
};

#endif  // MAZE_SEARCH_MOVE_LOG_H_
