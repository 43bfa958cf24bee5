// The reference for the animation tests: a plain recursive depth-first search whose marks are
// never cleared (so it reports the same path as the program, as the README explains), its moves
// recorded, and the frame after some of them. Without a path its last move leaves the start.
//
//   animation_reference MOVES < MAZE   prints the frame after MOVES moves, a line a row:
//                                      '@' the current cell, '*' the rest of the path, 'o'
//                                      entered and left, '#' blocked, '.' not entered yet
//   animation_reference count < MAZE   prints the number of moves
//   animation_reference figures MOVES < MAZE
//                                      prints what the status line tells after MOVES moves:
//                                      "路径 P 格  走过 E 格", the path's cells and the cells
//                                      entered, the start counted in both
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

int rows, columns;
std::vector<int> blocked;  // row by row
std::vector<bool> marked;
struct Move {
  int cell;
  bool entered;
};
std::vector<Move> moves;
bool found = false;

void enter(int cell) {
  if (cell == rows * columns - 1) {
    found = true;
    return;
  }
  const int row = cell / columns, column = cell % columns;
  const int steps[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  for (const auto& step : steps) {
    const int r = row + step[0], c = column + step[1];
    if (r < 0 || r >= rows || c < 0 || c >= columns) continue;
    const int next = r * columns + c;
    if (blocked[next] || marked[next]) continue;
    marked[next] = true;
    moves.push_back({next, true});
    enter(next);
    if (found) return;
    moves.push_back({next, false});
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool figures = argc == 3 && std::strcmp(argv[1], "figures") == 0;
  if (argc != 2 && !figures) {
    std::fprintf(stderr, "usage: %s MOVES|count|figures MOVES < MAZE\n", argv[0]);
    return 2;
  }
  std::cin >> rows >> columns;
  blocked.resize(static_cast<size_t>(rows) * columns);
  for (int& cell : blocked) std::cin >> cell;
  marked = std::vector<bool>(blocked.size());
  marked[0] = true;
  enter(0);
  if (!found) moves.push_back({0, false});
  if (std::strcmp(argv[1], "count") == 0) {
    std::printf("%zu\n", moves.size());
    return 0;
  }
  const size_t count = std::strtoul(argv[figures ? 2 : 1], nullptr, 10);
  size_t entered = 1;
  std::vector<char> frame(blocked.size());
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = blocked[i] ? '#' : '.';
  std::vector<int> trail = {0};
  frame[0] = '*';
  for (size_t i = 0; i < count && i < moves.size(); ++i) {
    if (moves[i].entered) {
      frame[moves[i].cell] = '*';
      trail.push_back(moves[i].cell);
      ++entered;
    } else {
      frame[moves[i].cell] = 'o';
      trail.pop_back();
    }
  }
  if (figures) {
    std::printf("路径 %zu 格  走过 %zu 格\n", trail.size(), entered);
    return 0;
  }
  if (!trail.empty()) frame[trail.back()] = '@';
  for (int r = 0; r < rows; ++r) std::printf("%.*s\n", columns, &frame[r * columns]);
  return 0;
}
