/*
 * Writes a maze as text, its two sides on one line and then a line of cells for each row, and
 * reads such text back. Reading goes word by word through next_word, whose position the caller
 * carries from the sides on to the cells, so a line break counts for no more than a space.
 * maze_text_in_layout walks the same words to overwrite the cells where they stand.
 */
#include "formats/maze_text.h"

namespace {

class StringSink final : public ByteSink {
 public:
  explicit StringSink(std::string& text) : text_(text) {}
  void Append(const char* bytes, size_t size) override { text_.append(bytes, size); }

 private:
  std::string& text_;
};

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The next word of `text` from `*at` (white space skipped), or "" at the end.
std::string_view next_word(std::string_view text, size_t* at) {
  while (*at < text.size() && is_space(text[*at])) ++*at;
  const size_t start = *at;
  while (*at < text.size() && !is_space(text[*at])) ++*at;
  return text.substr(start, *at - start);
}

// A side of 1 to 1000 in decimal digits, no sign.
bool parse_side(std::string_view word, int32_t* side) {
  if (word.empty()) return false;
  int32_t value = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    // Checked at each digit, so value stays at most 10009 and cannot overflow however long the
    // word; leading zeros pass.
    if (value > 1000) return false;
  }
  if (value == 0) return false;
  *side = value;
  return true;
}

}  // namespace

void write_maze(int32_t rows, int32_t columns, const std::vector<uint8_t>& cells, ByteSink& out) {
  std::string line = std::to_string(rows) + " " + std::to_string(columns) + "\n";
  out.Append(line.data(), line.size());
  // A digit at each even index and a space after it, the last space turned into the line end:
  // three columns give "0 1 0\n". Needs at least one column.
  line.assign(static_cast<size_t>(columns) * 2, ' ');
  line.back() = '\n';
  const uint8_t* cell = cells.data();
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) line[column * 2] = '0' + *cell++;
    out.Append(line.data(), line.size());
  }
}

std::string maze_text(const MazeCells& maze) {
  std::string text;
  StringSink sink(text);
  write_maze(maze.rows, maze.columns, maze.cells, sink);
  return text;
}

std::optional<MazeCells> parse_maze_text(std::string_view text) {
  MazeCells maze;
  size_t at = 0;
  if (!parse_side(next_word(text, &at), &maze.rows) ||
      !parse_side(next_word(text, &at), &maze.columns)) {
    return std::nullopt;
  }
  const size_t count = static_cast<size_t>(maze.rows) * static_cast<size_t>(maze.columns);
  maze.cells.reserve(count);
  for (std::string_view word; !(word = next_word(text, &at)).empty();) {
    // A surplus cell is refused here, before it is stored; too few are caught after the loop.
    if ((word != "0" && word != "1") || maze.cells.size() == count) return std::nullopt;
    maze.cells.push_back(word == "1" ? 1 : 0);
  }
  if (maze.cells.size() != count) return std::nullopt;
  return maze;
}

std::string maze_text_in_layout(std::string_view text, const MazeCells& maze) {
  std::string bytes(text);
  size_t at = 0;
  next_word(text, &at);  // the rows
  next_word(text, &at);  // the columns
  for (const uint8_t cell : maze.cells) {
    const std::string_view word = next_word(text, &at);
    if (word.empty()) break;
    // The word points into text, so the difference is its offset, the same in bytes because one
    // character replaces one.
    bytes[static_cast<size_t>(word.data() - text.data())] = cell != 0 ? '1' : '0';
  }
  return bytes;
}
