#include "formats/svg_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

namespace {

// The characters that XML gives a meaning of their own, escaped.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

namespace {

// A rectangle of cells of one colour: runs of the same columns on rows one below the other.
struct Block {
  int32_t row, column, width, height;
};

// The rectangles of each colour, runs merged down the rows where the run below starts and ends
// where the one above does: a wall or a corridor that runs down the maze is one rectangle.
std::vector<std::vector<Block>> merged_blocks(const std::vector<CellRun>& runs, size_t colours) {
  std::vector<std::vector<Block>> blocks(colours);
  // The runs of the row above, each with the block it grows (an index into its colour's list).
  std::vector<std::pair<CellRun, size_t>> above, current;
  for (size_t at = 0; at < runs.size();) {
    const int32_t row = runs[at].row;
    current.clear();
    size_t up = 0;
    for (; at < runs.size() && runs[at].row == row; ++at) {
      const CellRun& run = runs[at];
      while (up < above.size() && above[up].first.column < run.column) ++up;
      std::vector<Block>& list = blocks[run.colour];
      const bool continues = up < above.size() && above[up].first.row + 1 == row &&
                             above[up].first.column == run.column &&
                             above[up].first.length == run.length &&
                             above[up].first.colour == run.colour;
      if (continues) {
        ++list[above[up].second].height;
        current.emplace_back(run, above[up].second);
      } else {
        current.emplace_back(run, list.size());
        list.push_back({run.row, run.column, run.length, 1});
      }
    }
    above.swap(current);
  }
  return blocks;
}

// Appends `value` to a path's data, with the space that keeps it apart from a number before it
// (a minus sign does that itself).
void append_number(std::string& data, int64_t value, bool after_number) {
  if (after_number && value >= 0) data += ' ';
  data += std::to_string(value);
}

}  // namespace

std::string encode_svg(const SvgPicture& picture) {
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         std::to_string(picture.columns * picture.scale) + "\" height=\"" +
         std::to_string(picture.rows * picture.scale) + "\" viewBox=\"0 0 " +
         std::to_string(picture.columns) + " " + std::to_string(picture.rows) +
         "\" shape-rendering=\"crispEdges\"" + (picture.shaped ? " data-maze=\"shaped\"" : "") +
         ">\n";
  svg += "<title>" + escaped(picture.title) + "</title>\n";
  size_t colours = 0;
  std::vector<uint64_t> cells_of;
  for (const CellRun& run : picture.runs) {
    colours = std::max<size_t>(colours, run.colour + 1u);
    cells_of.resize(colours);
    cells_of[run.colour] += static_cast<uint64_t>(run.length);
  }
  const std::vector<std::vector<Block>> blocks = merged_blocks(picture.runs, colours);
  // The commonest colour is the background, one rectangle under the rest; each other colour is
  // one path of its rectangles, each a move (relative to where the last ended) and three lines.
  const size_t background =
      colours == 0 ? 0 : std::max_element(cells_of.begin(), cells_of.end()) - cells_of.begin();
  char colour[8];
  const auto colour_of = [&](size_t index) {
    const Rgb& rgb = picture.palette[index];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
    return colour;
  };
  if (colours > 0) {
    svg += "<rect width=\"" + std::to_string(picture.columns) + "\" height=\"" +
           std::to_string(picture.rows) + "\" fill=\"" + colour_of(background) + "\"/>\n";
  }
  for (size_t index = 0; index < colours; ++index) {
    if (index == background || blocks[index].empty()) continue;
    std::string data;
    int64_t x = 0, y = 0;  // where the path's current point is
    bool first = true;
    for (const Block& block : blocks[index]) {
      data += first ? 'M' : 'm';
      append_number(data, first ? block.column : block.column - x, false);
      append_number(data, first ? block.row : block.row - y, true);
      data += 'h';
      data += std::to_string(block.width);
      data += 'v';
      data += std::to_string(block.height);
      data += 'h';
      data += std::to_string(-block.width);
      // A filled path closes each rectangle itself; the point is at its bottom left.
      x = block.column;
      y = block.row + block.height;
      first = false;
    }
    svg += "<path fill=\"" + std::string(colour_of(index)) + "\" d=\"" + data + "\"/>\n";
  }
  svg += "</svg>\n";
  return svg;
}

bool is_svg_name(std::string_view path) {
  if (path.size() < 4) return false;
  const std::string_view end = path.substr(path.size() - 4);
  return end[0] == '.' && std::tolower(static_cast<unsigned char>(end[1])) == 's' &&
         std::tolower(static_cast<unsigned char>(end[2])) == 'v' &&
         std::tolower(static_cast<unsigned char>(end[3])) == 'g';
}
