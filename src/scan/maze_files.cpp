#include "scan/maze_files.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "formats/file_kind.h"
#include "formats/grid_text.h"
#include "formats/picture_size.h"
#include "formats/text_art.h"
#include "formats/wall_text.h"
#include "scan/maze_picture.h"

namespace {

// The bytes of the maze in `format`'s kind, without a byte-order mark.
std::string maze_file_bytes_alone(const MazeFile& format, const MazeCells& maze, const Cell& start,
                                  const Cell& target, std::string* bytes) {
  switch (format.kind) {
    case MazeFileKind::kGif:
    case MazeFileKind::kSvg:
    case MazeFileKind::kJpeg:
      return "GIF, SVG and JPEG pictures are read, not written";
    case MazeFileKind::kGridText:
      return "a maze of another grid is read, not written back";
    case MazeFileKind::kWallText: {
      const std::pair<Cell, Cell> marks = marked_ends(format, maze, start, target);
      *bytes = wall_text_bytes(maze, format.walls, format.crlf, start, marks.first.row != 0, target,
                               marks.second.row != 0);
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
    case MazeFileKind::kGridText:
      file.kind = MazeFileKind::kGridText;
      return read_grid_text(bytes, name, file.grid);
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

namespace {

// The shape of `rows` x `columns` cells that a silhouette `width` x `height` gives, each cell
// taking it at its middle: `dark(x, y)` says whether it is there (or, as a byte, how dark).
template <typename Dark>
void sample_shape(int32_t rows, int32_t columns, uint32_t width, uint32_t height, const Dark& dark,
                  std::vector<uint8_t>& shape) {
  shape.assign(static_cast<size_t>(rows) * static_cast<size_t>(columns), 0);
  if (width == 0 || height == 0) return;
  std::vector<uint64_t> xs(static_cast<size_t>(columns));
  for (int32_t column = 0; column < columns; ++column) {
    xs[column] = (2 * static_cast<uint64_t>(column) + 1) * width / (2 * static_cast<uint64_t>(columns));
  }
  for (int32_t row = 0; row < rows; ++row) {
    const uint64_t y = (2 * static_cast<uint64_t>(row) + 1) * height / (2 * static_cast<uint64_t>(rows));
    uint8_t* const line = &shape[static_cast<size_t>(row) * columns];
    for (int32_t column = 0; column < columns; ++column) {
      line[column] = static_cast<uint8_t>(dark(xs[column], y));
    }
  }
}

}  // namespace

std::optional<MazeFileError> read_shape_file(std::string_view bytes, const std::string& name,
                                             int32_t rows, int32_t columns,
                                             std::vector<uint8_t>& shape) {
  const MazeFileKind kind = maze_file_kind(bytes);
  if (kind != MazeFileKind::kPicture && kind != MazeFileKind::kGif && kind != MazeFileKind::kJpeg) {
    // A maze or text art: its blocked cells.
    MazeFile file;
    if (auto error = read_maze_file(bytes, name, file)) return error;
    // A maze of another grid has no rows of blocks to take a shape from.
    if (file.kind == MazeFileKind::kGridText) return MazeFileError{Text::kGridNotShown, {}, "--mask"};
    const MazeCells& maze = file.maze;
    sample_shape(rows, columns, static_cast<uint32_t>(maze.columns), static_cast<uint32_t>(maze.rows),
                 [&](uint64_t x, uint64_t y) { return maze.cells[y * maze.columns + x] != 0; }, shape);
    return std::nullopt;
  }
  if (!foreign_file_kind(bytes).empty()) {
    return MazeFileError{Text::kForeignFile, {name, std::string(foreign_file_kind(bytes))}, ""};
  }
  RgbImage image;
  if (auto error = decode_picture(kind, bytes, name, image)) return error;
  const auto level = [&](uint64_t x, uint64_t y) {
    const uint8_t* rgb = &image.rgb[(y * image.width + x) * 3];
    return (2126u * rgb[0] + 7152u * rgb[1] + 722u * rgb[2]) / 10000u;
  };
  // The levels where the cells take the shape.
  uint64_t histogram[256] = {};
  std::vector<uint8_t> levels;
  sample_shape(rows, columns, image.width, image.height,
               [&](uint64_t x, uint64_t y) { return level(x, y); }, levels);
  for (const uint8_t at : levels) ++histogram[at];
  const uint64_t pixels = levels.size();
  // The dark and the light tones: the levels a hundredth of them lie below and above, so that
  // a few strays (a frame's antialiasing, a JPEG's noise) do not count. Dark is below halfway
  // between them; in a picture of one tone, below 30 %.
  const auto level_at = [&](uint64_t share) {
    uint64_t seen = 0;
    for (unsigned at = 0; at < 256; ++at) {
      seen += histogram[at];
      if (seen > share) return at;
    }
    return 255u;
  };
  const unsigned dark_tone = level_at(pixels / 100), light_tone = level_at(pixels - 1 - pixels / 100);
  const unsigned below = light_tone >= dark_tone + 48 ? (dark_tone + light_tone + 1) / 2 : 77;
  shape.resize(levels.size());
  for (size_t cell = 0; cell < levels.size(); ++cell) shape[cell] = levels[cell] < below;
  return std::nullopt;
}

uint64_t largest_maze_file(std::string_view head) {
  constexpr uint64_t kCells = static_cast<uint64_t>(kMaxSide) * kMaxSide;
  constexpr uint64_t kMiB = uint64_t{1} << 20;
  if (!foreign_file_kind(head).empty()) return kMazeFileHead;
  switch (maze_file_kind(head)) {
    case MazeFileKind::kPicture:
    case MazeFileKind::kGif:
    case MazeFileKind::kJpeg: {
      const std::optional<PictureSize> size = picture_header_size(head);
      const uint64_t pixels =
          size ? static_cast<uint64_t>(size->width) * size->height : kMaxPixels;
      return 16 * kMiB + 8 * std::min(pixels, kMaxPixels);
    }
    case MazeFileKind::kSvg:
      return 64 * kCells;
    case MazeFileKind::kWallText:
      return 8 * uint64_t{2001} * 2001;
    case MazeFileKind::kArt:
    case MazeFileKind::kGridText:
    case MazeFileKind::kText:
      break;
  }
  return 16 * kCells;
}

WholeRead read_maze_bytes(WholeFile& file, std::string* bytes) {
  WholeRead read;
  bytes->clear();
  const std::optional<uint64_t> size = file.regular_size();
  read.failure = file.ReadUpTo(kMazeFileHead, bytes);
  // A kind read nowhere here goes no further than its head, which is enough to refuse it by.
  if (!read.failure.empty() || !foreign_file_kind(*bytes).empty()) return read;
  const uint64_t bound = largest_maze_file(*bytes);
  if (size && *size > bound) {
    read.too_large = bound;
    return read;
  }
  // One byte past the bound tells a pipe that goes on from one that ends there.
  read.failure = file.ReadUpTo(static_cast<size_t>(bound) + 1, bytes);
  if (read.failure.empty() && bytes->size() > bound) read.too_large = bound;
  return read;
}
