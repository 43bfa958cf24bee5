// The best-first searches from the start to the target: A*, which finds a
// shortest path, and greedy best-first, which heads for the target and may not.
#ifndef MAZE_SEARCH_BEST_FIRST_H_
#define MAZE_SEARCH_BEST_FIRST_H_

#include "search/byte_sink.h"
#include "search/observer.h"
#include "search/statistics.h"

// Searches from the start, which must be the only entry of `path` and marked in `maps`, by
// this rule. A cell (r, c) has h = |r - tr| + |c - tc|, its distance from the target (tr, tc)
// along rows and columns; the start has g = 0. An open list orders
// cells by a key, g + h for A* (`greedy` false), h for greedy best-first: the lowest key first;
// among equal keys, for A* the lower h first; then the cell put into the list earlier first.
// The start goes in first, whatever was typed there. Repeatedly the first cell is taken from
// the list; a cell already expanded is skipped; the target ends the search with a path;
// any other cell is expanded: for the moves right, left, up, down, a neighbour inside the maze,
// not marked in `maps` (typed open), not expanded, whose g is unknown or larger than this
// cell's g + 1, gets g + 1 and this cell as its parent, and goes into the list (again). The
// list empty: no path.
//
// With a path it puts into `path` the target's parents back to the start, in order from the
// start, writes its report to `out` and sets `found`; without, it writes nothing, `found`
// stays false and `path` holds the start. Either way every cell that got a g is marked in
// `maps` afterwards, as the other searches leave the cells they entered. `observer` is told of
// each cell the first time it gets a g (Entered) and of each cell expanded (Expanded); a cell
// that gets a smaller g again is not told twice. Memory: a byte a cell for A*, four for greedy,
// and the list.
void best_first(bool greedy, ByteSink& out);
void best_first(bool greedy, ByteSink& out, SearchObserver& observer);
void best_first(bool greedy, ByteSink& out, StatisticsCounter& counter);

#endif  // MAZE_SEARCH_BEST_FIRST_H_
