// The move that reached each cell, for the searches that find their path by following those
// moves back from the target.
#ifndef MAZE_SEARCH_REACHED_BY_H_
#define MAZE_SEARCH_REACHED_BY_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/state.h"

// Two bits a cell (an index into dx, dy): a quarter of the memory, and of the pages the system
// must hand over, of a byte a cell. A cell's move may be set again (it is overwritten).
class ReachedBy {
 public:
  ReachedBy() : bits_((static_cast<size_t>(n) * static_cast<size_t>(m) + 3) / 4) {}
  void Set(int32_t row, int32_t column, int move) {
    const size_t cell = index(row, column);
    uint8_t& bits = bits_[cell / 4];
    bits = static_cast<uint8_t>((bits & ~(3 << (cell % 4 * 2))) | move << (cell % 4 * 2));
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

// Puts into `path` the cells from the start to the target, following the moves that
// reached them back from the target.
void trace_path(const ReachedBy& reached_by);

#endif  // MAZE_SEARCH_REACHED_BY_H_
