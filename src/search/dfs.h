// The depth-first search for a path from the start to the target.
#ifndef MAZE_SEARCH_DFS_H_
#define MAZE_SEARCH_DFS_H_

#include <cstdint>

#include "search/byte_sink.h"
#include "search/observer.h"
#include "search/statistics.h"

// Searches on from the cell (x, y), which must be the last entry of `path` and marked in
// `maps`, trying from every cell the moves right, left, up, down in that order. On reaching
// `target` it writes the report of `path` to `out` and sets `found`; `path` then holds the
// reported path. Without a path it writes nothing, `found` stays false and `path` is as it
// was. Does nothing when `found` is already set. Uses no recursion and enters every cell at
// most once.
void dfs(int32_t x, int32_t y, ByteSink& out);

// The same, telling `observer` of every move: each cell entered, and each left for good,
// (x, y) last when there is no path. The search without an observer does not pay for this one.
void dfs(int32_t x, int32_t y, ByteSink& out, SearchObserver& observer);

// The same, counting the moves and timing the search; as fast as the plain search but for the
// counting.
void dfs(int32_t x, int32_t y, ByteSink& out, StatisticsCounter& counter);

#endif  // MAZE_SEARCH_DFS_H_
