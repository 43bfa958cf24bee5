// The finder of a picture's cells where the pixels alone must tell them: a maze drawn, scanned,
// scaled, smoothed or saved as JPEG, with a light margin, a dark frame or a title round it.
// The edges between dark and light lie on a grid of lines whose pitch is found as a real
// number; where the dark runs are thin lines between light cells it is a wall picture, read as
// wall text is (cell (r, c) = block (2r, 2c)), else each block of the grid is read at its middle.
#ifndef MAZE_SCAN_PICTURE_GRID_H_
#define MAZE_SCAN_PICTURE_GRID_H_

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "formats/maze_text.h"
#include "formats/png_file.h"
#include "scan/picture_lines.h"
#include "scan/picture_marks.h"
#include "search/state.h"

struct PictureGrid {
  bool walls = false;  // thin lines between cells rather than blocks
  // Block c (from 0) takes the pixels x from column_edges[c] up to column_edges[c + 1]; so for
  // rows. A wall picture's blocks alternate lines (posts and walls) and cells' insides.
  std::vector<uint32_t> column_edges, row_edges;
  uint32_t line = 0;      // a wall picture's line width in pixels
  uint32_t corridor = 0;  // the width of a cell's inside (a block's side for blocks)
  MazeCells maze;         // the block maze; left empty where it has more than 1000 a side
  MarkedEnds ends;        // the blocks that its colours mark as ends
  // A wall picture's: how much darker than the paper (in levels) a wall's darkest line of
  // pixels across must be, or else its darkest two lines side by side together, to be a wall.
  double wall_shade = 0, wall_pair_shade = 0;
};

// The block maze's rows and columns that `grid` holds.
inline int32_t grid_rows(const PictureGrid& grid) {
  return static_cast<int32_t>(grid.row_edges.size()) - 1;
}
inline int32_t grid_columns(const PictureGrid& grid) {
  return static_cast<int32_t>(grid.column_edges.size()) - 1;
}

// The grid finder on one picture, which must outlive it: its lines found when it is made, its
// blocks read when asked for, so that a picture read otherwise costs only the lines.
class PictureGridFinder {
 public:
  // `grey` says whether the picture is grey (see grey_picture).
  PictureGridFinder(const RgbImage& image, bool grey);
  PictureGridFinder(const PictureGridFinder&) = delete;
  PictureGridFinder& operator=(const PictureGridFinder&) = delete;

  // Whether its lines are a wall picture's.
  bool walls() const;

  // Whether the picture's edges repeat 3 pixels apart or more, and no finer (see PictureLines).
  bool coarse() const { return lines_.coarse; }

  // How many mazes apart the picture shows (see main_shapes).
  uint32_t mazes() const { return lines_.mazes; }

  // The picture's pixels dark enough for a line (PictureTones::lines), which the finder looks
  // at only while it is made: their memory, to be used again (see blocked_pixels).
  PixelBytes release_lines() { return std::move(lines_.tones.lines); }

  // The grid of the picture's maze; nothing where its edges lie on no grid of cells 3 pixels or
  // more (noise, a photograph, a picture of anything else), or where the picture's ink does not
  // bear out every block read on it (see blocks_against_ink).
  std::optional<PictureGrid> grid() const;

 private:
  const RgbImage& image_;
  bool grey_;
  PictureLines lines_;
};

inline std::optional<PictureGrid> find_picture_grid(const RgbImage& image) {
  return PictureGridFinder(image, grey_picture(image)).grid();
}

#endif  // MAZE_SCAN_PICTURE_GRID_H_
