// The maze as a picture: a PNG file with each cell a flat square in the colour of its class.
#ifndef MAZE_VIEW_PICTURE_H_
#define MAZE_VIEW_PICTURE_H_

#include <cstdint>
#include <string>

#include "files/output_file.h"
#include "formats/png_file.h"
#include "search/search_kind.h"
#include "text/texts.h"
#include "view/cell_classes.h"

// The colour of each class, indexed by CellClass, from the Okabe–Ito palette, which people with
// the common colour-vision deficiencies tell apart: open white, entered sky blue, blocked
// black, path vermillion.
extern const Rgb kClassColours[4];

// The colours of the start and the target where a picture marks them: bluish green and yellow,
// of the same palette.
extern const Rgb kStartColour, kTargetColour;

// The side of a cell's square in pixels: max(1, min(32, 1024 / max(rows, columns))), so that
// no picture is wider or taller than 1024 pixels and a small maze is not a speck.
int32_t picture_scale(int32_t rows, int32_t columns);

// Writes the picture of `grid`, which must not be empty, after the search `search`, the start
// and the target in their own colours when it marks them, as SVG when `path` ends in ".svg"
// (its title naming the maze's size and the search) and as PNG otherwise, to `path` (UTF-8 on Windows) as
// write_output_file does, and says how that ended; a failure of the encoder is told as one of
// the write. A maze in a shape that meets its grid's edge is drawn in the ring that framed_grid
// gives it, the picture two cells wider and taller.
FileWrite write_picture(const CellGrid& grid, SearchKind search, const std::string& path);

// The name of `search` in the texts, as pictures and figures give it.
Text search_title(SearchKind search);

// The same with the SVG's title naming `made_by` (UTF-8) after the size, not a search.
FileWrite write_picture(const CellGrid& grid, const std::string& made_by, const std::string& path);

// Where a picture's blocks lie (see MazeFile): block c (from 0) from column_edges[c] up to
// column_edges[c + 1], so for rows.
struct PictureBlocks {
  const std::vector<uint32_t>& column_edges;
  const std::vector<uint32_t>& row_edges;
  int32_t corridor;
};

// Writes `picture`, the picture a maze was read from with its blocks at `blocks`, pixel for
// pixel with `cells` (the path from the start, in order; none without one) drawn onto it as a
// line in the path's colour through the middles of the blocks it takes, and `start` and
// `target` as squares in theirs, as a PNG to `path` as write_output_file does.
FileWrite write_overlay(const RgbImage& picture, const PictureBlocks& blocks,
                        const std::vector<Cell>& cells, const Cell& start, const Cell& target,
                        const std::string& path);

#endif  // MAZE_VIEW_PICTURE_H_
