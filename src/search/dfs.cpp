#include "search/dfs.h"

#include "search/report.h"
#include "search/state.h"

namespace {

// The move (index into dx, dy) that leads from `from` to its neighbour `to`.
int move_between(const Cell& from, const Cell& to) {
  if (to.row == from.row) return to.column > from.column ? 0 : 1;
  return to.row < from.row ? 2 : 3;
}

template <typename Observer>
void search(int32_t x, int32_t y, ByteSink& out, Observer& observer) {
  if (found) return;
  if (x == target.row && y == target.column) {
    observer.Found();
    write_report(out);
    found = true;
    return;
  }
  // The search keeps its depth in `path` rather than on the call stack: on an open
  // 1000 x 1000 maze the path, and so the depth, reaches about a million cells.
  const size_t entry_depth = path.size();
  if (n > 0 && m > 0) path.reserve(static_cast<size_t>(n) * static_cast<size_t>(m));
  int next_move = 0;  // the next move to try from (x, y)
  for (;;) {
    if (next_move < 4) {
      const int32_t nx = x + dx[next_move];
      const int32_t ny = y + dy[next_move];
      ++next_move;
      if (nx > 0 && nx <= n && ny > 0 && ny <= m && !maps[nx][ny]) {
        maps[nx][ny] = true;
        path.push_back({nx, ny});
        observer.Entered(path.back());
        if (nx == target.row && ny == target.column) {
          observer.Found();
          write_report(out);
          found = true;
          return;
        }
        x = nx;
        y = ny;
        next_move = 0;
      }
      continue;
    }
    if (path.size() == entry_depth) {
      // Every move from where the search began has failed: it leaves that cell too, a retreat
      // like any other (the path keeps it, as the caller gave it).
      observer.Left(path.back());
      return;
    }
    // Every move from (x, y) has failed, so retreat to the cell before it. (x, y) stays
    // marked: everything reachable from it without crossing the path had been explored and
    // did not hold the target. Until the search retreats past the parent it only extends
    // this same path, so that region stays cut off; once it retreats past the parent, the
    // parent's own region, which holds this one, has failed too. So entering (x, y) again
    // could never lead to the target, and leaving it marked changes no report while every
    // cell is entered at most once, instead of once per simple path through it.
    const Cell retreated = path.back();
    path.pop_back();
    observer.Left(retreated);
    x = path.back().row;
    y = path.back().column;
    next_move = move_between(path.back(), retreated) + 1;
  }
}

}  // namespace

void dfs(int32_t x, int32_t y, ByteSink& out) {
  NoObserver nobody;
  search(x, y, out, nobody);
}

void dfs(int32_t x, int32_t y, ByteSink& out, SearchObserver& observer) {
  search(x, y, out, observer);
}

void dfs(int32_t x, int32_t y, ByteSink& out, StatisticsCounter& counter) {
  search(x, y, out, counter);
}
