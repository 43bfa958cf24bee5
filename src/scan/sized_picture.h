// The cells of a picture that carries its rows and columns, as this program's own do: each cell
// read at its middle pixel, nothing looked for between them.
#ifndef MAZE_SCAN_SIZED_PICTURE_H_
#define MAZE_SCAN_SIZED_PICTURE_H_

#include "formats/maze_size_tag.h"
#include "formats/maze_text.h"
#include "formats/png_file.h"
#include "scan/picture_marks.h"

struct SizedCells {
  MazeCells maze;
  MarkedEnds ends;  // the start and the target that this program's colours mark, alone
};

// The `size.rows` x `size.columns` cells of `image`, whose width and height they divide into
// squares. Each is blocked where its middle pixel is, as blocked_pixels reads a pixel: dark,
// and not of a strong colour against the ink, the ink taken from the middles (every few of
// them in a large maze, which tell it as well). The start is the cell that shows the start's
// colour and the target the one that shows the target's, where exactly one shows each (none in
// a grey picture, as `grey` says it is). In a shaped maze the open cells that neither end (or
// corner, where none is marked) reaches are blocked: the paper round the shape.
SizedCells sized_cells(const RgbImage& image, bool grey, const MazeSize& size);

#endif  // MAZE_SCAN_SIZED_PICTURE_H_
