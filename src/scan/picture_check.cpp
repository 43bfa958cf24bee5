#include "scan/picture_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "scan/side_by_side.h"

namespace {

// The places from `from` up to `to`, at most `most` of them spread evenly: a long wall tells
// as much from a few dozen places along it as from all.
template <typename Visit>
void spread(uint32_t from, uint32_t to, uint32_t most, const Visit& visit) {
  const uint32_t count = to - from;
  if (count <= most) {
    for (uint32_t at = from; at < to; ++at) visit(at);
    return;
  }
  for (uint32_t i = 0; i < most; ++i) {
    visit(from + static_cast<uint32_t>(static_cast<uint64_t>(i) * count / most));
  }
}

}  // namespace

size_t blocks_against_ink(const PictureTones& tones, const PictureGrid& grid) {
  const MazeCells& maze = grid.maze;
  if (maze.cells.empty()) return 0;
  const double contrast = tones.light - tones.dark;
  // Clear ink: darker than halfway; a wall's line: as dark as it is read (see wall_shade), and
  // never less than two fifths of the way.
  const int clear_below = static_cast<int>(std::ceil(tones.light - contrast / 2));
  const double floor = 0.4 * contrast;
  const int line_below =
      static_cast<int>(std::ceil(tones.light - std::max(floor, grid.wall_shade)));
  const int pair_below =
      static_cast<int>(std::ceil(2 * tones.light - std::max(floor, grid.wall_pair_shade)));
  const uint8_t* levels = tones.levels();
  const auto level = [&](uint32_t x, uint32_t y) {
    return levels[static_cast<size_t>(y) * tones.width + x];
  };
  constexpr uint32_t kMostPlaces = 64;  // along a wall
  // The inside: a pixel in from each side (a block of a pixel or two has none to spare).
  const auto inner = [](uint32_t from, uint32_t to) {
    return to - from > 2 ? std::pair{from + 1, to - 1} : std::pair{from, to};
  };
  // Bands of the grid's rows side by side, each counting its own blocks.
  const Bands bands = grid_bands(static_cast<size_t>(maze.rows), static_cast<size_t>(maze.columns));
  std::vector<size_t> band_against(bands.count, 0);
  side_by_side(bands, [&](size_t band, size_t first, size_t last) {
    std::vector<uint32_t> down;  // a block's inside: how many of each column's pixels are ink
    size_t against = 0;
    for (int32_t row = static_cast<int32_t>(first); row < static_cast<int32_t>(last); ++row) {
      const uint32_t y0 = grid.row_edges[row], y1 = grid.row_edges[row + 1];
      for (int32_t column = 0; column < maze.columns; ++column) {
        const uint32_t x0 = grid.column_edges[column], x1 = grid.column_edges[column + 1];
        const bool line_row = grid.walls && row % 2 == 0,
                   line_column = grid.walls && column % 2 == 0;
        if (line_row && line_column) continue;  // a post
        const bool inked = maze.cells[static_cast<size_t>(row) * maze.columns + column] != 0;
        const bool wall = line_row != line_column;
        // Across a wall, its line's whole width (a line of a pixel or two has no inside).
        const auto [ax, bx] = wall && line_column ? std::pair{x0, x1} : inner(x0, x1);
        const auto [ay, by] = wall && line_row ? std::pair{y0, y1} : inner(y0, y1);
        if (!wall) {
          // Every pixel of the inside, each line of it looked along, across and down: a line of
          // clear ink (three quarters of it) through a block named paper is a wall the grid
          // missed, or one it put a pixel or two off its place.
          down.assign(bx - ax, 0);
          const uint32_t looked_across = bx - ax, looked_down = by - ay;
          size_t clear = 0;
          bool line_through = false;
          for (uint32_t y = ay; y < by; ++y) {
            const uint8_t* line = &levels[static_cast<size_t>(y) * tones.width];
            uint32_t across = 0;
            for (uint32_t x = ax; x < bx; ++x) {
              const bool ink = line[x] < clear_below;
              clear += ink;
              across += ink;
              down[x - ax] += ink;
            }
            line_through = line_through || (looked_across >= 3 && across * 4 >= looked_across * 3);
          }
          for (uint32_t i = 0; i < looked_across && looked_down >= 3; ++i) {
            line_through = line_through || down[i] * 4 >= looked_down * 3;
          }
          const size_t looked = size_t{looked_across} * looked_down;
          const bool holds =
              inked ? clear * 2 >= looked : (clear * 4 < looked || clear < 2) && !line_through;
          against += !holds;
          continue;
        }
        // A wall, as it is read: dark across, a pixel either side of its line, along its length;
        // named present, dark along three quarters of it or more, named a gap, along half of it
        // or less.
        const bool vertical = line_column;
        const uint32_t across_from = vertical ? (x0 > 0 ? x0 - 1 : 0) : (y0 > 0 ? y0 - 1 : 0);
        const uint32_t across_to =
            vertical ? std::min(tones.width, x1 + 1) : std::min(tones.height, y1 + 1);
        size_t places = 0, dark = 0;
        // A gap's ends, where a smoothed or blurred post reaches into it, two pixels in.
        uint32_t from = vertical ? ay : ax, to = vertical ? by : bx;
        if (!inked && to - from > 6) ++from, --to;
        spread(from, to, kMostPlaces, [&](uint32_t along) {
          uint8_t darkest = 255;
          int darkest_pair = 2 * 255, previous = -1;
          for (uint32_t across = across_from; across < across_to; ++across) {
            const uint8_t here = vertical ? level(across, along) : level(along, across);
            darkest = std::min(darkest, here);
            if (previous >= 0) darkest_pair = std::min(darkest_pair, previous + here);
            previous = here;
          }
          ++places;
          dark += darkest < line_below || darkest_pair < pair_below;
        });
        // A short wall (a thin line's cell of 5 pixels has 3 places along it) may miss one.
        const bool borne_out = dark * 4 >= places * 3 || (places >= 3 && dark + 1 >= places);
        against += inked ? !borne_out : dark * 2 > places;
      }
    }
    band_against[band] = against;
  });
  size_t against = 0;
  for (const size_t count : band_against) against += count;
  return against;
}
