// The ways a person gets through a maze without a map: a hand kept on the wall, chalk marks on
// the passages (Tremaux), and dead ends filled on paper before the walk.
//
// Each begins as the other searches do: `path` holds the start alone and the start is marked
// in `maps`. The start counts as open to them whatever was typed there; a target typed blocked
// is a wall. On reaching the target each writes the report of `path` to `out` and sets `found`;
// otherwise `path` holds the start alone. Afterwards every cell the walker stood on (or that
// dead-end filling filled or its depth-first search entered) is marked in `maps`.
#ifndef MAZE_SEARCH_WALKERS_H_
#define MAZE_SEARCH_WALKERS_H_

#include "search/byte_sink.h"
#include "search/observer.h"
#include "search/statistics.h"

// The wall follower, its left hand on the wall (`left_hand`) or its right. It stands on the
// start facing right; at each step it turns toward its hand if it can, else goes straight, else
// turns away from its hand, else turns back, and moves one cell (cells outside the maze are
// walls). It ends on the target; walled in on all four sides; or when a step would bring it
// into a cell facing a way it has faced there before: then it would walk a loop for ever, and
// `loop_steps` says how far it walked, that step included, and `loop_length` how long the
// loop is. The path is its walk with the loops erased: coming back to a cell of the path cuts
// the path back to it.
void follow_wall(bool left_hand, ByteSink& out);
void follow_wall(bool left_hand, ByteSink& out, SearchObserver& observer);
void follow_wall(bool left_hand, ByteSink& out, StatisticsCounter& counter);

// Tremaux's walker: it adds a mark to each passage (two neighbouring open cells) it goes
// through. Arriving over a passage that now has one mark at a cell it has been in before, it
// turns back; otherwise it takes the cell's passage with the fewest marks, never one with two,
// the first of equals in the order right, left, up, down. It ends on the target, or back on the
// start with nothing left to take. The passages marked once are the path, start to walker.
void tremaux(ByteSink& out);
void tremaux(ByteSink& out, SearchObserver& observer);
void tremaux(ByteSink& out, StatisticsCounter& counter);

// Dead-end filling: every open cell other than the start and the target with at most one open
// neighbour left is filled, one at a time: first those of the maze in reading order, then each
// neighbour that a fill leaves so, in the order right, left, up, down. Then the depth-first
// search finds its path in the cells left.
void fill_dead_ends(ByteSink& out);
void fill_dead_ends(ByteSink& out, SearchObserver& observer);
void fill_dead_ends(ByteSink& out, StatisticsCounter& counter);

#endif  // MAZE_SEARCH_WALKERS_H_
