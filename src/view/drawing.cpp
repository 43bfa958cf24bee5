#include "view/drawing.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "formats/wall_text.h"

const char kCellSymbols[5] = {'.', 'o', '#', '*', ' '};

// Open cells plain, entered ones cyan, blocked ones dark grey, the path bold yellow; these stay
// apart for the common colour vision deficiencies, and the characters alone still tell every
// class. Outside the maze, blank.
const std::string_view kCellColours[5] = {"\x1b[0m", "\x1b[0;36m", "\x1b[0;90m", "\x1b[0;1;33m",
                                          "\x1b[0m"};
const std::string_view kDefaultColour = "\x1b[0m";

char drawn_symbol(const CellGrid& grid, int32_t row, int32_t column) {
  if (grid.marked) {
    // Tested first, so a start and a target on one cell show as 'S'.
    if (same_cell(grid.start, {row, column})) return 'S';
    if (same_cell(grid.target, {row, column})) return 'T';
  }
  return kCellSymbols[static_cast<int>(grid.at(row, column))];
}

void write_drawing(const CellGrid& maze, bool colour, ByteSink& out) {
  // A shape that meets the grid's edge has its outline in a ring round the grid, as the
  // pictures draw it.
  const CellGrid grid = framed_grid(maze);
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

void write_wall_drawing(const CellGrid& grid, const WallStyle& style, Charset charset,
                        bool colour, ByteSink& out) {
  const bool gbk = charset == Charset::kGbk;
  const std::string horizontal = !style.box ? "-" : gbk ? "\xa9\xa4" : "\u2500";
  const std::string vertical = !style.box ? "|" : gbk ? "\xa9\xa6" : "\u2502";
  const int32_t width = style.cell_width;
  const auto blocked = [&](int32_t row, int32_t column) {
    return row >= 1 && row <= grid.rows && column >= 1 && column <= grid.columns &&
           grid.at(row, column) == CellClass::kBlocked;
  };
  std::string line;
  for (int32_t row = 1; row <= grid.rows; ++row) {
    line.clear();
    int previous = -1;
    size_t kept = 0;  // the line's length up to its last character that is not a space
    const auto add = [&](int cell, const std::string& piece) {
      if (colour && cell != previous) line += kCellColours[cell];
      previous = cell;
      line += piece;
      if (piece.find_first_not_of(' ') != std::string::npos) kept = line.size();
    };
    for (int32_t column = 1; column <= grid.columns; ++column) {
      const bool post_row = row % 2 == 1, post_column = column % 2 == 1;
      const int wall = static_cast<int>(CellClass::kBlocked);
      if (post_row && post_column) {
        if (!style.box) {
          add(wall, std::string(1, style.post));
          continue;
        }
        add(wall, std::string(box_post(blocked(row - 1, column), blocked(row, column + 1),
                                       blocked(row + 1, column), blocked(row, column - 1), gbk)));
        continue;
      }
      const int32_t span = post_column ? 1 : width;
      if (blocked(row, column)) {
        std::string piece;
        for (int32_t k = 0; k < span; ++k) piece += post_row ? horizontal : vertical;
        add(wall, piece);
        continue;
      }
      char symbol = drawn_symbol(grid, row, column);
      // The file's other target marks, wherever the path does not go: an entered cell's `o`
      // would hide a mark (and in a file of `o` posts, read as one).
      if ((symbol == '.' || symbol == 'o') && grid.marked &&
          std::any_of(style.other_targets.begin(), style.other_targets.end(),
                      [&](const Cell& other) {
                        return same_cell(other, {row, column});
                      })) {
        symbol = 'T';
      }
      const int cell = symbol == 'S' || symbol == 'T' ? static_cast<int>(CellClass::kPath)
                                                      : static_cast<int>(grid.at(row, column));
      std::string piece(static_cast<size_t>(span), ' ');
      if (symbol != '.') piece[static_cast<size_t>((span - 1) / 2)] = symbol;
      add(cell, piece);
    }
    if (colour) {
      line += kDefaultColour;
    } else {
      line.resize(kept);
    }
    line += '\n';
    out.Append(line.data(), line.size());
  }
}
