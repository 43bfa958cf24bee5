#include "scan/maze_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "formats/decoder_reason.h"
#include "formats/gif_file.h"
#include "formats/jpeg_file.h"
#include "formats/maze_size_tag.h"
#include "formats/png_file.h"
#include "formats/svg_file.h"
#include "scan/picture_grid.h"
#include "scan/picture_marks.h"
#include "scan/picture_squares.h"
#include "scan/picture_tilt.h"
#include "scan/picture_tones.h"
#include "scan/side_by_side.h"
#include "scan/sized_picture.h"

namespace {

// Whether `rgb` is `colour`, give or take what a lossy encoder or a resampling does.
bool near(const uint8_t* rgb, const Rgb& colour) {
  const auto close = [](uint8_t a, uint8_t b) { return (a > b ? a - b : b - a) <= 24; };
  return close(rgb[0], colour.red) && close(rgb[1], colour.green) && close(rgb[2], colour.blue);
}

// The ends that the cells' colours at their middles mark (see ends_of_marks).
MarkedEnds marks_of(const RgbImage& image, uint32_t side, const Region& region,
                    const MazeCells& maze) {
  std::vector<CellColour> colours;
  for (int32_t row = 1; row <= maze.rows; ++row) {
    for (int32_t column = 1; column <= maze.columns; ++column) {
      const size_t x = region.left + static_cast<size_t>(column - 1) * side + side / 2;
      const size_t y = region.top + static_cast<size_t>(row - 1) * side + side / 2;
      const uint8_t* rgb = &image.rgb[(y * image.width + x) * 3];
      CellColour colour = {{row, column}, {}};
      std::copy(rgb, rgb + 3, colour.rgb.begin());
      colours.push_back(colour);
    }
  }
  return ends_of_marks(colours, 1);
}

// Takes `ends` into `file`: its marks; then doors for the ends they leave; then, where neither
// end is marked or a door, a drawn solution's tips.
void take_ends(const MarkedEnds& ends, MazeFile& file) {
  file.start = ends.start;
  file.target = ends.target;
  if (!file.start || !file.target) find_doors(file);
  if (!file.start && !file.target) {
    file.start = ends.tip_start;
    file.target = ends.tip_target;
  }
}

// Rows and columns of open cells at the maze's edges look like the margin round it: where the
// start's or the target's colour lies beyond `region` (found within the dark pixels), the
// region is taken out by whole cells of `side` until it holds them.
void extend_to_marks(const RgbImage& image, uint32_t side, Region& region) {
  uint32_t left = region.left, top = region.top;
  uint32_t right = region.left + region.width, bottom = region.top + region.height;
  for (uint32_t y = 0; y < image.height; ++y) {
    for (uint32_t x = 0; x < image.width; ++x) {
      const uint8_t* rgb = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
      if (!near(rgb, kStartMarkColour) && !near(rgb, kTargetMarkColour)) continue;
      while (x < left && left >= side) left -= side;
      while (y < top && top >= side) top -= side;
      while (x >= right && right + side <= image.width) right += side;
      while (y >= bottom && bottom + side <= image.height) bottom += side;
    }
  }
  region = {left, top, right - left, bottom - top};
}

// Why a picture could not be decoded, in the program's words, the decoder's after them.
MazeFileError decoder_failure(const std::string& failure, const RgbImage& image,
                              const std::string& name) {
  if (failure == kTooManyPixels) {
    return MazeFileError{Text::kTooManyPixels,
                         {name, std::to_string(image.width), std::to_string(image.height)},
                         ""};
  }
  const DecoderReason reason = decoder_reason(failure);
  return MazeFileError{reason.text, {name, reason.code}, ""};
}

// The share of a wall picture's posts inside the maze (the blocks where its lines cross) that
// the picture leaves as paper, in the grid found: each post's darkest pixel held against the
// paper (the cells' middles' median level) and the ink (the walls' that the reading names). A
// maze of lines has ink where its lines cross but where no wall meets (a few in a hundred); a
// grid read through the paper between pairs of lines (a weave maze, cells drawn inset), whose
// extra lines run through the corridors, leaves a third of them or more paper.
double paper_posts(const RgbImage& image, const PictureGrid& grid) {
  const auto level_at = [&](size_t row, size_t column) {
    const uint32_t x = (grid.column_edges[column] + grid.column_edges[column + 1]) / 2;
    const uint32_t y = (grid.row_edges[row] + grid.row_edges[row + 1]) / 2;
    return static_cast<int>(luminance_of(image, static_cast<size_t>(y) * image.width + x));
  };
  // A line's block: its pixel farthest from the paper, the block taken a pixel wider each way
  // (a line a pixel wide, smoothed, has no pixel of full ink).
  const auto line_at = [&](size_t row, size_t column, int paper) {
    const uint32_t x0 = grid.column_edges[column] > 0 ? grid.column_edges[column] - 1 : 0;
    const uint32_t y0 = grid.row_edges[row] > 0 ? grid.row_edges[row] - 1 : 0;
    const uint32_t x1 = std::min(image.width, grid.column_edges[column + 1] + 1);
    const uint32_t y1 = std::min(image.height, grid.row_edges[row + 1] + 1);
    int farthest = paper;
    for (uint32_t y = y0; y < y1; ++y) {
      for (uint32_t x = x0; x < x1; ++x) {
        const int level =
            static_cast<int>(luminance_of(image, static_cast<size_t>(y) * image.width + x));
        if (std::abs(level - paper) > std::abs(farthest - paper)) farthest = level;
      }
    }
    return farthest;
  };
  const size_t rows = grid.row_edges.size() - 1, columns = grid.column_edges.size() - 1;
  // The levels counted by their histogram, whose median is the level the middle one of them
  // sorted would be.
  using Histogram = std::array<size_t, 256>;
  const auto median = [](const Histogram& counts) {
    size_t total = 0;
    for (const size_t count : counts) total += count;
    int level = 0;
    for (size_t seen = counts[0]; seen <= total / 2;) seen += counts[++level];
    return level;
  };
  // The cells' middles, in bands of the grid's rows side by side.
  const Bands bands = grid_bands(rows / 2, columns);
  std::vector<Histogram> band_paper(bands.count);
  side_by_side(bands, [&](size_t band, size_t first, size_t last) {
    Histogram& counts = band_paper[band];
    counts.fill(0);
    for (size_t row = 2 * first + 1; row < 2 * last + 1 && row < rows; row += 2) {
      for (size_t column = 1; column < columns; column += 2) ++counts[level_at(row, column)];
    }
  });
  Histogram paper = {};
  for (const Histogram& counts : band_paper) {
    for (size_t level = 0; level < 256; ++level) paper[level] += counts[level];
  }
  if (rows < 2 || columns < 2) return 0;
  const int paper_level = median(paper);
  // A few thousand walls and posts tell the shares as well as all of a large maze's: every
  // `stride`-th row and column of them.
  const size_t stride = 1 + rows * columns / 4 / 40000;
  Histogram ink = {};
  bool inked = false;
  for (size_t row = 0; row < rows; row += stride) {
    for (size_t column = (row + 1) % 2; column < columns; column += 2 * stride) {
      if (!grid.maze.cells[row * columns + column]) continue;
      ++ink[static_cast<size_t>(line_at(row, column, paper_level))];
      inked = true;
    }
  }
  if (!inked) return 0;
  const int ink_level = median(ink);
  size_t posts = 0, light = 0;
  for (size_t row = 2; row + 2 < rows; row += 2 * stride) {
    for (size_t column = 2; column + 2 < columns; column += 2 * stride) {
      ++posts;
      light += 2 * std::abs(line_at(row, column, paper_level) - paper_level) <
               std::abs(ink_level - paper_level);
    }
  }
  return posts == 0 ? 0 : static_cast<double>(light) / static_cast<double>(posts);
}

// Takes the maze the grid finder found in a picture into `file`: a wall picture's ends as
// wall text's are (marks, doors, else the top-left and the bottom-right cells). `image` is
// moved into `file` with `keep_pixels` when it is read, and left as it was when it is not.
std::optional<MazeFileError> read_grid(PictureGrid grid, RgbImage& image, const std::string& name,
                                       MazeFile& file, bool keep_pixels) {
  const int32_t rows = grid_rows(grid), columns = grid_columns(grid);
  if (grid.walls && (rows > kMaxSide || columns > kMaxSide)) {
    return MazeFileError{Text::kWallTooLarge,
                         {name, std::to_string((rows - 1) / 2), std::to_string((columns - 1) / 2)},
                         ""};
  }
  if (rows > kMaxSide || columns > kMaxSide) {
    return MazeFileError{
        Text::kPictureTooLarge, {name, std::to_string(rows), std::to_string(columns)}, ""};
  }
  if (grid.walls && paper_posts(image, grid) > 0.25) {
    return MazeFileError{Text::kPairedWalls, {name}, ""};
  }
  file.maze = std::move(grid.maze);
  file.column_edges = std::move(grid.column_edges);
  file.row_edges = std::move(grid.row_edges);
  file.corridor = grid.corridor;
  file.line = grid.line;
  take_ends(grid.ends, file);
  if (grid.walls) {
    if (!file.start) file.start = Cell{2, 2};
    if (!file.target) file.target = Cell{file.maze.rows - 1, file.maze.columns - 1};
  }
  if (keep_pixels) {
    expand_grey(image);
    file.pixels = std::move(image);
  }
  return std::nullopt;
}

// Reads the cells of a picture that carries its size, `size`, which fits it: each at its
// middle. Drawn here from a maze whose ends are (1, 1) and the last cell, or its marks: the
// open cells on its border are no doors. `image` is moved into `file` with `keep_pixels`.
std::optional<MazeFileError> read_sized(RgbImage& image, const MazeSize& size, bool grey,
                                        const std::string& name, MazeFile& file, bool keep_pixels) {
  if (size.rows > kMaxSide || size.columns > kMaxSide) {
    return MazeFileError{Text::kPictureTooLarge,
                         {name, std::to_string(size.rows), std::to_string(size.columns)},
                         ""};
  }
  // A framed picture's ring of a cell round the maze is no cell of it.
  const int32_t ring = size.framed ? 1 : 0;
  const uint32_t side = image.width / static_cast<uint32_t>(size.columns + 2 * ring);
  SizedCells cells = sized_cells(image, grey, size);
  file.maze = std::move(cells.maze);
  file.corridor = side;
  for (int32_t column = 0; column <= size.columns; ++column) {
    file.column_edges.push_back(static_cast<uint32_t>(column + ring) * side);
  }
  for (int32_t row = 0; row <= size.rows; ++row) {
    file.row_edges.push_back(static_cast<uint32_t>(row + ring) * side);
  }
  file.start = cells.ends.start;
  file.target = cells.ends.target;
  file.own_picture = true;
  if (keep_pixels) {
    expand_grey(image);
    file.pixels = std::move(image);
  }
  return std::nullopt;
}

// Reads the cells of a decoded picture. With the size this program's pictures carry (and a
// picture that fits it), each cell is read at its middle (see read_sized). Otherwise a wall
// picture as the grid finder reads it; a picture whose every change between dark and light lies
// on the edges of squares of 3 pixels or more as those squares; else the grid the finder found;
// else, drawn in two tones, squares of a pixel or two; else no maze.
std::optional<MazeFileError> read_cells(RgbImage& image, std::optional<MazeSize> size,
                                        const std::string& name, MazeFile& file, bool keep_pixels) {
  // A frame of no pixels (a GIF may declare one) holds no cells, and no row to look along.
  if (image.width == 0 || image.height == 0) return MazeFileError{Text::kNoGrid, {name}, ""};
  // A framed picture's ring of a cell round the maze is no cell of it.
  const uint32_t ring = size && size->framed ? 2 : 0;
  if (size && (image.width % (static_cast<uint32_t>(size->columns) + ring) != 0 ||
               image.height % (static_cast<uint32_t>(size->rows) + ring) != 0 ||
               image.width / (static_cast<uint32_t>(size->columns) + ring) !=
                   image.height / (static_cast<uint32_t>(size->rows) + ring))) {
    size.reset();
  }
  bool grey = grey_picture(image);
  if (size) return read_sized(image, *size, grey, name, file, keep_pixels);
  // A maze scanned or photographed askew is turned upright first, up to 5 degrees.
  if (const std::optional<double> tilt = picture_tilt(image, grey)) {
    if (std::abs(*tilt) > 5.25) {
      return MazeFileError{
          Text::kPictureTilted, {name, std::to_string(std::lround(std::abs(*tilt)))}, ""};
    }
    expand_grey(image);
    image = turned_upright(image, *tilt);
    grey = grey_picture(image);
  }
  PictureGridFinder finder(image, grey);
  if (finder.mazes() > 1) {
    return MazeFileError{Text::kSeveralMazes, {name, std::to_string(finder.mazes())}, ""};
  }
  // Thin lines whose cells do not read as cells (the light rims of a block picture's cells)
  // leave the picture to be read as blocks.
  if (finder.walls()) {
    std::optional<PictureGrid> grid = finder.grid();
    if (grid) return read_grid(std::move(*grid), image, name, file, keep_pixels);
  }
  // In the memory of the finder's line pixels: no second picture's worth of fresh pages.
  const PixelBytes blocked = blocked_pixels(image, grey, finder.release_lines());
  Region region = {0, 0, image.width, image.height};
  uint32_t side = block_side(blocked, image.width, region);
  // A light margin round the maze (a page, a scan, a picture framed by its viewer): the
  // rows and columns at the edges without a dark pixel. Left out when the maze within it
  // reads as larger cells than the whole picture does: the margin was no multiple of a cell.
  Region inner = {image.width, image.height, 0, 0};
  for (uint32_t y = 0; y < image.height; ++y) {
    const uint8_t* line = &blocked[static_cast<size_t>(y) * image.width];
    const void* first = std::memchr(line, 1, image.width);
    if (first == nullptr) continue;
    uint32_t last = image.width - 1;
    while (line[last] == 0) --last;
    inner.left =
        std::min(inner.left, static_cast<uint32_t>(static_cast<const uint8_t*>(first) - line));
    inner.top = std::min(inner.top, y);
    inner.width = std::max(inner.width, last + 1);
    inner.height = y + 1;
  }
  if (inner.width > inner.left && inner.height > inner.top) {
    inner.width -= inner.left;  // from the right edge to a width
    inner.height -= inner.top;
    const uint32_t inner_side = block_side(blocked, image.width, inner);
    if (inner_side > side) {
      region = inner;
      side = inner_side;
      // A grey picture has no marks of colour.
      if (!grey) extend_to_marks(image, side, region);
    }
  }
  if (side < 3) {
    std::optional<PictureGrid> grid = finder.walls() ? std::nullopt : finder.grid();
    if (grid) return read_grid(std::move(*grid), image, name, file, keep_pixels);
    // A picture whose edges repeat 3 pixels apart or more (or whose lines are a wall
    // picture's) is no maze of squares of a pixel or two, however clean its tones: what the
    // finder could not read is not guessed.
    if (finder.coarse() || finder.walls() || !two_toned(image)) {
      return MazeFileError{Text::kNoGrid, {name}, ""};
    }
    // Strokes drawn round or slanted (a circular or a hexagonal maze) are no squares of a
    // pixel or two, whose walls a pixel or two thick are many of the dark runs.
    if (!square_cells(blocked, image.width, region, side)) {
      return MazeFileError{Text::kNotSquareMaze, {name}, ""};
    }
    // Nor is a picture of many colours (smoothed, scaled, photographed): no pixel of it can
    // be trusted to be a cell.
    if (!few_colours(image)) return MazeFileError{Text::kNoGrid, {name}, ""};
  }
  const uint32_t rows = region.height / side, columns = region.width / side;
  // A region narrower than its squares (a picture of a few pixels) holds no cell.
  if (rows == 0 || columns == 0) return MazeFileError{Text::kNoGrid, {name}, ""};
  if (rows > kMaxSide || columns > kMaxSide) {
    return MazeFileError{
        Text::kPictureTooLarge, {name, std::to_string(rows), std::to_string(columns)}, ""};
  }
  file.corridor = side;
  for (uint32_t column = 0; column <= columns; ++column) {
    file.column_edges.push_back(region.left + column * side);
  }
  for (uint32_t row = 0; row <= rows; ++row) file.row_edges.push_back(region.top + row * side);
  file.maze.rows = static_cast<int32_t>(rows);
  file.maze.columns = static_cast<int32_t>(columns);
  file.maze.cells.resize(static_cast<size_t>(rows) * columns);
  for (uint32_t row = 0; row < rows; ++row) {
    for (uint32_t column = 0; column < columns; ++column) {
      // Every pixel of a block reads alike.
      file.maze.cells[static_cast<size_t>(row) * columns + column] =
          blocked[(region.top + static_cast<size_t>(row) * side) * image.width + region.left +
                  column * side];
    }
  }
  // A grey picture has no marks of colour, only doors.
  take_ends(grey ? MarkedEnds{} : marks_of(image, side, region, file.maze), file);
  if (keep_pixels) {
    expand_grey(image);
    file.pixels = std::move(image);
  }
  return std::nullopt;
}

// Reads the cells of a decoded picture as read_cells does; where no grid is found there (or
// one whose posts are paper), a picture seen in slight perspective is squared up (see
// squared_up) and read again. `image` is
// left as the reading left it: turned upright when it was tilted, moved from when it was read.
std::optional<MazeFileError> read_cells_of(RgbImage image, std::optional<MazeSize> size,
                                           const std::string& name, MazeFile& file,
                                           bool keep_pixels) {
  const MazeFile before = file;
  std::optional<MazeFileError> error = read_cells(image, size, name, file, keep_pixels);
  if (!error || (error->text != Text::kNoGrid && error->text != Text::kPairedWalls) || size) {
    return error;
  }
  expand_grey(image);
  std::optional<RgbImage> squared = squared_up(image, blocked_pixels(image, grey_picture(image)));
  if (!squared) return error;
  file = before;
  // Its own reason, when the squared picture holds no maze either, would speak of a picture
  // the user never gave: the first stands.
  if (read_cells(*squared, std::nullopt, name, file, keep_pixels)) return error;
  return std::nullopt;
}

}  // namespace

namespace {

// Reads the picture `bytes` of `kind`, which `decode` decodes, and which carries `size`.
template <typename Decode>
std::optional<MazeFileError> read_decoded(const Decode& decode, std::string_view bytes,
                                          MazeFileKind kind,
                                          std::optional<MazeSize> size, const std::string& name,
                                          MazeFile& file, bool keep_pixels) {
  RgbImage image;
  const std::string failure = decode(bytes, image);
  if (!failure.empty()) return decoder_failure(failure, image, name);
  file.kind = kind;
  return read_cells_of(std::move(image), size, name, file, keep_pixels);
}

}  // namespace

std::optional<MazeFileError> decode_picture(MazeFileKind kind, std::string_view bytes,
                                            const std::string& name, RgbImage& image) {
  const std::string failure = kind == MazeFileKind::kGif    ? decode_gif(bytes, image, false)
                              : kind == MazeFileKind::kJpeg ? decode_jpeg(bytes, image)
                                                            : decode_png(bytes, image);
  if (!failure.empty()) return decoder_failure(failure, image, name);
  return std::nullopt;
}

std::optional<MazeFileError> read_picture(std::string_view png, const std::string& name,
                                          MazeFile& file, bool keep_pixels) {
  // Its greys alone where it has no colour: what reads it looks at levels.
  return read_decoded(
      [](std::string_view bytes, RgbImage& image) { return decode_png(bytes, image, true); }, png,
      MazeFileKind::kPicture, png_tag(png), name, file, keep_pixels);
}

std::optional<MazeFileError> read_gif(std::string_view gif, const std::string& name, MazeFile& file,
                                      bool keep_pixels) {
  // The making's GIF shows its maze at the end, a search's at the start.
  bool last_frame = false;
  const std::optional<MazeSize> size = gif_tag(gif, &last_frame);
  return read_decoded(
      [&](std::string_view bytes, RgbImage& image) { return decode_gif(bytes, image, last_frame); },
      gif, MazeFileKind::kGif, size, name, file, keep_pixels);
}

std::optional<MazeFileError> read_jpeg(std::string_view jpeg, const std::string& name,
                                       MazeFile& file, bool keep_pixels) {
  // Its greys alone where it has no colour, as a PNG's.
  return read_decoded(
      [](std::string_view bytes, RgbImage& image) { return decode_jpeg(bytes, image, true); },
      jpeg, MazeFileKind::kJpeg, std::nullopt, name, file, keep_pixels);
}

std::optional<MazeFileError> read_svg(std::string_view svg, const std::string& name,
                                      MazeFile& file) {
  RgbImage image;
  bool shaped = false, framed = false;
  if (!decode_svg(svg, image, &shaped, &framed)) {
    return MazeFileError{Text::kForeignFile, {name, "SVG 图片"}, ""};
  }
  file.kind = MazeFileKind::kSvg;
  const int32_t ring = framed ? 2 : 0;
  if (static_cast<int32_t>(image.height) <= ring || static_cast<int32_t>(image.width) <= ring) {
    return MazeFileError{Text::kForeignFile, {name, "SVG 图片"}, ""};
  }
  const MazeSize size = {static_cast<int32_t>(image.height) - ring,
                         static_cast<int32_t>(image.width) - ring, shaped, framed};
  return read_cells_of(std::move(image), size, name, file, false);
}

std::string picture_bytes(const MazeFile& format, const MazeCells& maze, std::string* bytes) {
  // Each block's pixels across and down: a wall picture's lines `line` wide and its cells'
  // insides `corridor`, a block picture's blocks `corridor`.
  const auto edges = [&](int32_t blocks) {
    std::vector<uint32_t> at = {0};
    for (int32_t block = 0; block < blocks; ++block) {
      const uint32_t side = format.line > 0 && block % 2 == 0 ? format.line : format.corridor;
      at.push_back(at.back() + side);
    }
    return at;
  };
  const std::vector<uint32_t> xs = edges(maze.columns), ys = edges(maze.rows);
  const uint32_t width = xs.back(), height = ys.back();
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  for (int32_t row = 0; row < maze.rows; ++row) {
    for (uint32_t y = ys[row]; y < ys[row + 1]; ++y) {
      for (int32_t column = 0; column < maze.columns; ++column) {
        const uint8_t blocked =
            maze.cells[static_cast<size_t>(row) * static_cast<size_t>(maze.columns) + column];
        std::fill(&pixels[static_cast<size_t>(y) * width + xs[column]],
                  &pixels[static_cast<size_t>(y) * width + xs[column + 1]], blocked);
      }
    }
  }
  static const Rgb kBlackAndWhite[2] = {{0xff, 0xff, 0xff}, {0x00, 0x00, 0x00}};
  return encode_png({width, height, pixels.data(), kBlackAndWhite, 2}, *bytes);
}
