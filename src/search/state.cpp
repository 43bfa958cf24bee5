#include "search/state.h"

#include <cstring>

int32_t n = 0;
int32_t m = 0;
bool maps[kMaxSide + 1][kMaxSide + 1];
const int32_t dx[4] = {0, 0, -1, 1};
const int32_t dy[4] = {1, -1, 0, 0};
std::vector<Cell> path;
bool found = false;
Cell start = {1, 1};
Cell target = {0, 0};
uint64_t loop_steps = 0;
uint64_t loop_length = 0;

void reset_state() {
  // Only the cells of the last maze read can be marked: clearing those alone keeps the reset of
  // a small maze small (the dialogue fuzzer resets for every input).
  if (n >= 1 && n <= kMaxSide && m >= 1 && m <= kMaxSide) {
    for (int32_t row = 1; row <= n; ++row) std::memset(&maps[row][1], 0, static_cast<size_t>(m));
  } else {
    std::memset(maps, 0, sizeof maps);
  }
  n = 0;
  m = 0;
  path.clear();
  found = false;
  start = {1, 1};
  target = {0, 0};
  loop_steps = 0;
  loop_length = 0;
}
