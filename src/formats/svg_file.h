// A picture of flat cells as SVG: the commonest colour as one rectangle under the rest, each
// other colour one path of rectangles (its runs of cells merged down the rows), drawn with crisp
// edges, so that a renderer at the picture's size gives a PNG's pixels; and such a picture of
// this program's painted back into pixels.
#ifndef MAZE_FORMATS_SVG_FILE_H_
#define MAZE_FORMATS_SVG_FILE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/png_file.h"

// Cells of a row from `column` on, `length` of them, all of the palette's colour `colour`;
// rows and columns count from 0.
struct CellRun {
  int32_t row;
  int32_t column;
  int32_t length;
  uint8_t colour;
};

struct SvgPicture {
  int32_t rows;
  int32_t columns;
  int32_t scale;       // pixels a cell's side: the width and height in pixels
  std::string title;   // UTF-8
  const Rgb* palette;  // indexed by CellRun::colour
  std::vector<CellRun> runs;
  bool shaped = false;  // the maze lies in a shape (see MazeSize), said as data-maze="shaped"
  // Its cells are the maze's in a ring of one cell (see MazeSize), said as data-maze="shaped
  // framed".
  bool framed = false;
};

// The SVG text of `picture`, whose runs cover every cell row by row, left to right, in UTF-8:
// `width` and `height` in pixels, a `viewBox` of one unit a cell, a `<title>`, a `<rect>` of the
// commonest colour and a `<path>` for each other colour.
std::string encode_svg(const SvgPicture& picture);

// Whether `path` names an SVG file: it ends in ".svg", in any case.
bool is_svg_name(std::string_view path);

// Paints this program's own SVG into `image`, a pixel a cell: a viewBox of a unit a cell, a
// rectangle of the background colour, then a path a colour, each rectangle of it a move
// (absolute first, then relative) and the lines "h W v H h -W"; `*shaped` says whether its root
// says data-maze="shaped" (see MazeSize), or "shaped framed", which `*framed` says; at most
// kMaxSide cells a side. False for anything else: another program's SVG, which is not read.
bool decode_svg(std::string_view svg, RgbImage& image, bool* shaped, bool* framed);

#endif  // MAZE_FORMATS_SVG_FILE_H_
