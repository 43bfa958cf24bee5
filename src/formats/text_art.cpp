#include "formats/text_art.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// U+2588 FULL BLOCK in UTF-8 and in GBK.
constexpr std::string_view kBlockUtf8 = "\xe2\x96\x88";
constexpr std::string_view kBlockGbk = "\xa8\x80";

}  // namespace

ArtCharacter classify_art_character(std::string_view character) {
  // One byte, as most art is: told by a switch.
  if (character.size() == 1) {
    switch (character[0]) {
      case '#': case 'X': return ArtCharacter::kBlocked;
      case '.': case ' ': case 'o': case '*': case '+': return ArtCharacter::kOpen;
      case 'S': return ArtCharacter::kStart;
      case 'E': case 'T': return ArtCharacter::kTarget;
      default: return ArtCharacter::kOther;
    }
  }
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

std::string_view art_character_at(std::string_view line, size_t at) {
  // ASCII is a byte; only the blocks are more.
  if (static_cast<unsigned char>(line[at]) < 0x80) return line.substr(at, 1);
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
  std::vector<std::vector<uint8_t>> blocked(lines.size());  // each cell's, told once
  for (size_t row = 0; row < lines.size(); ++row) {
    std::vector<std::string>& cells = art.cells.emplace_back();
    cells.reserve(lines[row].size());
    blocked[row].reserve(lines[row].size());
    for (size_t at = 0; at < lines[row].size();) {
      if (cells.size() == static_cast<size_t>(kMaxSide)) {
        return MazeFileError{Text::kArtTooLarge, {name}, ""};
      }
      const std::string_view character = art_character_at(lines[row], at);
      const auto where = [&] {
        return std::vector<std::string>{name, std::to_string(row + 1),
                                        std::to_string(cells.size() + 1)};
      };
      const ArtCharacter kind = classify_art_character(character);
      blocked[row].push_back(kind == ArtCharacter::kBlocked);
      switch (kind) {
        case ArtCharacter::kOther:
          return MazeFileError{Text::kArtBadCharacter, where(), ""};
        case ArtCharacter::kStart:
          if (file.start) return MazeFileError{Text::kArtSecondMark, where(), ""};
          file.start = Cell{static_cast<int32_t>(row + 1), static_cast<int32_t>(cells.size() + 1)};
          art.start_mark = std::string(character);
          break;
        case ArtCharacter::kTarget:
          if (file.target) return MazeFileError{Text::kArtSecondMark, where(), ""};
          file.target = Cell{static_cast<int32_t>(row + 1), static_cast<int32_t>(cells.size() + 1)};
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
    std::copy(blocked[row].begin(), blocked[row].end(), file.maze.cells.begin() + row * columns);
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
      const std::string& was =
          art.cells[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
      const bool blocked =
          maze.cells[static_cast<size_t>(row - 1) * static_cast<size_t>(maze.columns) +
                     static_cast<size_t>(column - 1)] != 0;
      const ArtCharacter kind = classify_art_character(was);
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
