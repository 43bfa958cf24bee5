#include "scan/picture_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "formats/maze_file.h"
#include "scan/picture_check.h"
#include "scan/picture_marks.h"
#include "scan/side_by_side.h"

namespace {

// The mean level and colour of the middle third of a block (at least a pixel each way).
struct BlockSample {
  double level;
  double rgb[3];
};

BlockSample middle_of(const RgbImage& image, const PictureTones& tones, uint32_t x0, uint32_t x1,
                      uint32_t y0, uint32_t y1) {
  const uint32_t ax = x0 + (x1 - x0) / 3, bx = std::max(ax + 1, x1 - (x1 - x0) / 3);
  const uint32_t ay = y0 + (y1 - y0) / 3, by = std::max(ay + 1, y1 - (y1 - y0) / 3);
  // Summed in whole numbers, which are exact.
  uint64_t level = 0, rgb[3] = {0, 0, 0};
  for (uint32_t y = ay; y < by; ++y) {
    const size_t first = static_cast<size_t>(y) * image.width;
    for (uint32_t x = ax; x < bx; ++x) {
      level += tones.levels()[first + x];
      if (!image.grey.empty()) {
        rgb[0] += image.grey[first + x];
        continue;
      }
      const uint8_t* pixel = &image.rgb[(first + x) * 3];
      rgb[0] += pixel[0];
      rgb[1] += pixel[1];
      rgb[2] += pixel[2];
    }
  }
  const double count = static_cast<double>(bx - ax) * (by - ay);
  if (!image.grey.empty()) rgb[1] = rgb[2] = rgb[0];
  return {static_cast<double>(level) / count,
          {static_cast<double>(rgb[0]) / count, static_cast<double>(rgb[1]) / count,
           static_cast<double>(rgb[2]) / count}};
}

// Whether the middle half of a block reads as `dark` in three quarters of its pixels or more.
bool of_one_tone(const PictureTones& tones, uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1,
                 bool dark) {
  const uint32_t ax = x0 + (x1 - x0) / 4, bx = std::max(ax + 1, x1 - (x1 - x0) / 4);
  const uint32_t ay = y0 + (y1 - y0) / 4, by = std::max(ay + 1, y1 - (y1 - y0) / 4);
  size_t agree = 0;
  // A level is below the middle where it is below the whole number the middle rounds up to.
  const int below = static_cast<int>(std::ceil(tones.middle()));
  for (uint32_t y = ay; y < by; ++y) {
    const uint8_t* line = &tones.levels()[static_cast<size_t>(y) * tones.width];
    for (uint32_t x = ax; x < bx; ++x) agree += (line[x] < below) == dark;
  }
  return agree * 4 >= static_cast<size_t>(bx - ax) * (by - ay) * 3;
}

// The pixel place of the line o + k p, within 0..size.
uint32_t line_place(const LineSet& lattice, long k, uint32_t size) {
  const double at = std::round(lattice.phase + static_cast<double>(k) * lattice.pitch);
  return static_cast<uint32_t>(std::clamp(at, 0.0, static_cast<double>(size)));
}

bool strictly_increasing(const std::vector<uint32_t>& edges) {
  for (size_t i = 1; i < edges.size(); ++i) {
    if (edges[i] <= edges[i - 1]) return false;
  }
  return edges.size() >= 2;
}

// A block's colour, as its marks are read.
CellColour colour_of(const Cell& cell, const BlockSample& sample) {
  return {cell, {sample.rgb[0], sample.rgb[1], sample.rgb[2]}};
}

// A wall picture: the lines at o + k p, `line` pixels wide, that run along the box's edges and
// every line between; each wall between two posts present where its middle half is dark.
std::optional<PictureGrid> read_walls(const RgbImage& image, bool grey, const PictureTones& tones,
                                      const ShapeBox& box, const LineSet& across,
                                      const LineSet& down) {
  PictureGrid grid;
  grid.walls = true;
  const auto lines = [&](const LineSet& lattice, uint32_t first, uint32_t last, uint32_t size,
                         std::vector<uint32_t>& edges) {
    const long k0 = std::lround((first - lattice.phase) / lattice.pitch);
    const long k1 = std::lround((last + 1 - lattice.dark - lattice.phase) / lattice.pitch);
    const double tolerance = std::max(1.5, 0.2 * lattice.pitch);
    if (k1 <= k0 || std::abs(lattice.phase + k0 * lattice.pitch - first) > tolerance ||
        std::abs(lattice.phase + k1 * lattice.pitch + lattice.dark - (last + 1)) > tolerance) {
      return false;
    }
    for (long k = k0; k <= k1; ++k) {
      const uint32_t start = line_place(lattice, k, size);
      edges.push_back(start);
      edges.push_back(
          std::max(start + 1, static_cast<uint32_t>(std::clamp(
                                  std::round(lattice.phase + k * lattice.pitch + lattice.dark), 0.0,
                                  static_cast<double>(size)))));
    }
    return strictly_increasing(edges) && edges.back() <= size;
  };
  if (!lines(across, box.left, box.right, image.width, grid.column_edges) ||
      !lines(down, box.top, box.bottom, image.height, grid.row_edges)) {
    return std::nullopt;
  }
  grid.line = static_cast<uint32_t>(std::max(1L, std::lround((across.dark + down.dark) / 2)));
  grid.corridor = static_cast<uint32_t>(
      std::max(1L, std::lround(std::min(across.pitch - across.dark, down.pitch - down.dark))));
  const int32_t rows = grid_rows(grid), columns = grid_columns(grid);
  if (rows > kMaxSide || columns > kMaxSide) return grid;
  MazeCells& maze = grid.maze;
  maze.rows = rows;
  maze.columns = columns;
  maze.cells.assign(static_cast<size_t>(rows) * columns, 1);
  const double contrast = tones.light - tones.dark;
  // Bands of the grid's rows side by side, each with its own count and colours, taken in
  // band order.
  const Bands bands = grid_bands(static_cast<size_t>(rows), static_cast<size_t>(columns));
  struct BandCells {
    std::vector<CellColour> colours;
    size_t cells = 0, light_cells = 0;
  };
  std::vector<BandCells> band_cells(bands.count);
  // How much darker than the paper each wall's darkest line of pixels is, and its darkest two
  // side by side (see below).
  std::vector<float> shades(maze.cells.size(), 0), pair_shades(maze.cells.size(), 0);
  side_by_side(bands, [&](size_t band, size_t first, size_t last) {
    std::vector<CellColour>& colours = band_cells[band].colours;
    size_t& cells = band_cells[band].cells;
    size_t& light_cells = band_cells[band].light_cells;
    for (int32_t row = static_cast<int32_t>(first); row < static_cast<int32_t>(last); ++row) {
      const uint32_t y0 = grid.row_edges[row], y1 = grid.row_edges[row + 1];
      for (int32_t column = 0; column < columns; ++column) {
        const uint32_t x0 = grid.column_edges[column], x1 = grid.column_edges[column + 1];
        uint8_t& cell = maze.cells[static_cast<size_t>(row) * columns + column];
        const bool line_row = row % 2 == 0, line_column = column % 2 == 0;
        if (line_row && line_column) continue;  // a post
        if (!line_row && !line_column) {
          cell = 0;
          ++cells;
          light_cells += of_one_tone(tones, x0, x1, y0, y1, false);
          // A grey picture's cells are grey: no colour marks an end there.
          if (!grey) {
            colours.push_back(
                colour_of({row + 1, column + 1}, middle_of(image, tones, x0, x1, y0, y1)));
          }
          continue;
        }
        // A wall: the darkest line of pixels across the middle half of its length, the line
        // widened by a pixel each side, where smoothing may have moved it.
        const bool vertical = line_column;
        const uint32_t from = vertical ? y0 : x0, to = vertical ? y1 : x1;
        const uint32_t a = from + (to - from) / 4, b = std::max(a + 1, to - (to - from) / 4);
        const uint32_t size = vertical ? image.width : image.height;
        const uint32_t c0 = (vertical ? x0 : y0) > 0 ? (vertical ? x0 : y0) - 1 : 0;
        const uint32_t c1 = std::min(size, (vertical ? x1 : y1) + 1);
        // Summed a row of pixels at a time, as they lie in memory.
        uint32_t sums[kMaxLineSpan];
        const uint32_t span = std::min(c1 - c0, kMaxLineSpan);
        std::fill(sums, sums + span, 0);
        if (vertical) {
          for (uint32_t t = a; t < b; ++t) {
            const uint8_t* row = &tones.levels()[static_cast<size_t>(t) * image.width + c0];
            for (uint32_t c = 0; c < span; ++c) sums[c] += row[c];
          }
        } else {
          for (uint32_t c = 0; c < span; ++c) {
            const uint8_t* row = &tones.levels()[static_cast<size_t>(c0 + c) * image.width + a];
            for (uint32_t t = 0; t < b - a; ++t) sums[c] += row[t];
          }
        }
        const uint32_t darkest = *std::min_element(sums, sums + span);
        uint32_t darkest_pair = UINT32_MAX;
        for (uint32_t c = 0; c + 1 < span; ++c) {
          darkest_pair = std::min(darkest_pair, sums[c] + sums[c + 1]);
        }
        const size_t at = static_cast<size_t>(row) * columns + column;
        shades[at] = static_cast<float>(tones.light - static_cast<double>(darkest) / (b - a));
        if (darkest_pair != UINT32_MAX) {
          pair_shades[at] =
              static_cast<float>(2 * tones.light - static_cast<double>(darkest_pair) / (b - a));
        }
      }
    }
  });
  // A wall is present where its darkest line of pixels is two fifths of the contrast darker
  // than the paper; or where its darkest two lines side by side are, together, half as dark as
  // those of the outer wall are (the middle of their darkness, doors and all), and no less
  // than two fifths: a line thinner than a pixel and smoothed never shows the ink's own
  // level, and where it lies across two pixels each is half as dark as where it lies on one
  // (drawn 0.7 pixels wide, a fifth of the contrast), so its walls had been read as gaps.
  std::vector<float> outer;
  for (int32_t column = 1; column < columns; column += 2) {
    outer.push_back(pair_shades[static_cast<size_t>(column)]);
    outer.push_back(pair_shades[static_cast<size_t>(rows - 1) * columns + column]);
  }
  for (int32_t row = 1; row < rows; row += 2) {
    outer.push_back(pair_shades[static_cast<size_t>(row) * columns]);
    outer.push_back(pair_shades[static_cast<size_t>(row) * columns + columns - 1]);
  }
  grid.wall_shade = 0.4 * contrast;
  grid.wall_pair_shade = 0.4 * contrast;
  if (!outer.empty()) {
    std::nth_element(outer.begin(), outer.begin() + static_cast<long>(outer.size() / 2),
                     outer.end());
    grid.wall_pair_shade = std::max(grid.wall_pair_shade, 0.5 * outer[outer.size() / 2]);
  }
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = (row + 1) % 2; column < columns; column += 2) {
      const size_t at = static_cast<size_t>(row) * columns + column;
      maze.cells[at] = shades[at] > grid.wall_shade || pair_shades[at] > grid.wall_pair_shade;
    }
  }
  std::vector<CellColour> colours;
  size_t cells = 0, light_cells = 0;
  for (BandCells& part : band_cells) {
    colours.insert(colours.end(), part.colours.begin(), part.colours.end());
    cells += part.cells;
    light_cells += part.light_cells;
  }
  if (light_cells * 10 < cells * 9) return std::nullopt;  // noise, not cells
  grid.ends = ends_of_marks(colours, 2);  // a cell's neighbours two blocks away
  return grid;
}

// One direction of a block picture's grid: the blocks k0..k1 of the lattice that lie in the
// picture (within a third of a block of its edges).
struct BlockSpan {
  long first, last;
};
BlockSpan blocks_in(const LineSet& lattice, uint32_t size) {
  const double p = lattice.pitch, o = lattice.phase;
  return {static_cast<long>(std::ceil((-0.3 * p - o) / p)),
          static_cast<long>(std::floor((size + 0.3 * p - o) / p)) - 1};
}

// A block picture: every block of the lattice read at its middle; the maze the rows and the
// columns with dark blocks that lie together (a light row or column of blocks parts a title
// or a caption from it), less the rows and columns at its edges that read as no blocks (a
// frame thinner than a block, the edge of a scan) and a dark frame round its outer wall; and
// within a block of the box of the large dark shapes, which a title's letters are not.
std::optional<PictureGrid> read_blocks(const RgbImage& image, const PictureTones& tones,
                                       const ShapeBox& box, const LineSet& across,
                                       const LineSet& down) {
  const BlockSpan columns_span = blocks_in(across, image.width),
                  rows_span = blocks_in(down, image.height);
  const long all_columns = columns_span.last - columns_span.first + 1;
  const long all_rows = rows_span.last - rows_span.first + 1;
  if (all_columns < 1 || all_rows < 1) return std::nullopt;
  std::vector<uint32_t> xs, ys;
  for (long k = columns_span.first; k <= columns_span.last + 1; ++k)
    xs.push_back(line_place(across, k, image.width));
  for (long k = rows_span.first; k <= rows_span.last + 1; ++k)
    ys.push_back(line_place(down, k, image.height));
  if (!strictly_increasing(xs) || !strictly_increasing(ys)) return std::nullopt;
  // Each block: 0 light, 1 dark, and 2 added where its middle half is not of one tone.
  std::vector<uint8_t> blocks(static_cast<size_t>(all_rows) * all_columns);
  std::vector<BlockSample> samples(blocks.size());
  for (long row = 0; row < all_rows; ++row) {
    for (long column = 0; column < all_columns; ++column) {
      const size_t at = static_cast<size_t>(row * all_columns + column);
      samples[at] = middle_of(image, tones, xs[column], xs[column + 1], ys[row], ys[row + 1]);
      const bool dark = samples[at].level < tones.middle();
      blocks[at] = static_cast<uint8_t>(
          dark +
          (of_one_tone(tones, xs[column], xs[column + 1], ys[row], ys[row + 1], dark) ? 0 : 2));
    }
  }
  long r0 = 0, r1 = all_rows - 1, c0 = 0, c1 = all_columns - 1;
  // Whether the block i of those at `edges` lies within a block of the shapes' box from `first`
  // to `last`.
  const auto near_shapes = [&](const std::vector<uint32_t>& edges, long i, uint32_t first,
                               uint32_t last, double pitch) {
    return edges[static_cast<size_t>(i) + 1] + pitch > first &&
           edges[static_cast<size_t>(i)] < last + 1 + pitch;
  };
  // Chooses the rows (or the columns, with `columns`) within the other direction's choice.
  const auto choose = [&](bool columns) {
    const long count = columns ? all_columns : all_rows;
    std::vector<long> dark(count), mixed(count);
    const long across_from = columns ? r0 : c0, across_to = columns ? r1 : c1;
    for (long i = 0; i < count; ++i) {
      if (columns ? !near_shapes(xs, i, box.left, box.right, across.pitch)
                  : !near_shapes(ys, i, box.top, box.bottom, down.pitch)) {
        continue;  // as if light
      }
      for (long j = across_from; j <= across_to; ++j) {
        const uint8_t block = columns ? blocks[static_cast<size_t>(j * all_columns + i)]
                                      : blocks[static_cast<size_t>(i * all_columns + j)];
        dark[i] += block == 1;
        mixed[i] += block >= 2;
      }
    }
    long best_from = -1, best_to = -1, best_dark = 0;
    // A light row parts what lies beside it, but for one within the large shapes' box (a
    // corridor from door to door).
    const auto content = [&](long i) {
      const std::vector<uint32_t>& edges = columns ? xs : ys;
      const uint32_t first = columns ? box.left : box.top, last = columns ? box.right : box.bottom;
      return dark[i] > 0 || mixed[i] > 0 ||
             (edges[static_cast<size_t>(i)] > first && edges[static_cast<size_t>(i) + 1] <= last);
    };
    for (long i = 0; i < count;) {
      if (!content(i)) {
        ++i;
        continue;
      }
      long j = i, sum = 0;
      for (; j < count && content(j); ++j) sum += dark[j];
      if (sum > best_dark) {
        best_dark = sum;
        best_from = i;
        best_to = j - 1;
      }
      i = j;
    }
    if (best_from < 0) return false;
    const long width = across_to - across_from + 1;
    const auto junk = [&](long i) { return dark[i] == 0 || mixed[i] * 5 > width; };
    while (best_from < best_to && junk(best_from)) ++best_from;
    while (best_to > best_from && junk(best_to)) --best_to;
    // A frame: a row dark (or of mixed blocks, at its edge) but for at most two doors, each
    // with an open block inwards. Of the frame's rows and the maze's own outer wall, the
    // innermost stays.
    const auto block = [&](long i, long j) {
      return columns ? blocks[static_cast<size_t>(j * all_columns + i)]
                     : blocks[static_cast<size_t>(i * all_columns + j)];
    };
    const auto frame = [&](long i, long inwards) {
      long doors = 0;
      for (long j = across_from; j <= across_to; ++j) {
        // Dark, or mixed (a frame's edge): no door.
        if (block(i, j) != 0) continue;
        if (++doors > 2 || block(inwards, j) != 0) return false;
      }
      return true;
    };
    while (best_from + 2 <= best_to && frame(best_from, best_from + 1) &&
           frame(best_from + 1, best_from + 2)) {
      ++best_from;
    }
    while (best_to - 2 >= best_from && frame(best_to, best_to - 1) &&
           frame(best_to - 1, best_to - 2)) {
      --best_to;
    }
    (columns ? c0 : r0) = best_from;
    (columns ? c1 : r1) = best_to;
    return true;
  };
  for (int pass = 0; pass < 2; ++pass) {
    if (!choose(false) || !choose(true)) return std::nullopt;
  }
  PictureGrid grid;
  grid.column_edges.assign(xs.begin() + c0, xs.begin() + c1 + 2);
  grid.row_edges.assign(ys.begin() + r0, ys.begin() + r1 + 2);
  grid.corridor =
      static_cast<uint32_t>(std::max(1L, std::lround(std::min(across.pitch, down.pitch))));
  const int32_t rows = grid_rows(grid), columns = grid_columns(grid);
  if (rows > kMaxSide || columns > kMaxSide) return grid;
  grid.maze.rows = rows;
  grid.maze.columns = columns;
  grid.maze.cells.resize(static_cast<size_t>(rows) * columns);
  size_t mixed = 0;
  std::vector<CellColour> colours;
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      const size_t at = static_cast<size_t>((r0 + row) * all_columns + c0 + column);
      grid.maze.cells[static_cast<size_t>(row) * columns + column] = blocks[at] & 1;
      mixed += blocks[at] >= 2;
      colours.push_back(colour_of({row + 1, column + 1}, samples[at]));
    }
  }
  if (mixed * 10 > grid.maze.cells.size()) return std::nullopt;  // noise, not blocks
  grid.ends = ends_of_marks(colours, 1);
  return grid;
}

}  // namespace

PictureGridFinder::PictureGridFinder(const RgbImage& image, bool grey)
    : image_(image), grey_(grey), lines_(find_picture_lines(image, grey)) {}

bool PictureGridFinder::walls() const { return lines_.found && lines_.walls; }

std::optional<PictureGrid> PictureGridFinder::grid() const {
  if (!lines_.found) return std::nullopt;
  std::optional<PictureGrid> grid =
      lines_.walls
          ? read_walls(image_, grey_, lines_.tones, lines_.box, lines_.columns, lines_.rows)
          : read_blocks(image_, lines_.tones, lines_.box, lines_.columns, lines_.rows);
  // A reading the picture's ink does not bear out, block for block, is no reading of it.
  if (grid && blocks_against_ink(lines_.tones, *grid) > 0) return std::nullopt;
  return grid;
}
