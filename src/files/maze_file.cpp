#include "files/maze_file.h"

#include <numeric>

#include "files/jpeg_file.h"
#include "files/maze_picture.h"
#include "files/wall_text.h"

namespace {

bool is_white_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether `head` begins, after white space (and an XML declaration or a document type), with
// an SVG's root element.
bool is_svg(std::string_view head) {
  size_t at = head.substr(0, 3) == "\xef\xbb\xbf" ? 3 : 0;
  for (;;) {
    while (at < head.size() && is_white_space(head[at])) ++at;
    if (head.substr(at, 4) == "<svg") return true;
    if (head.substr(at, 2) != "<?" && head.substr(at, 2) != "<!") return false;
    at = head.find('>', at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
}

// U+2588 FULL BLOCK in UTF-8 and in GBK.
constexpr std::string_view kBlockUtf8 = "\xe2\x96\x88";
constexpr std::string_view kBlockGbk = "\xa8\x80";

// What a character of text art is.
enum class ArtCharacter { kBlocked, kOpen, kStart, kTarget, kOther };

ArtCharacter classify(std::string_view character) {
  if (character == "#" || character == "X" || character == kBlockUtf8 || character == kBlockGbk) {
    return ArtCharacter::kBlocked;
  }
  if (character == "." || character == " " || character == "o" || character == "*" ||
      character == "+") {
    return ArtCharacter::kOpen;
  }
  if (character == "S") return ArtCharacter::kStart;
  if (character == "E" || character == "T") return ArtCharacter::kTarget;
  return ArtCharacter::kOther;
}

// The character of `line` at `at`: the full block in either encoding as one, else one byte.
std::string_view character_at(std::string_view line, size_t at) {
  for (const std::string_view block : {kBlockUtf8, kBlockGbk}) {
    if (line.substr(at, block.size()) == block) return line.substr(at, block.size());
  }
  return line.substr(at, 1);
}


std::optional<MazeFileError> read_art(std::string_view text, const std::string& name,
                                      MazeFile& file) {
  file.kind = MazeFileKind::kArt;
  TextArt& art = file.art;
  // Lines end with LF, CR LF or CR alone. What follows each line's cells (its trailing spaces
  // and its line end) and the empty lines after the last are kept to be written back as read.
  std::vector<std::string_view> lines;
  for (size_t from = 0; from < text.size();) {
    size_t end = text.find_first_of("\r\n", from);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(from, end - from);
    size_t next = end;
    if (next < text.size()) next += text.compare(next, 2, "\r\n") == 0 ? 2 : 1;
    if (lines.empty()) file.crlf = next - end == 2;
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    const std::string_view rest = text.substr(from + line.size(), next - from - line.size());
    from = next;
    // Past the last row a maze can have, only empty lines may follow, as the art's tail: refused
    // at the first that is not, before a cell is kept, so that a huge file costs its bytes.
    if (lines.size() == static_cast<size_t>(kMaxSide)) {
      if (!line.empty()) return MazeFileError{Text::kArtTooLarge, {name}, ""};
      art.tail += rest;
      continue;
    }
    lines.push_back(line);
    art.line_ends.emplace_back(rest);
  }
  while (!lines.empty() && lines.back().empty()) {
    lines.pop_back();
    art.tail.insert(0, art.line_ends.back());
    art.line_ends.pop_back();
  }
  bool blocked_seen = false, open_seen = false;
  size_t columns = 0;
  for (size_t row = 0; row < lines.size(); ++row) {
    std::vector<std::string>& cells = art.cells.emplace_back();
    for (size_t at = 0; at < lines[row].size();) {
      if (cells.size() == static_cast<size_t>(kMaxSide)) {
        return MazeFileError{Text::kArtTooLarge, {name}, ""};
      }
      const std::string_view character = character_at(lines[row], at);
      const auto where = [&] {
        return std::vector<std::string>{name, std::to_string(row + 1),
                                        std::to_string(cells.size() + 1)};
      };
      switch (classify(character)) {
        case ArtCharacter::kOther:
          return MazeFileError{Text::kArtBadCharacter, where(), ""};
        case ArtCharacter::kStart:
          if (file.start) return MazeFileError{Text::kArtSecondMark, where(), ""};
          file.start = Cell{static_cast<int32_t>(row + 1), static_cast<int32_t>(cells.size() + 1)};
          art.start_mark = std::string(character);
          break;
        case ArtCharacter::kTarget:
          if (file.target) return MazeFileError{Text::kArtSecondMark, where(), ""};
          file.target =
              Cell{static_cast<int32_t>(row + 1), static_cast<int32_t>(cells.size() + 1)};
          art.target_mark = std::string(character);
          break;
        case ArtCharacter::kBlocked:
          if (!blocked_seen) art.first_blocked = std::string(character);
          blocked_seen = true;
          break;
        case ArtCharacter::kOpen:
          if (!open_seen) art.first_open = std::string(character);
          open_seen = true;
          break;
      }
      cells.emplace_back(character);
      at += character.size();
    }
    columns = std::max(columns, cells.size());
  }
  if (art.cells.size() > static_cast<size_t>(kMaxSide) || columns > static_cast<size_t>(kMaxSide)) {
    return MazeFileError{Text::kArtTooLarge, {name}, ""};
  }
  file.maze.rows = static_cast<int32_t>(art.cells.size());
  file.maze.columns = static_cast<int32_t>(columns);
  file.maze.cells.assign(art.cells.size() * columns, 0);
  for (size_t row = 0; row < art.cells.size(); ++row) {
    art.cells[row].resize(columns);  // the short line's open cells
    for (size_t column = 0; column < columns; ++column) {
      file.maze.cells[row * columns + column] =
          classify(art.cells[row][column]) == ArtCharacter::kBlocked;
    }
  }
  // Marks first; doors only for the ends the art does not mark.
  if (!file.start || !file.target) find_doors(file);
  return std::nullopt;
}

std::string art_bytes(const TextArt& art, bool crlf, const MazeCells& maze, const Cell& start,
                      const Cell& target) {
  std::string bytes;
  const char* line_end = crlf ? "\r\n" : "\n";
  for (int32_t row = 1; row <= maze.rows; ++row) {
    std::vector<std::string> line(static_cast<size_t>(maze.columns));
    for (int32_t column = 1; column <= maze.columns; ++column) {
      const std::string& was = art.cells[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
      const bool blocked = maze.cells[static_cast<size_t>(row - 1) * static_cast<size_t>(maze.columns) +
                                      static_cast<size_t>(column - 1)] != 0;
      const ArtCharacter kind = classify(was);
      std::string& now = line[static_cast<size_t>(column - 1)];
      if (blocked) {
        now = kind == ArtCharacter::kBlocked ? was : art.first_blocked;
      } else if (!art.start_mark.empty() && same_cell(start, {row, column})) {
        now = art.start_mark;
      } else if (!art.target_mark.empty() && same_cell(target, {row, column})) {
        now = art.target_mark;
      } else {
        // An open cell past a short line's end stays "" unless a cell after it is written.
        now = kind == ArtCharacter::kOpen || was.empty() ? was : art.first_open;
      }
    }
    while (!line.empty() && line.back().empty()) line.pop_back();
    for (std::string& cell : line) bytes += cell.empty() ? art.first_open : cell;
    const size_t at = static_cast<size_t>(row - 1);
    bytes += at < art.line_ends.size() ? art.line_ends[at] : std::string(line_end);
  }
  return bytes + art.tail;
}


// The bytes of the maze in `format`'s kind, without a byte-order mark.
std::string maze_file_bytes_alone(const MazeFile& format, const MazeCells& maze,
                                  const Cell& start, const Cell& target, std::string* bytes) {
  switch (format.kind) {
    case MazeFileKind::kGif:
    case MazeFileKind::kSvg:
    case MazeFileKind::kJpeg:
      return "GIF, SVG and JPEG pictures are read, not written";
    case MazeFileKind::kWallText: {
      const std::pair<Cell, Cell> marks = marked_ends(format, maze, start, target);
      *bytes = wall_text_bytes(maze, format.walls, format.crlf, start, marks.first.row != 0,
                               target, marks.second.row != 0);
      return std::string();
    }
    case MazeFileKind::kPicture:
      return picture_bytes(format, maze, bytes);
    case MazeFileKind::kArt:
      *bytes = art_bytes(format.art, format.crlf, maze, start, target);
      return std::string();
    case MazeFileKind::kText:
      break;
  }
  if (!format.text.empty()) {
    *bytes = maze_text_in_layout(format.text, maze);
    return std::string();
  }
  *bytes = maze_text(maze);
  if (format.crlf) {
    std::string lines;
    lines.reserve(bytes->size() + static_cast<size_t>(maze.rows) + 1);
    for (const char c : *bytes) {
      if (c == '\n') lines += '\r';
      lines += c;
    }
    *bytes = std::move(lines);
  }
  return std::string();
}

}  // namespace

// Exactly two open cells on the border: the first in reading order the start, the other the
// target, as a maze picture's doors are. Where one end is marked already, exactly one open
// cell on the border other than it is the other end.
void find_doors(MazeFile& file) {
  const MazeCells& maze = file.maze;
  const std::optional<Cell> marked = file.start ? file.start : file.target;
  std::vector<Cell> doors;
  for (int32_t row = 1; row <= maze.rows && doors.size() <= 2; ++row) {
    for (int32_t column = 1; column <= maze.columns; ++column) {
      const bool border =
          row == 1 || row == maze.rows || column == 1 || column == maze.columns;
      if (!border) {
        column = maze.columns - 1;  // on to the last column
        continue;
      }
      const size_t index = static_cast<size_t>(row - 1) * static_cast<size_t>(maze.columns) +
                           static_cast<size_t>(column - 1);
      if (maze.cells[index] == 0 && !(marked && same_cell(*marked, {row, column})))
        doors.push_back({row, column});
    }
  }
  if (marked) {
    if (doors.size() != 1) return;
    (file.start ? file.target : file.start) = doors[0];
    return;
  }
  if (doors.size() != 2) return;
  file.start = doors[0];
  file.target = doors[1];
}

MazeFileKind maze_file_kind(std::string_view head) {
  if (is_png(head)) return MazeFileKind::kPicture;
  if (head.substr(0, 6) == "GIF87a" || head.substr(0, 6) == "GIF89a") return MazeFileKind::kGif;
  if (is_jpeg(head)) return MazeFileKind::kJpeg;
  if (is_svg(head)) return MazeFileKind::kSvg;
  size_t at = head.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
  {
    // Wall text by its first line that is not empty.
    size_t line = at;
    while (line < head.size() && (head[line] == '\n' || head[line] == '\r')) ++line;
    if (is_wall_text(head.substr(line, head.find('\n', line) - line))) {
      return MazeFileKind::kWallText;
    }
  }
  while (at < head.size() && is_white_space(head[at])) ++at;
  if (at == head.size()) return MazeFileKind::kText;
  // A sign and a digit begin a number, though '+' alone is an open cell.
  if ((head[at] == '+' || head[at] == '-') && at + 1 < head.size() && is_digit(head[at + 1])) {
    return MazeFileKind::kText;
  }
  // Anything else that no art begins with stays the dialogue's input, as it always was.
  return classify(character_at(head, at)) == ArtCharacter::kOther ? MazeFileKind::kText
                                                                   : MazeFileKind::kArt;
}

std::string_view foreign_file_kind(std::string_view head) {
  const auto starts = [&](std::string_view signature, size_t at = 0) {
    return at <= head.size() && head.substr(at, signature.size()) == signature;
  };
  if (starts("BM") && head.size() >= 14 && starts(std::string_view("\0\0\0\0", 4), 6)) {
    return "BMP 图片";
  }
  if (starts("RIFF") && starts("WEBP", 8)) return "WebP 图片";
  if (starts(std::string_view("II*\0", 4)) || starts(std::string_view("MM\0*", 4))) {
    return "TIFF 图片";
  }
  if (starts(std::string_view("\xff\xfe\0\0", 4)) || starts(std::string_view("\0\0\xfe\xff", 4))) {
    return "UTF-32 编码的文字";
  }
  if (starts("\xff\xfe") || starts("\xfe\xff")) return "UTF-16 编码的文字";
  if (starts("%PDF-")) return "PDF 文档";
  if (starts(std::string_view("PK\x03\x04", 4))) return "ZIP 压缩文件";
  size_t at = starts(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (at < head.size() && is_white_space(head[at])) ++at;
  // An SVG is read (this program's own); other XML is not.
  if ((head.substr(at, 5) == "<?xml" || head.substr(at, 9) == "<!DOCTYPE") && !is_svg(head)) {
    return "XML 文件";
  }
  return "";
}

std::optional<MazeFileError> read_maze_file(std::string_view bytes, const std::string& name,
                                            MazeFile& file, bool keep_pixels) {
  file = MazeFile();
  const std::string_view foreign = foreign_file_kind(bytes);
  if (!foreign.empty()) return MazeFileError{Text::kForeignFile, {name, std::string(foreign)}, ""};
  if (!is_png(bytes) && bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    bytes.remove_prefix(kByteOrderMark.size());
    file.byte_order_mark = true;
  }
  switch (maze_file_kind(bytes)) {
    case MazeFileKind::kPicture:
      return read_picture(bytes, name, file, keep_pixels);
    case MazeFileKind::kGif:
      return read_gif(bytes, name, file, keep_pixels);
    case MazeFileKind::kSvg:
      return read_svg(bytes, name, file);
    case MazeFileKind::kJpeg:
      return read_jpeg(bytes, name, file, keep_pixels);
    case MazeFileKind::kWallText: {
      if (auto error = read_wall_text(bytes, name, file)) return error;
      // Marks first, then doors; else the top-left cell and the bottom-right one, not posts.
      if (!file.start || !file.target) find_doors(file);
      if (!file.start) file.start = Cell{2, 2};
      if (!file.target) file.target = Cell{file.maze.rows - 1, file.maze.columns - 1};
      return std::nullopt;
    }
    case MazeFileKind::kArt: {
      const bool byte_order_mark = file.byte_order_mark;
      auto error = read_art(bytes, name, file);
      file.byte_order_mark = byte_order_mark;
      return error;
    }
    case MazeFileKind::kText:
      break;
  }
  std::optional<MazeCells> maze = parse_maze_text(bytes);
  if (!maze) return MazeFileError{Text::kNotCleanMaze, {}, name};
  file.maze = std::move(*maze);
  file.text = std::string(bytes);
  const size_t line_end = bytes.find('\n');
  file.crlf = line_end != std::string_view::npos && line_end > 0 && bytes[line_end - 1] == '\r';
  return std::nullopt;
}

std::pair<Cell, Cell> marked_ends(const MazeFile& format, const MazeCells& maze, const Cell& start,
                                  const Cell& target) {
  if (format.kind != MazeFileKind::kArt && format.kind != MazeFileKind::kWallText) {
    return {Cell{0, 0}, Cell{0, 0}};
  }
  const bool walls = format.kind == MazeFileKind::kWallText;
  const auto open = [&](const Cell& cell) {
    return maze.cells[static_cast<size_t>(cell.row - 1) * static_cast<size_t>(maze.columns) +
                      static_cast<size_t>(cell.column - 1)] == 0;
  };
  // Wall text marks cells alone, never a wall or a post.
  const auto cell = [&](const Cell& at) { return !walls || (at.row % 2 == 0 && at.column % 2 == 0); };
  const bool start_marked = (walls ? format.walls.start_marked : !format.art.start_mark.empty()) &&
                            open(start) && cell(start);
  const bool target_marked = (walls ? format.walls.target_marked : !format.art.target_mark.empty()) &&
                             open(target) && cell(target) &&
                             !(start_marked && same_cell(start, target));
  return {start_marked ? start : Cell{0, 0}, target_marked ? target : Cell{0, 0}};
}

bool keeps_ends(const MazeFile& format, const MazeCells& maze, const Cell& start,
                const Cell& target) {
  MazeFile back;
  if (format.kind == MazeFileKind::kText) {
    back.maze = maze;
  } else {
    std::string bytes;
    if (!maze_file_bytes(format, maze, start, target, &bytes).empty() ||
        read_maze_file(bytes, std::string(), back)) {
      return false;
    }
  }
  return same_cell(back.start.value_or(Cell{1, 1}), start) &&
         same_cell(back.target.value_or(Cell{back.maze.rows, back.maze.columns}), target);
}

std::string maze_file_bytes(const MazeFile& format, const MazeCells& maze, const Cell& start,
                            const Cell& target, std::string* bytes) {
  const std::string failure = maze_file_bytes_alone(format, maze, start, target, bytes);
  // Written back as read: with the byte-order mark it began with.
  if (failure.empty() && format.byte_order_mark) bytes->insert(0, kByteOrderMark);
  return failure;
}
