// A reading held against the picture it was read from: every block it names as ink (a wall, a
// blocked cell) inked in the picture along its whole length, every one it names as paper (a
// gap in a wall, an open cell) clear of ink over its whole inside, up to the noise of a scan or
// a JPEG. A grid that lies off the picture's own (a pitch a little wrong, a tilt or a
// perspective not taken out, a line lost) names blocks the ink does not bear out.
#ifndef MAZE_SCAN_PICTURE_CHECK_H_
#define MAZE_SCAN_PICTURE_CHECK_H_

#include <cstddef>

#include "scan/grid_reading.h"
#include "scan/picture_tones.h"

// The blocks of `grid` (read from the picture whose tones are `tones`) that its ink does not
// bear out. Clear ink is darker than halfway from the paper to the ink. A cell or a block named
// paper: its inside (less a pixel at each side, where a neighbour's smoothed edge reaches) a
// quarter clear ink or more, or crossed by a line of it (three quarters of a row or a column
// of the inside). A block named blocked: its inside under half clear ink. A wall, as it is
// read (its darkest pixel across, a pixel either side of its line, two fifths of the way to
// the ink): named present, dark along under three quarters of its length; named a gap, along
// more than half of it (its ends, where a post reaches in, left out). A wall picture's posts
// are not counted (the paper posts' check looks at them).
size_t blocks_against_ink(const PictureTones& tones, const PictureGrid& grid);

#endif  // MAZE_SCAN_PICTURE_CHECK_H_
