#include "view/picture.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "formats/maze_file.h"
#include "formats/maze_size_tag.h"
#include "formats/png_file.h"
#include "formats/svg_file.h"
#include "text/texts.h"

const Rgb kClassColours[4] = {
    {0xff, 0xff, 0xff},  // open: white
    kEnteredColour,      // entered: sky blue
    {0x00, 0x00, 0x00},  // blocked: black
    kPathMarkColour,     // path: vermillion
};

const Rgb kStartColour = kStartMarkColour;
const Rgb kTargetColour = kTargetMarkColour;

FileWrite write_overlay(const RgbImage& picture, const PictureBlocks& blocks,
                        const std::vector<Cell>& cells, const Cell& start, const Cell& target,
                        const std::string& path) {
  RgbImage drawn = picture;
  // The line through the middles of the blocks, a third of a cell's inside wide (at least a
  // pixel), and each end's square, two thirds of it (at least the line).
  const int32_t line = std::max(1, blocks.corridor / 3);
  const int32_t mark = std::max(line, blocks.corridor * 2 / 3);
  // Paints `width` x `height` pixels from the corner (x, y), those within the picture.
  const auto paint = [&](int64_t x, int64_t y, int64_t width, int64_t height, const Rgb& colour) {
    for (int64_t row = std::max<int64_t>(0, y); row < std::min<int64_t>(y + height, drawn.height);
         ++row) {
      for (int64_t column = std::max<int64_t>(0, x);
           column < std::min<int64_t>(x + width, drawn.width); ++column) {
        uint8_t* rgb = &drawn.rgb[(static_cast<size_t>(row) * drawn.width + column) * 3];
        rgb[0] = colour.red;
        rgb[1] = colour.green;
        rgb[2] = colour.blue;
      }
    }
  };
  // The corner of a square `side` pixels wide in the middle of the cell's block.
  const auto corner = [&](const Cell& cell, int32_t side) {
    const auto from = [&](const std::vector<uint32_t>& edges, int32_t at) {
      const int64_t size = static_cast<int64_t>(edges[at]) - edges[at - 1];
      return static_cast<int64_t>(edges[at - 1]) + (size - side) / 2;
    };
    return std::pair<int64_t, int64_t>{from(blocks.column_edges, cell.column),
                                       from(blocks.row_edges, cell.row)};
  };
  const Rgb& colour = kClassColours[static_cast<int>(CellClass::kPath)];
  for (size_t i = 0; i < cells.size(); ++i) {
    const auto [x, y] = corner(cells[i], line);
    paint(x, y, line, line, colour);
    if (i == 0) continue;
    // On to the previous cell's middle: the rectangle that holds both middles.
    const auto [px, py] = corner(cells[i - 1], line);
    paint(std::min(x, px), std::min(y, py), std::abs(x - px) + line, std::abs(y - py) + line,
          colour);
  }
  for (const auto& [cell, end_colour] :
       {std::pair{start, kStartColour}, std::pair{target, kTargetColour}}) {
    const auto [x, y] = corner(cell, mark);
    paint(x, y, mark, mark, end_colour);
  }
  std::string bytes;
  const std::string failure = encode_png(drawn, bytes);
  if (!failure.empty()) return {false, failure};
  return write_output_file(path, bytes);
}

int32_t picture_scale(int32_t rows, int32_t columns) {
  return std::max<int32_t>(1, std::min<int32_t>(32, 1024 / std::max(rows, columns)));
}

namespace {

// The palette's index for a cell: its class's, or the start's or the target's where marked.
int colour_index(const CellGrid& grid, int32_t row, int32_t column) {
  if (grid.marked) {
    if (same_cell(grid.start, {row, column})) return 4;
    if (same_cell(grid.target, {row, column})) return 5;
  }
  // Outside the maze: the paper, as an open cell is.
  const CellClass cell = grid.at(row, column);
  return cell == CellClass::kOutside ? 0 : static_cast<int>(cell);
}

// Whether the maze lies in a shape, with paper round it.
bool shaped(const CellGrid& grid) {
  return grid.in_shape ||
         std::find(grid.cells.begin(), grid.cells.end(), CellClass::kOutside) != grid.cells.end();
}

// The SVG's title: the maze's size and what made it, in UTF-8.
std::string svg_title(const CellGrid& grid, const std::string& made_by) {
  return format_text(Text::kSvgTitle, Charset::kUtf8,
                     {std::to_string(grid.rows), std::to_string(grid.columns), made_by});
}

}  // namespace

Text search_title(SearchKind search) {
  constexpr Text kNames[] = {Text::kSearchNameDepthFirst, Text::kSearchNameBreadthFirst,
                             Text::kSearchNameAStar,      Text::kSearchNameGreedy,
                             Text::kSearchNameLeftHand,   Text::kSearchNameRightHand,
                             Text::kSearchNameTremaux,    Text::kSearchNameDeadEndFilling};
  static_assert(std::size(kNames) == std::size(kSearchKinds));
  return kNames[static_cast<int>(search)];
}

FileWrite write_picture(const CellGrid& grid, SearchKind search, const std::string& path) {
  return write_picture(grid, std::string(text_bytes(search_title(search), Charset::kUtf8)), path);
}

FileWrite write_picture(const CellGrid& maze, const std::string& made_by, const std::string& path) {
  // A shape that meets the grid's edge has its outline in a ring round the grid.
  const CellGrid grid = framed_grid(maze);
  const bool framed = grid.rows != maze.rows;
  const int32_t scale = picture_scale(grid.rows, grid.columns);
  const Rgb palette[6] = {kClassColours[0], kClassColours[1], kClassColours[2],
                          kClassColours[3], kStartColour,     kTargetColour};
  // Encoded whole before FILE is touched, so that a failure of the encoder changes nothing and
  // a device or a FIFO gets a complete picture or none.
  std::string bytes;
  if (is_svg_name(path)) {
    SvgPicture svg = {grid.rows, grid.columns, scale, svg_title(maze, made_by), palette, {},
                      shaped(maze)};
    svg.framed = framed;
    for (int32_t row = 1; row <= grid.rows; ++row) {
      for (int32_t column = 1; column <= grid.columns;) {
        const int colour = colour_index(grid, row, column);
        int32_t end = column + 1;
        while (end <= grid.columns && colour_index(grid, row, end) == colour) ++end;
        svg.runs.push_back({row - 1, column - 1, end - column, static_cast<uint8_t>(colour)});
        column = end;
      }
    }
    bytes = encode_svg(svg);
  } else {
    const uint32_t width = static_cast<uint32_t>(grid.columns * scale);
    const uint32_t height = static_cast<uint32_t>(grid.rows * scale);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
    uint8_t* out = pixels.data();
    for (int32_t row = 1; row <= grid.rows; ++row) {
      uint8_t* const first_line = out;
      for (int32_t column = 1; column <= grid.columns; ++column) {
        std::memset(out, colour_index(grid, row, column), static_cast<size_t>(scale));
        out += scale;
      }
      // The other lines of a row of cells are the same as its first.
      for (int32_t line = 1; line < scale; ++line, out += width)
        std::memcpy(out, first_line, width);
    }
    // Without marks the four colours alone, so that such a picture is what it always was.
    const std::string failure =
        encode_png({width, height, pixels.data(), palette, grid.marked ? 6 : 4}, bytes);
    if (!failure.empty()) return {false, failure};
    // Its size, so that it reads back as these cells whatever they show.
    bytes = tag_png(std::move(bytes), {maze.rows, maze.columns, shaped(maze), framed});
  }
  return write_output_file(path, bytes);
}
