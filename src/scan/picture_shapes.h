// A picture's large dark shapes: the box of those that are no title's letter or speck of dust,
// and how many mazes apart they make.
#ifndef MAZE_SCAN_PICTURE_SHAPES_H_
#define MAZE_SCAN_PICTURE_SHAPES_H_

#include <cstdint>
#include <optional>

#include "scan/picture_tones.h"

// The box of pixels from `left`, `top` to `right`, `bottom`, all four inside.
struct ShapeBox {
  uint32_t left, top, right, bottom;  // the last column and row inside
};

// The bounding box of the picture's large dark shapes (8-connected): those of at least a tenth
// of the largest one's pixels; past kMostRuns runs of dark pixels (noise, not lines), the box of
// all its dark pixels. Nothing without a dark pixel.
// With `mazes`, also how many mazes apart those shapes make: the shapes whose boxes overlap
// taken as one (the walls of one maze, parted by its doors), those of half the most pixels or
// more, a third of the picture wide and high or more, each two parted by a band of paper
// across both a fiftieth of the picture wide (at least 4 pixels); else 1.
std::optional<ShapeBox> main_shapes(const PictureTones& tones, uint32_t* mazes = nullptr);

#endif  // MAZE_SCAN_PICTURE_SHAPES_H_
