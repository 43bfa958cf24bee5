/*
 * Turns a maze on a circle, hex or triangle grid into text and back. cells_before fixes which
 * neighbour each bit of a digit means, and both the writer and the reader go through it, so that
 * they agree. Reading goes in a set order: split the lines, let read_header build the graph with
 * its passages closed, mark the cells outside the shape over the whole text, and only then open
 * the passages.
 */
#include "formats/grid_text.h"

#include <cstdint>
#include <vector>

namespace {

// The neighbours that `cell`'s digit opens toward, for its bits 1, 2 and 4 in turn; -1 for
// one off the grid, or for a bit the grid's digits do not have.
void cells_before(const CellGraph& graph, int32_t cell, int32_t (&before)[3]) {
  // All three are set first, as both callers look at every bit, whatever the grid.
  before[0] = before[1] = before[2] = -1;
  const Cell name = graph.name_of(cell);
  const int32_t row = name.row, column = name.column;
  switch (graph.kind) {
    case GridKind::kCircle:
      // Ring 1 has no digit bits of its own; ring 2 writes the passages between them.
      if (row == 1) return;
      // The first of a ring cell's neighbours is the one inside it.
      before[0] = graph.neighbours[graph.offsets[cell]];
      // line_cells counts lines from 0 and rows count from 1, hence row - 1. In a ring of 6 cells,
      // cell 1 wraps round to cell 6, and cell 4 gives cell 3.
      before[1] = graph.cell_at(row, column == 1 ? graph.line_cells(row - 1) : column - 1);
      return;
    case GridKind::kHex: {
      // The odd columns sit higher: their north-west and north-east are a row up.
      const int32_t upper = column % 2 == 1 ? row - 1 : row;
      before[0] = graph.cell_at(row - 1, column);
      before[1] = graph.cell_at(upper, column - 1);
      before[2] = graph.cell_at(upper, column + 1);
      return;
    }
    default:
      before[0] = graph.cell_at(row, column - 1);
      // Cell 2,1 has an odd sum and opens north to 1,1. Cell 2,2 has no north side, so its bit 2
      // stays at -1.
      if ((row + column) % 2 == 1) before[1] = graph.cell_at(row - 1, column);
      return;
  }
}

// Hex uses three bits, 1 + 2 + 4 = 7; the others use two, 1 + 2 = 3.
char highest_digit(GridKind kind) { return kind == GridKind::kHex ? '7' : '3'; }

std::string cell_text(const CellGraph& graph, int32_t cell) {
  const Cell name = graph.name_of(cell);
  return std::to_string(name.row) + "," + std::to_string(name.column);
}

// Reads a whole number of at most four digits at `at`, moving past it; false for none.
bool read_number(std::string_view line, size_t& at, int32_t& value) {
  const size_t first = at;
  value = 0;
  // Four digits keep the value to 9999 at most, so it cannot overflow.
  while (at < line.size() && at - first < 4 && line[at] >= '0' && line[at] <= '9') {
    value = value * 10 + (line[at++] - '0');
  }
  // A fifth digit fails the number rather than being left over: "12345" is refused, while "12x"
  // gives 12 and leaves `at` on the x.
  return at > first && (at == line.size() || line[at] < '0' || line[at] > '9');
}

bool read_word(std::string_view line, size_t& at, std::string_view word) {
  // `at` may equal the line's length, where substr gives an empty view; beyond it substr would
  // throw.
  if (line.substr(at, word.size()) != word) return false;
  at += word.size();
  return true;
}

// Reads "R<between>C" at `at` into a cell's name.
bool read_pair(std::string_view line, size_t& at, char between, Cell& cell) {
  return read_number(line, at, cell.row) && read_word(line, at, std::string_view(&between, 1)) &&
         read_number(line, at, cell.column);
}

// Reads the first line into an empty maze of its grid and its ends; returns the column (from
// 1) where it cannot, else 0.
size_t read_header(std::string_view line, GridMaze& maze) {
  size_t at = line.find(' ');
  // The column just past the end, where the space is missing: 7 for "circle".
  if (at == std::string_view::npos) return line.size() + 1;
  const std::optional<GridKind> kind = grid_named(line.substr(0, at));
  if (!kind || *kind == GridKind::kSquare) return 1;
  ++at;
  // Indices count from 0 and columns from 1: in "hex 3x4" the size is at index 4, column 5.
  const size_t size_at = at + 1;
  Cell size{0, 0};
  if (*kind == GridKind::kCircle) {
    if (!read_number(line, at, size.row) || size.row < kFewestRings || size.row > kMostRings) {
      return size_at;
    }
    maze.graph = circle_graph(size.row);
  } else {
    // The bounds are checked before the graph is built, so the text cannot ask for a larger one.
    if (!read_pair(line, at, 'x', size) || size.row < 1 || size.row > kMaxSide || size.column < 1 ||
        size.column > kMaxSide) {
      return size_at;
    }
    maze.graph = *kind == GridKind::kHex ? hex_graph(size.row, size.column)
                                         : triangle_graph(size.row, size.column);
  }
  // These stand when the line names no ends, which is when grid_text leaves them out.
  default_ends(maze.graph, maze.start, maze.target);
  if (at < line.size()) {
    const size_t ends_at = at + 2;  // at "start"
    Cell start{0, 0}, target{0, 0};
    if (!read_word(line, at, " start ") || !read_pair(line, at, ',', start) ||
        !read_word(line, at, " target ") || !read_pair(line, at, ',', target) ||
        at != line.size()) {
      // `at` rests where reading stopped, so text left over after the target is reported there
      // too.
      return at + 1;
    }
    maze.start = maze.graph.cell_at(start.row, start.column);
    maze.target = maze.graph.cell_at(target.row, target.column);
    if (maze.start < 0 || maze.target < 0) return ends_at;
  }
  // One flag for each entry of `neighbours`, all closed, so the graph must be built first.
  maze.open.assign(maze.graph.neighbours.size(), 0);
  return 0;
}

}  // namespace

bool is_grid_text(std::string_view head) {
  for (const GridKind kind : {GridKind::kCircle, GridKind::kHex, GridKind::kTriangle}) {
    // With the space, a longer word that merely starts with a grid's name does not match.
    const std::string word = std::string(grid_name(kind)) + " ";
    if (head.substr(0, word.size()) == word) return true;
  }
  return false;
}

std::string grid_text(const GridMaze& maze) {
  const CellGraph& graph = maze.graph;
  std::string text(grid_name(graph.kind));
  text += graph.kind == GridKind::kCircle
              ? " " + std::to_string(graph.lines)
              : " " + std::to_string(graph.lines) + "x" + std::to_string(graph.columns);
  int32_t start, target;
  default_ends(graph, start, target);
  // If either end differs both are written, since read_header takes them only as a pair.
  if (start != maze.start || target != maze.target) {
    text += " start " + cell_text(graph, maze.start) + " target " + cell_text(graph, maze.target);
  }
  text += '\n';
  for (int32_t line = 0; line < graph.lines; ++line) {
    for (int32_t cell = graph.line_start[line]; cell < graph.line_start[line + 1]; ++cell) {
      if (maze.is_outside(cell)) {
        text += '.';
        continue;
      }
      int32_t before[3];
      cells_before(graph, cell, before);
      int digit = 0;
      for (int bit = 0; bit < 3; ++bit) {
        // A hex cell open to the north and north-east gets 1 + 4, so '5'.
        if (before[bit] >= 0 && maze.open[graph.slot_of(cell, before[bit])] != 0) digit |= 1 << bit;
      }
      text += static_cast<char>('0' + digit);
    }
    text += '\n';
  }
  return text;
}

std::optional<MazeFileError> read_grid_text(std::string_view bytes, const std::string& name,
                                            GridMaze& maze) {
  maze = GridMaze();
  // The lines, each without its line end (LF or CR LF).
  std::vector<std::string_view> lines;
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // A line feed at the very end adds no empty line, as the loop then stops.
    at = end + 1;
  }
  const auto error = [&](Text text, size_t line, size_t column,
                         std::vector<std::string> more = {}) {
    std::vector<std::string> values{name, std::to_string(line), std::to_string(column)};
    values.insert(values.end(), more.begin(), more.end());
    return MazeFileError{text, values, ""};
  };
  if (lines.empty()) return error(Text::kGridBadHeader, 1, 1);
  if (const size_t column = read_header(lines[0], maze)) {
    return error(Text::kGridBadHeader, 1, column);
  }
  const CellGraph& graph = maze.graph;
  // Empty lines at the end are no lines of cells.
  size_t count = lines.size();
  while (count > 1 && lines[count - 1].empty()) --count;
  const size_t wanted = static_cast<size_t>(graph.lines) + 1;
  if (count != wanted) {
    return error(Text::kGridLineCount, count < wanted ? count + 1 : wanted + 1, 1,
                 {std::to_string(graph.lines)});
  }
  // Sized before the loops below, which index it by cell.
  maze.outside.assign(static_cast<size_t>(graph.cells()), 0);
  // The shape first, so that a passage into a cell outside it is told wherever it lies.
  for (int32_t line = 0; line < graph.lines; ++line) {
    const std::string_view text = lines[static_cast<size_t>(line) + 1];
    const size_t cells = static_cast<size_t>(graph.line_cells(line));
    for (size_t k = 0; k < text.size() && k < cells; ++k) {
      const char c = text[k];
      if (c != '.' && (c < '0' || c > highest_digit(graph.kind))) {
        return error(Text::kGridBadCharacter, static_cast<size_t>(line) + 2, k + 1);
      }
      maze.outside[static_cast<size_t>(graph.line_start[line]) + k] = c == '.';
    }
    // Checked after the characters, so a bad one is told first. Where 10 cells are wanted, 8 give
    // column 9 and 12 give column 11.
    if (text.size() != cells) {
      return error(Text::kGridCellCount, static_cast<size_t>(line) + 2,
                   std::min(text.size(), cells) + 1, {std::to_string(cells)});
    }
  }
  for (int32_t cell = 0; cell < graph.cells(); ++cell) {
    const Cell place = graph.name_of(cell);
    // The header is lines[0], so a row's number is its index here. The loop above has proved each
    // line's length, which keeps the column within it.
    const char c = lines[static_cast<size_t>(place.row)][static_cast<size_t>(place.column) - 1];
    if (c == '.') continue;
    int32_t before[3];
    cells_before(graph, cell, before);
    for (int bit = 0; bit < 3; ++bit) {
      if (((c - '0') >> bit & 1) == 0) continue;
      if (before[bit] < 0 || maze.is_outside(before[bit])) {
        return error(Text::kGridPassageOut, static_cast<size_t>(place.row) + 1,
                     static_cast<size_t>(place.column));
      }
      maze.Open(cell, before[bit]);
    }
  }
  return std::nullopt;
}
