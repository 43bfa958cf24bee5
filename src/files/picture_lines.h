// The lines a picture's edges lie on: its tones (the light and dark levels it is drawn in, by
// Otsu's method), the box of its large dark shapes, and across and down the pitch (a real
// number, from the edges' autocorrelation and a least-squares fit) and the place of the lines
// its edges from light to dark keep to; whether those are thin lines between light cells (a
// wall picture) or the edges of blocks. The grid finder reads the cells on them.
#ifndef MAZE_FILES_PICTURE_LINES_H_
#define MAZE_FILES_PICTURE_LINES_H_

#include <cstdint>
#include <vector>

#include "files/png_file.h"

// A picture's tones: each pixel's luminance, the light and dark levels it is drawn in, and
// the pixels read as dark when looking for its lines.
struct PictureTones {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> level;
  double light = 255, dark = 0;
  // Dark enough to be part of a line: a third of the way from the light level to the dark,
  // so that a thin line smoothed over two pixels stays a line.
  uint8_t line_threshold = 170;
  std::vector<uint8_t> lines;  // 1 where a pixel is that dark, row by row
  uint8_t mask(uint32_t x, uint32_t y) const { return lines[static_cast<size_t>(y) * width + x]; }
  // Dark enough for a block to be blocked: two fifths of the way, so that the colours of a
  // solved maze's path and its ends read as open.
  double middle() const { return dark + (light - dark) * 0.4; }
};

// The box of pixels from `left`, `top` to `right`, `bottom`, all four inside.
struct ShapeBox {
  uint32_t left, top, right, bottom;  // the last column and row inside
};

// The lines, o + k p, that a direction's edges from light to dark lie on.
struct LineSet {
  double pitch = 0, phase = 0;
  double dark = 0;  // from a rising edge to the next falling one, modulo the pitch
};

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
};

// The lines of `image`; not found where its edges lie on none (noise, a photograph).
PictureLines find_picture_lines(const RgbImage& image);

#endif  // MAZE_FILES_PICTURE_LINES_H_
