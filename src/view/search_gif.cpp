#include "view/search_gif.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "formats/gif_file.h"
#include "formats/maze_size_tag.h"
#include "view/picture.h"
#include "view/playback.h"

const Rgb kGifColours[8] = {
    kClassColours[0], kClassColours[1], kClassColours[2], kClassColours[3],
    kStartColour,     kTargetColour,
    {0xcc, 0x79, 0xa7},  // the current cell: reddish purple
    {0xe6, 0x9f, 0x00},  // waiting in a queue or the open list: orange
};

namespace {

// The palette's index for a symbol of the animation or the drawing.
uint8_t colour_of(char symbol) {
  switch (symbol) {
    case 'o':
      return 1;
    case '#':
      return 2;
    case '*':
      return 3;
    case 'S':
      return 4;
    case 'T':
      return 5;
    case '@':
    case '>':  // a walker, facing its way
    case '<':
    case '^':
    case 'v':
      return 6;
    case '+':
      return 7;
    default:
      return 0;
  }
}

// The frames as the cells' colours, with the GIF written a changed rectangle at a time.
class Frames {
 public:
  Frames(int32_t rows, int32_t columns, GifWriter& writer)
      : columns_(columns),
        writer_(writer),
        scale_(picture_scale(rows, columns)),
        shown_(static_cast<size_t>(rows) * static_cast<size_t>(columns), kNone) {}

  // Gives the cell (row, column) the colour `colour` in the frame being made.
  void Set(int32_t row, int32_t column, uint8_t colour) {
    const size_t index = static_cast<size_t>(row - 1) * static_cast<size_t>(columns_) +
                         static_cast<size_t>(column - 1);
    if (shown_[index] == colour) return;
    shown_[index] = colour;
    changed_.push_back(index);
    top_ = std::min(top_, row);
    bottom_ = std::max(bottom_, row);
    left_ = std::min(left_, column);
    right_ = std::max(right_, column);
  }

  // Adds the frame: the rectangle of the cells that changed, those inside it that did not
  // see-through (the first frame has none); a pixel that shows nothing when nothing changed.
  void Add(uint16_t delay) {
    const bool first = first_;
    first_ = false;
    if (changed_.empty()) {
      const uint8_t nothing = writer_.transparent();
      writer_.Add({0, 0, 1, 1, &nothing, delay, true});
      return;
    }
    const uint32_t scale = static_cast<uint32_t>(scale_);
    const uint32_t width = static_cast<uint32_t>(right_ - left_ + 1) * scale;
    const uint32_t height = static_cast<uint32_t>(bottom_ - top_ + 1) * scale;
    pixels_.assign(static_cast<size_t>(width) * height, writer_.transparent());
    for (const size_t index : changed_) {
      const int32_t row = static_cast<int32_t>(index / static_cast<size_t>(columns_)) + 1;
      const int32_t column = static_cast<int32_t>(index % static_cast<size_t>(columns_)) + 1;
      const uint32_t x = static_cast<uint32_t>(column - left_) * scale;
      const uint32_t y = static_cast<uint32_t>(row - top_) * scale;
      for (uint32_t line = 0; line < scale; ++line) {
        std::fill_n(&pixels_[static_cast<size_t>(y + line) * width + x], scale, shown_[index]);
      }
    }
    writer_.Add({static_cast<uint32_t>(left_ - 1) * scale, static_cast<uint32_t>(top_ - 1) * scale,
                 width, height, pixels_.data(), delay, !first});
    changed_.clear();
    top_ = left_ = INT32_MAX;
    bottom_ = right_ = 0;
  }

 private:
  static constexpr uint8_t kNone = 0xff;  // no frame has shown the cell yet
  int32_t columns_;
  GifWriter& writer_;
  int32_t scale_;
  std::vector<uint8_t> shown_;  // each cell's colour in the frames so far
  std::vector<size_t> changed_;
  int32_t top_ = INT32_MAX, bottom_ = 0, left_ = INT32_MAX, right_ = 0;
  std::vector<uint8_t> pixels_;
  bool first_ = true;
};

}  // namespace

FileWrite write_search_gif(const MoveLog& moves, const CellGrid& final_cells,
                           const GifSettings& settings, const std::string& path) {
  Playback playback(moves, final_cells, settings.search);
  return write_replay_gif(playback, final_cells, settings, path, false);
}

FileWrite write_replay_gif(Replay& playback, const CellGrid& maze, const GifSettings& settings,
                           const std::string& path, bool maze_at_end) {
  const int32_t rows = playback.rows(), columns = playback.columns();
  // A shape that meets the grid's edge has its outline in a ring round the grid, in every
  // frame as in the picture: the cells played lie one cell further in.
  const CellGrid ringed = framed_grid(maze);
  const int32_t ring = ringed.rows != maze.rows ? 1 : 0;
  const int32_t scale = picture_scale(rows + 2 * ring, columns + 2 * ring);
  GifWriter writer(static_cast<uint32_t>((columns + 2 * ring) * scale),
                   static_cast<uint32_t>((rows + 2 * ring) * scale), kGifColours, 8);
  Frames frames(rows + 2 * ring, columns + 2 * ring, writer);
  const auto set_cell = [&](const Cell& cell) {
    frames.Set(cell.row + ring, cell.column + ring,
               colour_of(playback.Symbol(cell.row, cell.column)));
  };
  const auto set_all = [&] {
    for (int32_t row = 1; row <= ringed.rows; ++row) {
      for (int32_t column = 1; column <= ringed.columns; ++column) {
        const bool in_ring =
            ring && (row == 1 || column == 1 || row == ringed.rows || column == ringed.columns);
        if (!in_ring) {
          set_cell({row - ring, column - ring});
        } else {
          frames.Set(row, column, ringed.at(row, column) == CellClass::kBlocked ? 2 : 0);
        }
      }
    }
  };
  playback.Seek(0);
  const uint64_t total = playback.total();
  const uint64_t count = std::min<uint64_t>(total, static_cast<uint64_t>(settings.frames));
  const uint16_t delay = static_cast<uint16_t>(settings.delay);
  set_all();
  frames.Add(delay);
  for (uint64_t frame = 1; frame <= count; ++frame) {
    const size_t from = playback.done();
    const size_t to = static_cast<size_t>(frame * total / count);
    const Cell was_current = playback.current();
    playback.Seek(to);
    if (playback.ended()) {
      // The final frame of the animation is the drawing: every cell may change.
      set_all();
    } else {
      // Only the cells of the moves between, and the current cell before and after, change.
      playback.ForEachChanged(from, to, set_cell);
      set_cell(was_current);
      set_cell(playback.current());
    }
    frames.Add(delay);
  }
  // The final picture, whatever the moves showed: what --picture writes.
  set_all();
  bool shaped = maze.in_shape;  // paper round the maze, which lies in a shape
  for (int32_t row = 1; row <= rows && !shaped; ++row) {
    for (int32_t column = 1; column <= columns && !shaped; ++column) {
      shaped = playback.Symbol(row, column) == ' ';
    }
  }
  frames.Add(kFinalDelay);
  std::string bytes;
  const std::string failure = writer.Finish(&bytes);
  if (!failure.empty()) return {false, failure};
  // Its size, so that the frame that shows the maze reads back as these cells whatever they
  // show, and which frame that is.
  bytes = tag_gif(std::move(bytes), {rows, columns, shaped, ring != 0}, maze_at_end);
  return write_output_file(path, bytes);
}
