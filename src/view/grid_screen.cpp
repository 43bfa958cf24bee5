/*
 * Turns a symbol for each visible cell and some lines of text into escape sequences, leaving out
 * what the terminal already shows. The screen's contents, cursor place and colour are remembered
 * between frames, and each must match what the bytes queued in frame_ will leave behind. Resize
 * and Follow change this record and the window, but nothing reaches the sink until Draw. Resize
 * puts the window back at the top left, so Follow comes after it and before Draw.
 */
#include "view/grid_screen.h"

#include <algorithm>

#include "view/cell_classes.h"
#include "view/drawing.h"

namespace {

// The current cell: bold, reversed yellow, apart from the path's bold yellow.
constexpr std::string_view kCurrentColour = "\x1b[0;1;7;33m";
// A cell in the list (the frontier): bold magenta, apart from the expanded cells' cyan.
constexpr std::string_view kInListColour = "\x1b[0;1;35m";

// The first row or column to show. With shown 20 and all 100 the band is 10: wanted 37 lies in the
// band 31 to 40, so the window starts at 1 + 30 - 5 = 26. Wanted 3 gives -4, raised to 1, and
// wanted 100 gives 86, lowered to 81 so that the window ends at 100.
int32_t place(int32_t wanted, int32_t shown, int32_t all) {
  if (shown >= all) return 1;
  const int32_t band = std::max(1, shown / 2);
  const int32_t first = 1 + (wanted - 1) / band * band - band / 2;
  return std::max(1, std::min(first, all - shown + 1));
}

}  // namespace

std::string_view colour_of_symbol(char symbol) {
  switch (symbol) {
    case '@':
    case '>':  // a walker, facing its way
    case '<':
    case '^':
    case 'v':
      return kCurrentColour;
    case 'o':
      return kCellColours[static_cast<int>(CellClass::kEntered)];
    case '+':
      return kInListColour;
    case '#':
    case 's':
    case 't':
      return kCellColours[static_cast<int>(CellClass::kBlocked)];
    case '*':
    case 'S':
    case 'T':
      return kCellColours[static_cast<int>(CellClass::kPath)];
    default:
      return kCellColours[static_cast<int>(CellClass::kOpen)];
  }
}

GridScreen::GridScreen(int32_t rows, int32_t columns, int lines, Terminal& terminal,
                       ByteSink& out, bool colour)
    : rows_(rows), columns_(columns), lines_(lines), terminal_(terminal), out_(out),
      colour_(colour) {
  Resize();
}

void GridScreen::Resize() {
  view_rows_ = std::max(1, std::min(rows_, terminal_.rows() - lines_));
  view_columns_ = std::max(1, std::min(columns_, terminal_.columns()));
  screen_columns_ = std::max(1, terminal_.columns());
  top_ = left_ = 1;
  // No symbol is '\0', so the next Draw finds every cell changed.
  shown_.assign(static_cast<size_t>(view_rows_) * static_cast<size_t>(view_columns_), '\0');
  shown_lines_.assign(static_cast<size_t>(lines_), std::string());
  frame_ += "\x1b[0m\x1b[2J";
  colour_now_ = kDefaultColour;
  // Matches no real place, so the next MoveTo must write a position.
  cursor_row_ = cursor_column_ = -1;
}

void GridScreen::Follow(const Cell& cell) {
  const int32_t top = place(cell.row, view_rows_, rows_);
  const int32_t left = place(cell.column, view_columns_, columns_);
  if (top == top_ && left == left_) return;
  top_ = top;
  left_ = left;
  std::fill(shown_.begin(), shown_.end(), '\0');
}

// Leaves `cell` untouched when it returns false, as for a click on the text lines.
bool GridScreen::CellAt(int row, int column, Cell* cell) const {
  if (row < 1 || row > view_rows_ || column < 1 || column > view_columns_) return false;
  *cell = {top_ + row - 1, left_ + column - 1};
  return true;
}

Cell GridScreen::NearestCell(int row, int column) const {
  return {top_ + std::max(1, std::min(row, view_rows_)) - 1,
          left_ + std::max(1, std::min(column, view_columns_)) - 1};
}

void GridScreen::Draw(const std::function<char(int32_t, int32_t)>& symbol,
                      const std::vector<std::string>& lines, const Cell* cursor) {
  // The cursor hidden while the frame is written, so that it does not flicker across it.
  if (cursor_shown_) frame_ += "\x1b[?25l";
  for (int32_t y = 0; y < view_rows_; ++y) {
    for (int32_t x = 0; x < view_columns_; ++x) {
      const char character = symbol(top_ + y, left_ + x);
      char& shown = shown_[static_cast<size_t>(y) * view_columns_ + x];
      if (character == shown) continue;
      shown = character;
      MoveTo(y + 1, x + 1);
      if (colour_) SetColour(colour_of_symbol(character));
      frame_ += character;
      // The terminal moves its cursor on by itself after a character, so a run of changed cells
      // needs one positioning.
      ++cursor_column_;
    }
  }
  // Surplus lines are dropped; missing ones leave the old text standing.
  for (int line = 0; line < lines_ && line < static_cast<int>(lines.size()); ++line) {
    WriteLine(line, lines[static_cast<size_t>(line)]);
  }
  cursor_shown_ = cursor != nullptr;
  if (cursor_shown_) {
    // Counted from the window's corner: with top_ 26, maze row 37 is screen row 12.
    MoveTo(cursor->row - top_ + 1, cursor->column - left_ + 1);
    frame_ += "\x1b[?25h";
  }
  out_.Append(frame_.data(), frame_.size());
  out_.Flush();
  frame_.clear();
}

void GridScreen::MoveTo(int32_t row, int32_t column) {
  if (row == cursor_row_ && column == cursor_column_) return;
  frame_ += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
  cursor_row_ = row;
  cursor_column_ = column;
}

void GridScreen::SetColour(std::string_view colour) {
  if (colour == colour_now_) return;
  frame_ += colour;
  // A view is kept, not a copy, so the colour's characters must outlive this object.
  colour_now_ = colour;
}

void GridScreen::WriteLine(int line, const std::string& text) {
  std::string& shown = shown_lines_[static_cast<size_t>(line)];
  if (text == shown) return;
  shown = text;
  MoveTo(line_row(line), 1);
  // Else the text would take the colour of the last cell drawn.
  SetColour(kDefaultColour);
  frame_ += text;
  // Erases what a longer former text left to the right.
  frame_ += "\x1b[K";
  cursor_row_ = -1;  // where the text left it is not worth working out
}
