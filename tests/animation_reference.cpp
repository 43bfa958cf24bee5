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
// SEARCH is dfs (the default), bfs, astar, greedy, left-hand, right-hand, tremaux or
// dead-end-filling. The walkers (the hands on the wall, Tremaux) are simulated a step at a time
// and their frames kept: the path '*' (the walk with its loops cut out; Tremaux's passages
// marked once), cells left 'o', the walker as '>', '<', '^' or 'v', the way it faces, and the
// figures as depth first. Dead-end filling: 'o' for each cell filled in turn (the current cell
// while it is filled), then the depth-first search in what is left; its figures "填掉 F 格"
// first.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <iterator>
#include <queue>
#include <string>
#include <tuple>
#include <vector>

namespace {

int rows, columns;
std::vector<int> blocked;    // row by row
std::vector<bool> filled;    // dead-end filling's cells filled, once it has filled them
std::string search = "dfs";  // as the usage says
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
    if (r >= 0 && r < rows && c >= 0 && c < columns && !blocked[r * columns + c] &&
        (filled.empty() || !filled[r * columns + c])) {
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

// Dead-end filling: the dead ends but the start and the target in reading order, then each
// neighbour that a fill leaves a dead end, right, left, up, down; then depth first.
std::vector<int> fills;
void fill_dead_ends() {
  std::vector<bool> gone(blocked.size());
  const auto dead_end = [&](int cell) {
    if (blocked[cell] || gone[cell] || cell == 0 || cell == rows * columns - 1) return false;
    int open = 0;
    for (const int next : neighbours(cell)) open += !gone[next];
    return open <= 1;
  };
  std::deque<int> queue;
  std::vector<bool> queued(blocked.size());
  for (int cell = 0; cell < rows * columns; ++cell) {
    if (dead_end(cell)) {
      queue.push_back(cell);
      queued[cell] = true;
    }
  }
  while (!queue.empty()) {
    const int cell = queue.front();
    queue.pop_front();
    gone[cell] = true;
    fills.push_back(cell);
    for (const int next : neighbours(cell)) {
      if (!queued[next] && dead_end(next)) {
        queue.push_back(next);
        queued[next] = true;
      }
    }
  }
  filled = gone;
  depth_first();
}

// The walkers' frames and figures after each step, the first before any.
std::vector<std::string> walker_frames, walker_figures;

void walk() {
  const int ways[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};  // right, left, up, down
  const char faces[] = "><^v";
  // Turning clockwise from each way, and the other way.
  const int clockwise[4] = {3, 2, 0, 1}, anticlockwise[4] = {2, 3, 1, 0};
  const bool tremaux = search == "tremaux", left_hand = search == "left-hand";
  const int target = rows * columns - 1;
  std::string frame(blocked.size(), '.');
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = blocked[i] ? '#' : '.';
  frame[0] = '*';
  std::vector<int> trail = {0};
  std::vector<bool> been(blocked.size());
  been[0] = true;
  size_t visited = 1;
  int here = 0, facing = 0;
  const auto keep = [&] {
    std::string shown = frame;
    shown[here] = faces[facing];
    walker_frames.push_back(shown);
    walker_figures.push_back("路径 " + std::to_string(trail.size()) + " 格  走过 " +
                             std::to_string(visited) + " 格");
  };
  const auto step = [&](int way) {
    return here + ways[way][0] * columns + ways[way][1];
  };
  const auto open = [&](int way) {
    const int r = here / columns + ways[way][0], c = here % columns + ways[way][1];
    return r >= 0 && r < rows && c >= 0 && c < columns && !blocked[r * columns + c];
  };
  std::vector<std::vector<bool>> faced(blocked.size(), std::vector<bool>(4));
  faced[0][0] = true;
  std::vector<std::vector<int>> marks(blocked.size(), std::vector<int>(4));
  bool turn_back = false;
  keep();
  while (here != target) {
    int way = -1;
    if (!tremaux) {
      const int hand = left_hand ? anticlockwise[facing] : clockwise[facing];
      const int other = left_hand ? clockwise[facing] : anticlockwise[facing];
      for (const int each : {hand, facing, other, facing ^ 1}) {
        if (open(each)) {
          way = each;
          break;
        }
      }
      if (way < 0 || faced[step(way)][way]) return;
      faced[step(way)][way] = true;
    } else if (turn_back) {
      way = facing ^ 1;
    } else {
      for (int each = 0, fewest = 2; each < 4; ++each) {
        if (open(each) && marks[here][each] < fewest) {
          fewest = marks[here][each];
          way = each;
        }
      }
      if (way < 0) return;
    }
    const int next = step(way);
    if (tremaux) {
      const int count = ++marks[here][way];
      ++marks[next][way ^ 1];
      if (turn_back) {
        turn_back = false;
      } else if (count == 2) {
        frame[trail.back()] = 'o';
        trail.pop_back();
      } else if (been[next]) {
        turn_back = true;
      } else {
        frame[next] = '*';
        trail.push_back(next);
      }
    } else {
      bool on_trail = false;
      for (const int cell : trail) on_trail = on_trail || cell == next;
      if (on_trail) {
        while (trail.back() != next) {
          frame[trail.back()] = 'o';
          trail.pop_back();
        }
      } else {
        frame[next] = '*';
        trail.push_back(next);
      }
    }
    if (!been[next]) ++visited;
    been[next] = true;
    here = next;
    facing = way;
    keep();
  }
}

}  // namespace

// What the animation shows after `count` moves: the figures of the status line, or the frame.
void show(size_t count, bool figures) {
  if (!walker_frames.empty()) {
    const std::string& shown = walker_frames[std::min(count, walker_frames.size() - 1)];
    if (figures) {
      std::printf("%s\n", walker_figures[std::min(count, walker_figures.size() - 1)].c_str());
      return;
    }
    for (int r = 0; r < rows; ++r) std::printf("%.*s\n", columns, &shown[r * columns]);
    return;
  }
  const bool filling = search == "dead-end-filling";
  const bool depth = search == "dfs" || filling;
  size_t entered = 1, expanded = 0, filled_now = 0;
  std::vector<char> frame(blocked.size());
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = blocked[i] ? '#' : '.';
  std::vector<int> trail = {0};
  frame[0] = depth ? '*' : '+';
  int current = 0;
  // Dead-end filling's fills come first, the search's moves after them.
  bool filling_now = false;
  for (size_t i = 0; i < count && i < fills.size() + moves.size(); ++i) {
    filling_now = i < fills.size();
    if (filling_now) {
      frame[fills[i]] = 'o';
      current = fills[i];
      ++filled_now;
      continue;
    }
    const Move& move = moves[i - fills.size()];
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
    if (filling) std::printf("填掉 %zu 格  ", filled_now);
    if (depth) {
      std::printf("路径 %zu 格  走过 %zu 格\n", trail.size(), entered);
    } else {
      std::printf("到达 %zu 格  展开 %zu 格\n", entered, expanded);
    }
    return;
  }
  if (filling_now) {
    frame[current] = '@';
  } else if (depth && !trail.empty()) {
    frame[trail.back()] = '@';
  }
  if (!depth) frame[current] = '@';
  for (int r = 0; r < rows; ++r) std::printf("%.*s\n", columns, &frame[r * columns]);
}

int main(int argc, char** argv) {
  const std::string searches[] = {"dfs",       "bfs",        "astar",   "greedy",
                                  "left-hand", "right-hand", "tremaux", "dead-end-filling"};
  if (argc > 1 && std::find(std::begin(searches), std::end(searches), argv[1]) !=
                      std::end(searches)) {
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
  if (search == "dead-end-filling") {
    fill_dead_ends();
  } else if (search == "left-hand" || search == "right-hand" || search == "tremaux") {
    walk();
  } else if (search == "dfs") {
    depth_first();
  } else if (search == "bfs") {
    breadth_first();
  } else {
    best_first(search == "greedy");
  }
  const size_t total = walker_frames.empty() ? fills.size() + moves.size() : walker_frames.size() - 1;
  if (std::strcmp(argv[1], "count") == 0) {
    std::printf("%zu\n", total);
  } else if (std::strcmp(argv[1], "every") == 0) {
    for (size_t count = 0; count < total; ++count) {
      show(count, false);
      show(count, true);
    }
  } else {
    show(std::strtoul(argv[figures ? 2 : 1], nullptr, 10), figures);
  }
  return 0;
}
