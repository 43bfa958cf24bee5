// Runs the search of a kind from the start, the state holding the maze with the start marked
// and alone in `path`.
#ifndef MAZE_SEARCH_SEARCH_H_
#define MAZE_SEARCH_SEARCH_H_

#include "search/best_first.h"
#include "search/bfs.h"
#include "search/byte_sink.h"
#include "search/dfs.h"
#include "search/search_kind.h"

// The search `kind`, writing its report to `out` and telling the observer, if any, of its
// moves; see each search for what it leaves in the state.
template <typename... Observer>
void run_search(SearchKind kind, ByteSink& out, Observer&... observer) {
  switch (kind) {
    case SearchKind::kDepthFirst:
      return dfs(1, 1, out, observer...);
    case SearchKind::kBreadthFirst:
      return bfs(out, observer...);
    case SearchKind::kAStar:
      return best_first(false, out, observer...);
    case SearchKind::kGreedy:
      return best_first(true, out, observer...);
  }
}

#endif  // MAZE_SEARCH_SEARCH_H_
