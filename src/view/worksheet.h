// Worksheets: printable pages of mazes, the puzzles first and then their answers in the same
// order, a few to a page, as a PDF. A perfect maze on the rooms layout is drawn as printed
// mazes are, thin walls between rooms with an arrow in at the start and one out at the target;
// any other maze as blocks.
#ifndef MAZE_VIEW_WORKSHEET_H_
#define MAZE_VIEW_WORKSHEET_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/output_file.h"
#include "generate/texture.h"
#include "search/state.h"
#include "text/paper.h"

struct WorksheetMaze {
  int32_t rows = 0;
  int32_t columns = 0;
  std::vector<uint8_t> cells;  // row by row, nonzero for blocked
  Cell start = {1, 1};
  Cell target = {1, 1};
  std::vector<Cell> path;  // the answer from the start to the target; empty when there is none
  Texture texture;         // measured from the start to the target
  std::string remake;      // what a reader types to make the maze again (ASCII), or nothing
};

struct WorksheetLayout {
  Paper paper = Paper::kA4;
  int32_t per_page = 1;            // 1, 2, 4, 6 or 9
  std::optional<double> cell_mm;   // a cell's side, else as large as fits
  std::optional<double> wall_mm;   // a wall's width, else a tenth of a cell, at least 0.2 mm
};

// Whether `maze` is drawn with thin walls: perfect, on the rooms layout, its ends in rooms (or
// the target in the corner beyond the last room, where a maze of an even size has it).
bool drawn_with_walls(const WorksheetMaze& maze);

// The largest side of a cell, in millimetres, at which every one of `mazes` fits its place on
// `layout`'s pages.
double largest_cell_mm(const std::vector<WorksheetMaze>& mazes, const WorksheetLayout& layout);

// The PDF of the worksheet of `mazes` (at least one) on `layout`, numbered from 1; its date
// is SOURCE_DATE_EPOCH's when that is set, else it has none.
std::string worksheet_pdf(const std::vector<WorksheetMaze>& mazes, const WorksheetLayout& layout);

// Writes worksheet_pdf to `path` as write_output_file does.
FileWrite write_worksheet(const std::vector<WorksheetMaze>& mazes, const WorksheetLayout& layout,
                          const std::string& path);

#endif  // MAZE_VIEW_WORKSHEET_H_
