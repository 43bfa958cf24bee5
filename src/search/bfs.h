// The breadth-first search for a shortest path from the start to the target.
#ifndef MAZE_SEARCH_BFS_H_
#define MAZE_SEARCH_BFS_H_

#include "search/byte_sink.h"
#include "search/observer.h"
#include "search/statistics.h"

// Searches from the start, which must be the only entry of `path` and marked in `maps`:
// cells are taken from a first-in first-out queue, the start first, and from each the moves
// right, left, up, down are tried in that order; every neighbour inside the maze that is not
// marked is reached, marked, remembers the move that reached it and joins the queue. On
// reaching the target (at once when it is the start) it stops, puts into `path` the target's line of
// cells back to the start, in order from the start, writes its report to `out` and sets
// `found`. Without a path it writes nothing, `found` stays false and `path` holds the start.
// Every reached cell stays marked. Memory: two bits a cell, and the queue.
void bfs(ByteSink& out);

// The same, telling `observer` of every cell reached.
void bfs(ByteSink& out, SearchObserver& observer);

// The same, counting the cells reached and timing the search.
void bfs(ByteSink& out, StatisticsCounter& counter);

#endif  // MAZE_SEARCH_BFS_H_
