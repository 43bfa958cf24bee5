// A full screen of the terminal showing a maze a character a cell, the part around one cell
// when the maze does not fit, with lines of text under it: shared by the animation and the
// editor. Each frame writes only the cells and lines that changed since the one before, by
// cursor positioning, in one write.
#ifndef MAZE_VIEW_GRID_SCREEN_H_
#define MAZE_VIEW_GRID_SCREEN_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "search/byte_sink.h"
#include "search/state.h"
#include "terminal/terminal.h"

// The colour a cell's character is drawn in: the drawing's for '#', '.', 'o' and '*' (and for
// 'S' and 'T', the start and the target, as the path, 's' and 't', the same blocked, as
// blocked), reversed for '@', the current cell (and for '>', '<', '^' and 'v', a walker facing
// its way), magenta for '+', a cell in a search's list.
std::string_view colour_of_symbol(char symbol);

class GridScreen {
 public:
  // A maze of `rows` x `columns` on `terminal`, with `lines` lines of text under it, the frames
  // written to `out`; with `colour` the characters in colour_of_symbol's colours.
  GridScreen(int32_t rows, int32_t columns, int lines, Terminal& terminal, ByteSink& out,
             bool colour);

  // After a resize or a stop: everything is drawn anew.
  void Resize();

  // Places the window, when the maze does not fit, so that it shows `cell`. The place depends
  // on the cell alone, never on where the window was before: the maze is cut in bands of half
  // a window, and the window is centred on the band that holds the cell, a quarter of a
  // window from its edges, moving by half a window as the cell leaves it.
  void Follow(const Cell& cell);

  bool whole() const { return view_rows_ == rows_ && view_columns_ == columns_; }
  int32_t top() const { return top_; }
  int32_t left() const { return left_; }
  int32_t bottom() const { return top_ + view_rows_ - 1; }
  int32_t right() const { return left_ + view_columns_ - 1; }
  int32_t view_rows() const { return view_rows_; }
  // The screen's width in characters.
  int32_t columns() const { return screen_columns_; }
  // The screen row (from 1) of line `line` (from 0) under the maze.
  int32_t line_row(int line) const { return view_rows_ + 1 + line; }
  // The maze cell at screen row `row` and column `column` (from 1), if one is shown there.
  bool CellAt(int row, int column, Cell* cell) const;
  // The shown cell nearest to screen row `row` and column `column`: a point beyond the window's
  // edge stops at the edge.
  Cell NearestCell(int row, int column) const;

  // Draws the window's cells, `symbol(row, column)` each, and the lines, then shows the
  // terminal's cursor on `cursor` if given (it stays hidden otherwise), and writes the frame.
  void Draw(const std::function<char(int32_t, int32_t)>& symbol,
            const std::vector<std::string>& lines, const Cell* cursor = nullptr);

 private:
  void MoveTo(int32_t row, int32_t column);
  void SetColour(std::string_view colour);
  void WriteLine(int line, const std::string& text);

  int32_t rows_, columns_;
  int lines_;
  Terminal& terminal_;
  ByteSink& out_;
  bool colour_;
  int32_t view_rows_ = 0, view_columns_ = 0, screen_columns_ = 0;
  int32_t top_ = 1, left_ = 1;
  std::vector<char> shown_;  // what is on the screen, '\0' for not known
  std::vector<std::string> shown_lines_;
  bool cursor_shown_ = false;
  std::string frame_;
  int32_t cursor_row_ = -1, cursor_column_ = -1;
  std::string_view colour_now_;
};

#endif  // MAZE_VIEW_GRID_SCREEN_H_
