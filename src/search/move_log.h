// A search's moves, recorded as they are made, to be played back later (the animation).
#ifndef MAZE_SEARCH_MOVE_LOG_H_
#define MAZE_SEARCH_MOVE_LOG_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/observer.h"

struct Move {
  enum Kind : uint8_t {
    kEntered,   // entered (depth first) or reached for the first time (the other searches)
    kLeft,      // left for good (depth first)
    kExpanded,  // taken from the list and expanded (the other searches)
    kWalked,    // a walker stepped into the cell, and the path follows it
    kPassed,    // a walker stepped into the cell, and the path stays as it was
    kFilled,    // filled as a dead end
  };
  Cell cell;
  Kind kind;
  uint8_t heading;  // a walker's: the way it faces in the cell (a move of dx and dy)
};

// Records every move in four bytes: a million-cell maze takes at most two million moves of a
// search, 8 MB, and a walker at most four million steps.
class MoveLog final : public SearchObserver {
 public:
  void Entered(const Cell& cell) override { moves_.push_back(pack(cell, Move::kEntered, 0)); }
  void Left(const Cell& cell) override { moves_.push_back(pack(cell, Move::kLeft, 0)); }
  void Expanded(const Cell& cell) override { moves_.push_back(pack(cell, Move::kExpanded, 0)); }
  void Walked(const WalkerStep& step) override {
    moves_.push_back(
        pack(step.cell, step.path_follows ? Move::kWalked : Move::kPassed, step.heading));
  }
  void Filled(const Cell& cell) override { moves_.push_back(pack(cell, Move::kFilled, 0)); }
  void Found() override {}

  size_t size() const { return moves_.size(); }
  Move operator[](size_t i) const {
    const uint32_t packed = moves_[i];
    return {{static_cast<int32_t>(packed >> 16 & 0x7ff), static_cast<int32_t>(packed >> 5 & 0x7ff)},
            static_cast<Move::Kind>(packed & 7),
            static_cast<uint8_t>(packed >> 3 & 3)};
  }

 private:
  // Rows and columns are below 2048.
  static uint32_t pack(const Cell& cell, Move::Kind kind, uint8_t heading) {
    return static_cast<uint32_t>(cell.row) << 16 | static_cast<uint32_t>(cell.column) << 5 |
           static_cast<uint32_t>(heading) << 3 | kind;
  }
  std::vector<uint32_t> moves_;
};

#endif  // MAZE_SEARCH_MOVE_LOG_H_
