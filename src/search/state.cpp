#include "search/state.h"

#include <cstring>

int32_t n = 0;
int32_t m = 0;
bool maps[kMaxSide + 1][kMaxSide + 1];
const int32_t dx[4] = {0, 0, -1, 1};
const int32_t dy[4] = {1, -1, 0, 0};
std::vector<Cell> path;
bool found = false;

void reset_state() {
  n = 0;
  m = 0;
  std::memset(maps, 0, sizeof maps);
  path.clear();
  found = false;
}
