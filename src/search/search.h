// Runs the search of a kind from the start, the state holding the maze with the start marked
// and alone in `path`.
#ifndef MAZE_SEARCH_SEARCH_H_
#define MAZE_SEARCH_SEARCH_H_

#include <cstdint>
#include <vector>

#include "search/best_first.h"
#include "search/bfs.h"
#include "search/byte_sink.h"
#include "search/dfs.h"
#include "search/move_log.h"
#include "search/search_kind.h"
#include "search/state.h"
#include "search/statistics.h"
#include "search/walkers.h"

// The search `kind`, writing its report to `out` and telling the observer, if any, of its
// moves; see each search for what it leaves in the state.
template <typename... Observer>
void run_search(SearchKind kind, ByteSink& out, Observer&... observer) {
  switch (kind) {
    case SearchKind::kDepthFirst:
      return dfs(start.row, start.column, out, observer...);
    case SearchKind::kBreadthFirst:
      return bfs(out, observer...);
    case SearchKind::kAStar:
      return best_first(false, out, observer...);
    case SearchKind::kGreedy:
      return best_first(true, out, observer...);
    case SearchKind::kLeftHand:
      return follow_wall(true, out, observer...);
    case SearchKind::kRightHand:
      return follow_wall(false, out, observer...);
    case SearchKind::kTremaux:
      return tremaux(out, observer...);
    case SearchKind::kDeadEndFilling:
      return fill_dead_ends(out, observer...);
  }
}

// Puts the maze of `rows` x `columns` cells `typed` (row by row, true for blocked) into the
// state as the dialogue leaves it before its search, from `from` to `to` (the start marked and
// alone on the path), runs `kind` without a report, telling `moves` of its moves when given,
// and returns its figures. The state is left as the search leaves it, for the views.
SearchStatistics search_cells(SearchKind kind, int32_t rows, int32_t columns,
                              const std::vector<bool>& typed, Cell from, Cell to,
                              MoveLog* moves = nullptr);

// A search's figures on a maze, as compare_searches gives them.
struct SearchFigures {
  SearchKind kind;
  SearchStatistics statistics;
};

// Runs each search once, in the order of kSearchKinds, on the maze of n x m cells `typed` (as
// search_cells takes them), from `start` to `target`, writing no report. Leaves the state as the last search left it.
std::vector<SearchFigures> compare_searches(const std::vector<bool>& typed);

#endif  // MAZE_SEARCH_SEARCH_H_
