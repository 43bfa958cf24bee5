// The lines a picture's edges lie on: within the box of its large dark shapes (see
// picture_tones.h), across and down the pitch (a real number, from the edges'
// autocorrelation and a least-squares fit) and the place of the lines its edges from light to
// dark keep to; whether those are thin lines between light cells (a
// wall picture) or the edges of blocks. The grid finder reads the cells on them.
#ifndef MAZE_SCAN_PICTURE_LINES_H_
#define MAZE_SCAN_PICTURE_LINES_H_

#include <cstdint>
#include <vector>

#include "formats/png_file.h"
#include "scan/lattice_fit.h"
#include "scan/picture_shapes.h"
#include "scan/picture_tones.h"

// The widest line a wall picture may have, with a pixel either side.
constexpr uint32_t kMaxLineSpan = 64;

// What the lines of a picture are.
struct PictureLines {
  PictureTones tones;
  ShapeBox box = {0, 0, 0, 0};
  LineSet columns, rows;
  // Edges that repeat 3 pixels or more apart both ways, and no finer: a picture of squares of a
  // pixel or two is not one.
  bool coarse = false;
  bool found = false;  // lines of 3 pixels or more apart, that a grid may lie on
  bool walls = false;  // thin lines (at most a third of the pitch) between light cells
  uint32_t mazes = 1;  // the mazes apart that it shows (see main_shapes); none found if more
};

// The lines of `image`; not found where its edges lie on none (noise, a photograph).
PictureLines find_picture_lines(const RgbImage& image, bool grey);

#endif  // MAZE_SCAN_PICTURE_LINES_H_
