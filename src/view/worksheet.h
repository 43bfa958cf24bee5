// Worksheets: printable pages of mazes, the puzzles first and then their answers in the same
// order, a few to a page, as a PDF, each maze drawn as printed mazes are (view/printed_maze.h),
// with the lines to fill in, the numbers and the commands that make the mazes again.
#ifndef MAZE_VIEW_WORKSHEET_H_
#define MAZE_VIEW_WORKSHEET_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/output_file.h"
#include "files/spool.h"
#include "search/byte_sink.h"
#include "text/paper.h"
#include "view/printed_maze.h"

struct WorksheetLayout {
  Paper paper = Paper::kA4;
  bool landscape = false;          // the sheet turned, its long side across
  int32_t per_page = 1;            // 1, 2, 4, 6 or 9
  std::optional<double> cell_mm;   // a cell's side, else as large as fits
  std::optional<double> wall_mm;   // a wall's width, else a tenth of a cell, at least 0.2 mm
  std::string title;               // atop each puzzle page, or none when empty (UTF-8)
  std::string note;                // a line under it, or none when empty (UTF-8)
};

// The largest side of a cell, in millimetres, at which `maze` (and every maze of its size and
// kind) fits its place on `layout`'s pages.
double largest_cell_mm(const WorksheetMaze& maze, const WorksheetLayout& layout);

// A worksheet made a maze at a time, numbered from 1: each maze's drawing and answer are
// compressed as they come and put in a spool (files/spool.h), so that a thousand large mazes
// take the memory of their captions, not of their drawings.
class Worksheet {
 public:
  // Pages of `layout` for mazes of the size and kind of `first` (each one added must be), at
  // the scale that fits them when the layout names none.
  Worksheet(const WorksheetLayout& layout, const WorksheetMaze& first);
  ~Worksheet();

  void Add(const WorksheetMaze& maze);

  // Hands the PDF of the mazes added (at least one) to `out` as it is made, their drawings taken
  // from the spool, so that no more can be added and it can be finished once; its date is
  // SOURCE_DATE_EPOCH's when that is set, else it has none. Returns the system's reason when
  // the spool failed (a full disk), and then the bytes handed on are no whole PDF; else empty.
  // What `out` throws passes through.
  std::string Finish(ByteSink& out);

  // The mazes added, and the pages they take: as many of answers as of puzzles.
  size_t Puzzles() const;
  size_t Pages() const;

 private:
  struct Entry;
  WorksheetLayout layout_;
  double cell_ = 0, wall_ = 0;  // points
  std::vector<Entry> entries_;
  Spool spool_;  // the entries' drawings, compressed, in their order
};

// Writes the PDF of `worksheet` (finished by it) to `path` through a StreamedFile: by the rules
// of write_output_file, the pages written as they are made. A spool that failed leaves `path`
// as it was (but for a descriptor's bytes) and is told as the write's failure.
FileWrite write_worksheet(Worksheet& worksheet, const std::string& path);

#endif  // MAZE_VIEW_WORKSHEET_H_
