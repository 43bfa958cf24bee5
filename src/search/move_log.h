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
  };
  Cell cell;
  Kind kind;
};

// Records every move in four bytes: a million-cell maze takes at most two million moves, 8 MB.
class MoveLog final : public SearchObserver {
 public:
  void Entered(const Cell& cell) override { moves_.push_back(pack(cell, Move::kEntered)); }
  void Left(const Cell& cell) override { moves_.push_back(pack(cell, Move::kLeft)); }
  void Expanded(const Cell& cell) override { moves_.push_back(pack(cell, Move::kExpanded)); }
  void Found() override {}

  size_t size() const { return moves_.size(); }
  Move operator[](size_t i) const {
    const uint32_t packed = moves_[i];
    return {{static_cast<int32_t>(packed >> 13), static_cast<int32_t>(packed >> 2 & 0x7ff)},
            static_cast<Move::Kind>(packed & 3)};
  }

 private:
  // Rows and columns are below 2048.
  static uint32_t pack(const Cell& cell, Move::Kind kind) {
    return static_cast<uint32_t>(cell.row) << 13 | static_cast<uint32_t>(cell.column) << 2 | kind;
  }
  std::vector<uint32_t> moves_;
};

#endif  // MAZE_SEARCH_MOVE_LOG_H_
