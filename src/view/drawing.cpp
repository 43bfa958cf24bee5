#include "view/drawing.h"

#include <string>
#include <string_view>

namespace {

constexpr char kSymbols[] = {'.', 'o', '#', '*'};  // indexed by CellClass

// Select Graphic Rendition sequences, indexed by CellClass: open cells plain, entered ones
// cyan, blocked ones dark grey, the path bold yellow; these stay apart for the common colour
// vision deficiencies, and the characters alone still tell every class.
constexpr std::string_view kColours[] = {"\x1b[0m", "\x1b[0;36m", "\x1b[0;90m", "\x1b[0;1;33m"};
constexpr std::string_view kReset = "\x1b[0m";

}  // namespace

void write_drawing(const CellGrid& grid, bool colour, ByteSink& out) {
  std::string line;
  for (int32_t row = 1; row <= grid.rows; ++row) {
    line.clear();
    int previous = -1;
    for (int32_t column = 1; column <= grid.columns; ++column) {
      const int cell = static_cast<int>(grid.at(row, column));
      // A colour sequence only where the class changes keeps a wide drawing small.
      if (colour && cell != previous) line += kColours[cell];
      previous = cell;
      line += kSymbols[cell];
    }
    if (colour) line += kReset;
    line += '\n';
    out.Append(line.data(), line.size());
  }
}
