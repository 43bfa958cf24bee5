// Where a generated maze's start and target go: the corners; for a maze in a shape, whose
// corners lie outside it, the rooms nearest them; or the two rooms farthest apart.
#ifndef MAZE_GENERATE_MAZE_ENDS_H_
#define MAZE_GENERATE_MAZE_ENDS_H_

#include <cstdint>
#include <vector>

#include "search/state.h"

// The open rooms (cells at odd rows and columns, from 1) of the maze of `rows` x `columns`
// `cells` (row by row, nonzero for blocked) nearest its top-left and its bottom-right corners,
// by straight distance, the first in reading order among equals. The maze must have an open
// room.
SearchEnds rooms_nearest_corners(int32_t rows, int32_t columns, const std::vector<uint8_t>& cells);

// The ends of the maze's longest shortest path, found by two searches: the open cell farthest
// along the maze from `from` (open), then the one farthest from that; in a perfect maze the two
// farthest apart of all. Only rooms are taken when `rooms` is set. Among equals the first in
// reading order; the start is the one of the two that comes first in reading order.
SearchEnds farthest_ends(int32_t rows, int32_t columns, const std::vector<uint8_t>& cells,
                       const Cell& from, bool rooms);

#endif  // MAZE_GENERATE_MAZE_ENDS_H_
