#include "formats/wall_text.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

// A character that no wall text holds: a byte that is neither ASCII nor part of a character
// that wall text may hold.
constexpr char32_t kUnreadable = 0xfffd;

// Box drawing's lines and corners, and their GBK bytes (the half lines are not in GBK).
constexpr struct {
  char32_t code;
  uint8_t gbk;  // the second byte after 0xa9
} kBoxDrawing[] = {{0x2500, 0xa4}, {0x2502, 0xa6}, {0x250c, 0xb0}, {0x2510, 0xb4},
                   {0x2514, 0xb8}, {0x2518, 0xbc}, {0x251c, 0xc0}, {0x2524, 0xc8},
                   {0x252c, 0xd0}, {0x2534, 0xd8}, {0x253c, 0xe0}};

bool is_box_drawing(char32_t c) {
  for (const auto& box : kBoxDrawing) {
    if (box.code == c) return true;
  }
  return c >= 0x2574 && c <= 0x2577;  // the half lines
}
bool is_horizontal_wall(char32_t c) { return c == '-' || c == 0x2500; }
bool is_vertical_wall(char32_t c) { return c == '|' || c == 0x2502; }
// What may stand where posts are: a post of either style, a line through it, or nothing.
bool is_post(char32_t c) { return c == '+' || c == 'o' || c == ' ' || is_box_drawing(c); }
// A post that shows itself where walls meet (a straight line through a post does not).
bool shows_post(char32_t c) { return c == '+' || c == 'o' || (is_box_drawing(c) && c != 0x2500); }
bool is_mark(char32_t c) { return c == 'S' || c == 'G' || c == 'E' || c == 'T'; }

// Whether `text` is UTF-8 throughout.
bool is_utf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<uint8_t>(text[i]);
    const size_t length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3
                          : (byte >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<uint8_t>(text[i + k]) & 0xc0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// The characters of `line`, in UTF-8 or else in GBK (where only box drawing is read; any other
// character is kUnreadable).
std::vector<char32_t> characters(std::string_view line, bool utf8) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < line.size();) {
    const auto byte = static_cast<uint8_t>(line[i]);
    if (byte < 0x80) {
      out.push_back(byte);
      ++i;
    } else if (utf8) {
      const size_t length = (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : 4;
      char32_t c = byte & (0x7f >> length);
      for (size_t k = 1; k < length; ++k) c = c << 6 | (static_cast<uint8_t>(line[i + k]) & 0x3f);
      out.push_back(c);
      i += length;
    } else {
      char32_t c = kUnreadable;
      if (byte == 0xa9 && i + 1 < line.size()) {
        for (const auto& box : kBoxDrawing) {
          if (box.gbk == static_cast<uint8_t>(line[i + 1])) c = box.code;
        }
      }
      out.push_back(c);
      i += byte >= 0x81 && byte <= 0xfe && i + 1 < line.size() ? 2 : 1;
    }
  }
  return out;
}

// The character as the line that refuses it names it: itself where it shows, else U+XXXX.
std::string shown(char32_t c) {
  if (c > ' ' && c < 0x7f) return std::string("\u201c") + static_cast<char>(c) + "\u201d";
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  return code;
}

// The number of lines of `text` up to its last that is not empty (or of spaces alone).
size_t count_lines(std::string_view text) {
  const size_t last = text.find_last_not_of(" \r\n");
  if (last == std::string_view::npos) return 0;
  size_t count = 1;
  for (size_t at = text.find('\n'); at != std::string_view::npos && at < last;
       at = text.find('\n', at + 1)) {
    ++count;
  }
  return count;
}

// The lines of `text`, ended by LF or CR LF, trailing spaces and the empty lines at the end
// left out; at most `most` of them.
std::vector<std::string_view> lines_of(std::string_view text, size_t most) {
  std::vector<std::string_view> lines;
  for (size_t from = 0; from < text.size() && lines.size() < most;) {
    size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    lines.push_back(line);
    from = end + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace

std::string_view box_post(bool up, bool right, bool down, bool left, bool gbk) {
  static const char* const kUtf8[16] = {" ",      "\u2574", "\u2577", "\u2510",
                                        "\u2576", "\u2500", "\u250c", "\u252c",
                                        "\u2575", "\u2518", "\u2502", "\u2524",
                                        "\u2514", "\u2534", "\u251c", "\u253c"};
  static const char* const kGbk[16] = {" ",        "\xa9\xa4", "\xa9\xa6", "\xa9\xb4",
                                       "\xa9\xa4", "\xa9\xa4", "\xa9\xb0", "\xa9\xd0",
                                       "\xa9\xa6", "\xa9\xbc", "\xa9\xa6", "\xa9\xc8",
                                       "\xa9\xb8", "\xa9\xd8", "\xa9\xc0", "\xa9\xe0"};
  const int key = up * 8 + right * 4 + down * 2 + left;
  return (gbk ? kGbk : kUtf8)[key];
}

std::string wall_text_bytes(const MazeCells& maze, const WallStyle& style, bool crlf,
                            const Cell& start, bool start_marked, const Cell& target,
                            bool target_marked) {
  const auto wall = [&](int32_t row, int32_t column) {
    return row >= 1 && row <= maze.rows && column >= 1 && column <= maze.columns &&
           maze.cells[static_cast<size_t>(row - 1) * static_cast<size_t>(maze.columns) +
                      static_cast<size_t>(column - 1)] != 0;
  };
  const std::string horizontal = !style.box ? "-" : style.gbk ? "\xa9\xa4" : "\u2500";
  const std::string vertical = !style.box ? "|" : style.gbk ? "\xa9\xa6" : "\u2502";
  const auto marks_at = [&](const Cell& cell) {
    std::string marks;
    if (start_marked && same_cell(cell, start)) marks += 'S';
    if (target_marked && same_cell(cell, target)) marks += style.target_mark;
    for (const Cell& other : style.other_targets) {
      if (same_cell(cell, other)) marks += style.target_mark;
    }
    return marks;
  };
  std::string text;
  for (int32_t row = 1; row <= maze.rows; ++row) {
    std::string line;
    for (int32_t column = 1; column <= maze.columns; ++column) {
      const bool post_row = row % 2 == 1, post_column = column % 2 == 1;
      if (post_row && post_column) {
        line += style.box ? std::string(box_post(wall(row - 1, column), wall(row, column + 1),
                                                 wall(row + 1, column), wall(row, column - 1),
                                                 style.gbk))
                          : std::string(1, style.post);
      } else if (post_row) {
        for (int32_t k = 0; k < style.cell_width; ++k) line += wall(row, column) ? horizontal : " ";
      } else if (post_column) {
        line += wall(row, column) ? vertical : " ";
      } else {
        std::string inside(static_cast<size_t>(style.cell_width), ' ');
        const std::string marks = marks_at({row, column}).substr(0, inside.size());
        inside.replace(static_cast<size_t>(style.cell_width - static_cast<int32_t>(marks.size())) / 2,
                       marks.size(), marks);
        line += inside;
      }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + (crlf ? "\r\n" : "\n");
  }
  return text;
}

bool is_wall_text(std::string_view line) {
  if (line.empty()) return false;
  if (line[0] == '+' || line[0] == 'o') return line.find('-') != std::string_view::npos;
  // Box drawing: U+2500 to U+257F in UTF-8, or GBK's box drawing.
  return line.substr(0, 2) == "\xe2\x94" || line.substr(0, 2) == "\xe2\x95" ||
         static_cast<uint8_t>(line[0]) == 0xa9;
}

std::optional<MazeFileError> read_wall_text(std::string_view text, const std::string& name,
                                            MazeFile& file) {
  // Empty lines before the maze are no part of it, but count for the lines errors name.
  size_t skipped = 0;
  while (!text.empty() && (text[0] == '\n' || text[0] == '\r')) {
    skipped += text[0] == '\n';
    text.remove_prefix(1);
  }
  // Counted before they are kept: a huge file is refused at the cost of its bytes alone.
  const size_t line_count = count_lines(text);
  const std::vector<std::string_view> raw = lines_of(text, 2 * kMaxWallSide + 1);
  const bool utf8 = is_utf8(text);
  const auto bad = [&](size_t line, size_t column, char32_t c) {
    return MazeFileError{Text::kWallBadCharacter,
                         {name, std::to_string(skipped + line + 1), std::to_string(column + 1),
                          shown(c)},
                         ""};
  };
  if (raw.empty() || raw[0].empty()) return MazeFileError{Text::kWallIncomplete, {name}, ""};
  // The cells' width: posts stand at multiples of width + 1, as the first line's right end,
  // every post that shows and every wall of a line of cells say.
  const std::vector<char32_t> top = characters(raw[0], utf8);
  size_t pitch = top.size() - 1;
  const size_t rows = (line_count - 1) / 2;
  // Refused before the rest is read: the first line gives the columns, the count the rows.
  if (top[0] == '+' || top[0] == 'o') {
    // ASCII draws every post: the first line's second says the width.
    size_t next = 1;
    while (next < top.size() && top[next] != top[0]) ++next;
    pitch = next;
  } else if (pitch > 0) {
    for (size_t line = 0; line < raw.size() && line < 2 * kMaxWallSide + 1; ++line) {
      const std::vector<char32_t> row = characters(raw[line], utf8);
      for (size_t column = 1; column < row.size(); ++column) {
        if (line % 2 == 0 ? shows_post(row[column]) : is_vertical_wall(row[column])) {
          pitch = std::gcd(pitch, column);
        }
      }
      if (pitch == 1) break;
    }
  }
  if (pitch < 2 || pitch >= top.size() || (top.size() - 1) % pitch != 0) {
    const size_t column = std::min(std::max<size_t>(pitch, 1), top.size() - 1);
    return bad(0, column, top[column]);
  }
  const size_t columns = (top.size() - 1) / pitch;
  if (rows > static_cast<size_t>(kMaxWallSide) || columns > static_cast<size_t>(kMaxWallSide)) {
    return MazeFileError{Text::kWallTooLarge, {name, std::to_string(rows), std::to_string(columns)},
                         ""};
  }
  if (line_count % 2 == 0 || rows == 0) return MazeFileError{Text::kWallIncomplete, {name}, ""};
  // One style throughout: ASCII posts and walls are out of place in box drawing, and box
  // drawing in ASCII (a file of both is written back in one, and would not read back).
  const bool box = top[0] != '+' && top[0] != 'o';
  for (size_t line = 0; line < raw.size(); ++line) {
    const std::vector<char32_t> row = characters(raw[line], utf8);
    for (size_t column = 0; column < row.size(); ++column) {
      const char32_t c = row[column];
      const bool ascii_line = c == '+' || c == 'o' || c == '-' || c == '|';
      if (box ? ascii_line : is_box_drawing(c)) return bad(line, column, c);
    }
  }
  const int32_t height = static_cast<int32_t>(2 * rows + 1);
  const int32_t width = static_cast<int32_t>(2 * columns + 1);
  file.kind = MazeFileKind::kWallText;
  file.walls.cell_width = static_cast<int32_t>(pitch - 1);
  file.walls.box = box;
  file.walls.post = top[0] == 'o' ? 'o' : '+';
  file.walls.gbk = !utf8;
  const size_t first_end = text.find('\n');
  file.crlf = first_end != std::string_view::npos && first_end > 0 && text[first_end - 1] == '\r';
  file.maze.rows = height;
  file.maze.columns = width;
  file.maze.cells.assign(static_cast<size_t>(height) * static_cast<size_t>(width), 1);
  const auto set_open = [&](size_t row, size_t column) {
    file.maze.cells[row * static_cast<size_t>(width) + column] = 0;
  };
  std::vector<Cell> targets;
  // The maze's lines alone: those after them hold nothing but spaces and line ends.
  for (size_t line = 0; line < raw.size() && line < static_cast<size_t>(height); ++line) {
    const std::vector<char32_t> row = characters(raw[line], utf8);
    for (size_t column = columns * pitch + 1; column < row.size(); ++column) {
      if (row[column] != ' ') return bad(line, column, row[column]);
    }
    const auto at = [&](size_t column) { return column < row.size() ? row[column] : U' '; };
    for (size_t cell = 0; cell < columns; ++cell) {
      const size_t post = cell * pitch;
      const size_t block = 2 * cell + 1;  // the block between this post and the next
      if (line % 2 == 0) {
        // A line of posts and walls: each wall drawn whole or not at all.
        for (const size_t column : {post, post + pitch}) {
          if (!is_post(at(column))) return bad(line, column, at(column));
        }
        const bool wall = is_horizontal_wall(at(post + 1));
        for (size_t column = post + 1; column < post + pitch; ++column) {
          if (wall ? !is_horizontal_wall(at(column)) : at(column) != ' ') {
            return bad(line, column, at(column));
          }
        }
        if (!wall) set_open(line, block);
      } else {
        // A line of cells: a wall or a gap before each, the cell open, a mark in it perhaps.
        for (const size_t column : {post, post + pitch}) {
          if (!is_vertical_wall(at(column)) && at(column) != ' ') return bad(line, column, at(column));
        }
        if (at(post) == ' ') set_open(line, post / pitch * 2);
        if (cell + 1 == columns && at(post + pitch) == ' ') set_open(line, 2 * columns);
        set_open(line, block);
        // At most a start and a target in a cell, each once.
        bool start_here = false, target_here = false;
        for (size_t column = post + 1; column < post + pitch; ++column) {
          const char32_t c = at(column);
          if (c == ' ') continue;
          bool& seen = c == 'S' ? start_here : target_here;
          if (!is_mark(c) || seen) return bad(line, column, c);
          seen = true;
          const Cell here = {static_cast<int32_t>(line + 1), static_cast<int32_t>(block + 1)};
          if (c == 'S') {
            if (file.start) {
              return MazeFileError{
                  Text::kArtSecondMark,
                  {name, std::to_string(skipped + line + 1), std::to_string(column + 1)}, ""};
            }
            file.start = here;
          } else {
            targets.push_back(here);
            if (targets.size() == 1) file.walls.target_mark = static_cast<char>(c);
          }
        }
      }
    }
  }
  if (!targets.empty()) file.target = targets.front();
  if (targets.size() > 1) file.walls.other_targets.assign(targets.begin() + 1, targets.end());
  file.walls.start_marked = file.start.has_value();
  file.walls.target_marked = !targets.empty();
  file.target_marks = static_cast<int32_t>(targets.size());
  return std::nullopt;
}
