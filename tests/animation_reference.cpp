// The reference for the animation tests: each search coded plainly, its moves recorded, and the
// frame after some of them. Depth first: a recursive search whose marks are never cleared (so it
// reports the same path as the program, as the README explains); without a path its last move
// leaves the start. Breadth first, A* and greedy best-first: a queue, or a standard priority
// queue ordered by the rule the README gives; a move reaches a cell for the first time or
// expands one.
//
//   animation_reference [SEARCH] MOVES < MAZE    prints the frame after MOVES moves, a line a
//                                                row: '@' the current cell, '#' blocked, '.'
//                                                not reached yet; depth first '*' the rest of
//                                                the path, 'o' entered and left; otherwise '+'
//                                                in the list, 'o' expanded
//   animation_reference [SEARCH] count < MAZE    prints the number of moves
//   animation_reference [SEARCH] every < MAZE    prints, for each number of moves from 0 to the
//                                                last but one, the frame and then the figures
//   animation_reference [SEARCH] figures MOVES < MAZE
//                                                prints what the status line tells after MOVES
//                                                moves: depth first "路径 P 格  走过 E 格", the
//                                                path's cells and the cells entered; otherwise
//                                                "到达 R 格  展开 X 格"; the start counted
// SEARCH is dfs (the default), bfs, astar or greedy.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <queue>
#include <string>
#include <tuple>
#include <vector>

namespace {

int rows, columns;
std::vector<int> blocked;    // row by row
std::string search = "dfs";  // dfs, bfs, astar or greedy
enum Kind { kEntered, kLeft, kExpanded };
struct Move {
  int cell;
  Kind kind;
};
std::vector<Move> moves;

std::vector<int> neighbours(int cell) {
  const int row = cell / columns, column = cell % columns;
  const int steps[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  std::vector<int> next;
  for (const auto& step : steps) {
    const int r = row + step[0], c = column + step[1];
    if (r >= 0 && r < rows && c >= 0 && c < columns && !blocked[r * columns + c]) {
      next.push_back(r * columns + c);
    }
  }
  return next;
}

std::vector<bool> marked;
bool found = false;

void enter(int cell) {
  if (cell == rows * columns - 1) {
    found = true;
    return;
  }
  for (const int next : neighbours(cell)) {
    if (marked[next]) continue;
    marked[next] = true;
    moves.push_back({next, kEntered});
    enter(next);
    if (found) return;
    moves.push_back({next, kLeft});
  }
}

void depth_first() {
  marked.assign(blocked.size(), false);
  marked[0] = true;
  enter(0);
  if (!found) moves.push_back({0, kLeft});
}

void breadth_first() {
  std::vector<bool> reached(blocked.size());
  reached[0] = true;
  std::deque<int> queue = {0};
  while (!queue.empty() && rows * columns > 1) {
    const int cell = queue.front();
    queue.pop_front();
    moves.push_back({cell, kExpanded});
    for (const int next : neighbours(cell)) {
      if (reached[next]) continue;
      reached[next] = true;
      moves.push_back({next, kEntered});
      if (next == rows * columns - 1) return;
      queue.push_back(next);
    }
  }
}

void best_first(bool greedy) {
  const auto h = [](int cell) {
    return (rows - 1 - cell / columns) + (columns - 1 - cell % columns);
  };
  std::vector<int> g(blocked.size(), INT_MAX);
  std::vector<bool> expanded(blocked.size());
  using Entry = std::tuple<int, int, long, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  long order = 0;
  g[0] = 0;
  open.push({h(0), greedy ? 0 : h(0), order++, 0});
  while (!open.empty()) {
    const int cell = std::get<3>(open.top());
    open.pop();
    if (expanded[cell]) continue;
    if (cell == rows * columns - 1) return;
    expanded[cell] = true;
    moves.push_back({cell, kExpanded});
    for (const int next : neighbours(cell)) {
      if (expanded[next] || g[next] <= g[cell] + 1) continue;
      if (g[next] == INT_MAX) moves.push_back({next, kEntered});
      g[next] = g[cell] + 1;
      open.push({greedy ? h(next) : g[next] + h(next), greedy ? 0 : h(next), order++, next});
    }
  }
}

}  // namespace

// What the animation shows after `count` moves: the figures of the status line, or the frame.
void show(size_t count, bool figures) {
  const bool depth = search == "dfs";
  size_t entered = 1, expanded = 0;
  std::vector<char> frame(blocked.size());
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = blocked[i] ? '#' : '.';
  std::vector<int> trail = {0};
  frame[0] = depth ? '*' : '+';
  int current = 0;
  for (size_t i = 0; i < count && i < moves.size(); ++i) {
    const Move& move = moves[i];
    switch (move.kind) {
      case kEntered:
        frame[move.cell] = depth ? '*' : '+';
        if (depth) trail.push_back(move.cell);
        ++entered;
        break;
      case kLeft:
        frame[move.cell] = 'o';
        trail.pop_back();
        break;
      case kExpanded:
        frame[move.cell] = 'o';
        current = move.cell;
        ++expanded;
        break;
    }
  }
  if (figures) {
    if (depth) {
      std::printf("路径 %zu 格  走过 %zu 格\n", trail.size(), entered);
    } else {
      std::printf("到达 %zu 格  展开 %zu 格\n", entered, expanded);
    }
    return;
  }
  if (depth && !trail.empty()) frame[trail.back()] = '@';
  if (!depth) frame[current] = '@';
  for (int r = 0; r < rows; ++r) std::printf("%.*s\n", columns, &frame[r * columns]);
}

int main(int argc, char** argv) {
  if (argc > 1 && (std::strcmp(argv[1], "bfs") == 0 || std::strcmp(argv[1], "astar") == 0 ||
                   std::strcmp(argv[1], "greedy") == 0 || std::strcmp(argv[1], "dfs") == 0)) {
    search = argv[1];
    --argc;
    ++argv;
  }
  const bool figures = argc == 3 && std::strcmp(argv[1], "figures") == 0;
  if (argc != 2 && !figures) {
    std::fprintf(stderr, "usage: %s [SEARCH] MOVES|count|every|figures MOVES < MAZE\n", argv[0]);
    return 2;
  }
  std::cin >> rows >> columns;
  blocked.resize(static_cast<size_t>(rows) * columns);
  for (int& cell : blocked) std::cin >> cell;
  if (search == "dfs") {
    depth_first();
  } else if (search == "bfs") {
    breadth_first();
  } else {
    best_first(search == "greedy");
  }
  if (std::strcmp(argv[1], "count") == 0) {
    std::printf("%zu\n", moves.size());
  } else if (std::strcmp(argv[1], "every") == 0) {
    for (size_t count = 0; count < moves.size(); ++count) {
      show(count, false);
      show(count, true);
    }
  } else {
    show(std::strtoul(argv[figures ? 2 : 1], nullptr, 10), figures);
  }
  return 0;
}
