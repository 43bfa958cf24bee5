#include "view/drawing.h"

#include <string>
#include <string_view>

const char kCellSymbols[4] = {'.', 'o', '#', '*'};

// Open cells plain, entered ones cyan, blocked ones dark grey, the path bold yellow; these stay
// apart for the common colour vision deficiencies, and the characters alone still tell every
// class.
const std::string_view kCellColours[4] = {"\x1b[0m", "\x1b[0;36m", "\x1b[0;90m", "\x1b[0;1;33m"};
const std::string_view kDefaultColour = "\x1b[0m";

char drawn_symbol(const CellGrid& grid, int32_t row, int32_t column) {
  if (grid.marked) {
    if (same_cell(grid.start, {row, column})) return 'S';
    if (same_cell(grid.target, {row, column})) return 'T';
  }
  return kCellSymbols[static_cast<int>(grid.at(row, column))];
}

void write_drawing(const CellGrid& grid, bool colour, ByteSink& out) {
  std::string line;
  for (int32_t row = 1; row <= grid.rows; ++row) {
    line.clear();
    int previous = -1;
    for (int32_t column = 1; column <= grid.columns; ++column) {
      const char symbol = drawn_symbol(grid, row, column);
      // The start and the target in the path's colour, as the editor shows them.
      const int cell = symbol == 'S' || symbol == 'T' ? static_cast<int>(CellClass::kPath)
                                                      : static_cast<int>(grid.at(row, column));
      // A colour sequence only where the class changes keeps a wide drawing small.
      if (colour && cell != previous) line += kCellColours[cell];
      previous = cell;
      line += symbol;
    }
    if (colour) line += kDefaultColour;
    line += '\n';
    out.Append(line.data(), line.size());
  }
}
