#include "scan/sized_picture.h"

#include <cstdlib>
#include <vector>

#include "formats/maze_file.h"
#include "scan/picture_squares.h"
#include "scan/picture_tones.h"

namespace {

// Whether `rgb` shows `colour`, as ends_of_marks takes a mark: within 40 in each channel.
bool shows(const uint8_t* rgb, const Rgb& colour) {
  return std::abs(rgb[0] - colour.red) <= 40 && std::abs(rgb[1] - colour.green) <= 40 &&
         std::abs(rgb[2] - colour.blue) <= 40;
}

// Blocks the open cells of `maze` that neither `start` nor `target` reaches: the paper round a
// maze in a shape, which its picture draws as light as an open cell.
void block_unreached(MazeCells& maze, const Cell& start, const Cell& target) {
  const size_t width = static_cast<size_t>(maze.columns);
  std::vector<uint8_t> reached(maze.cells.size(), 0);
  std::vector<size_t> stack;
  for (const Cell& end : {start, target}) {
    if (end.row < 1 || end.row > maze.rows || end.column < 1 || end.column > maze.columns) continue;
    const size_t at = static_cast<size_t>(end.row - 1) * width + (end.column - 1);
    if (maze.cells[at] != 0 || reached[at]) continue;
    reached[at] = 1;
    stack.assign(1, at);
    while (!stack.empty()) {
      const size_t cell = stack.back();
      stack.pop_back();
      const size_t row = cell / width, column = cell % width;
      const auto reach = [&](bool exists, size_t next) {
        if (exists && maze.cells[next] == 0 && !reached[next]) {
          reached[next] = 1;
          stack.push_back(next);
        }
      };
      reach(column + 1 < width, cell + 1);
      reach(column > 0, cell - 1);
      reach(row > 0, cell - width);
      reach(row + 1 < static_cast<size_t>(maze.rows), cell + width);
    }
  }
  for (size_t cell = 0; cell < maze.cells.size(); ++cell) {
    if (!reached[cell]) maze.cells[cell] = 1;
  }
}

}  // namespace

SizedCells sized_cells(const RgbImage& image, bool grey, const MazeSize& size) {
  const int32_t rows = size.rows, columns = size.columns;
  // A framed picture's ring of a cell round the maze is no cell of it.
  const uint32_t ring = size.framed ? 1 : 0;
  const uint32_t side = image.width / (static_cast<uint32_t>(columns) + 2 * ring);
  const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(columns);
  // The picture of the middles alone; an unframed cell of a pixel is its own middle, not copied.
  RgbImage shrunk;
  const bool copied = side > 1 || ring > 0;
  const RgbImage& read = copied ? shrunk : image;
  const size_t bytes = image.grey.empty() ? 3 : 1;
  if (copied) {
    shrunk.width = static_cast<uint32_t>(columns);
    shrunk.height = static_cast<uint32_t>(rows);
    const uint8_t* from = image.grey.empty() ? image.rgb.data() : image.grey.data();
    uint8_t* to;
    if (image.grey.empty()) {
      shrunk.rgb.resize(cells * 3);
      to = shrunk.rgb.data();
    } else {
      shrunk.grey.resize(cells);
      to = shrunk.grey.data();
    }
    for (int32_t row = 0; row < rows; ++row) {
      const size_t y = static_cast<size_t>(row + ring) * side + side / 2;
      for (int32_t column = 0; column < columns; ++column) {
        const size_t pixel =
            y * image.width + static_cast<size_t>(column + ring) * side + side / 2;
        for (size_t c = 0; c < bytes; ++c) *to++ = from[pixel * bytes + c];
      }
    }
  }
  const uint8_t* middles = read.grey.empty() ? read.rgb.data() : read.grey.data();
  SizedCells sized;
  MazeCells& maze = sized.maze;
  maze.rows = rows;
  maze.columns = columns;
  maze.cells.resize(cells);
  if (grey) {
    // A grey's luminance is its level's; a grey picture has no marks of colour.
    for (size_t cell = 0; cell < cells; ++cell) {
      maze.cells[cell] = middles[cell * bytes] * 10000u < kDarkBelow;
    }
  } else {
    const InkHue ink = ink_hue(read, nullptr, 1 + cells / 65536);
    // A picture of this program's is of a few colours: each read once, kept by its colour in a
    // small table (one whose place another takes is read again).
    constexpr uint8_t kBlocked = 1, kStart = 2, kTarget = 4;
    struct Known {
      uint32_t colour = 0xffffffffu;  // no colour of 24 bits
      uint8_t reading = 0;
    };
    Known known[16];
    size_t starts = 0, targets = 0;
    for (size_t cell = 0; cell < cells; ++cell) {
      const uint8_t* rgb = &middles[cell * 3];
      const uint32_t colour = uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
      Known& entry = known[(colour * 2654435761u) >> 28];
      if (entry.colour != colour) {
        entry.colour = colour;
        const bool dark_ink =
            dark(rgb) && hue_spread(rgb, static_cast<int>(luminance(rgb)), ink) < 90;
        entry.reading = static_cast<uint8_t>((dark_ink ? kBlocked : 0) |
                                             (shows(rgb, kStartMarkColour) ? kStart : 0) |
                                             (shows(rgb, kTargetMarkColour) ? kTarget : 0));
      }
      const uint8_t reading = entry.reading;
      maze.cells[cell] = reading & kBlocked;
      if ((reading & (kStart | kTarget)) == 0) continue;
      const Cell at = {static_cast<int32_t>(cell / static_cast<size_t>(columns)) + 1,
                       static_cast<int32_t>(cell % static_cast<size_t>(columns)) + 1};
      if ((reading & kStart) && ++starts == 1) sized.ends.start = at;
      if ((reading & kTarget) && ++targets == 1) sized.ends.target = at;
    }
    if (starts != 1) sized.ends.start.reset();
    if (targets != 1) sized.ends.target.reset();
  }
  if (size.shaped) {
    block_unreached(maze, sized.ends.start.value_or(Cell{1, 1}),
                    sized.ends.target.value_or(Cell{rows, columns}));
  }
  return sized;
}
