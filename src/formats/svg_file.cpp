#include "formats/svg_file.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "search/state.h"

namespace {

// The value of the attribute `name` in the element that starts at `element`; "" without one.
std::string_view attribute(std::string_view svg, size_t element, std::string_view name) {
  const size_t end = svg.find('>', element);
  const std::string_view tag =
      svg.substr(element, end == std::string_view::npos ? end : end - element);
  const std::string wanted = " " + std::string(name) + "=\"";
  const size_t at = tag.find(wanted);
  if (at == std::string_view::npos) return "";
  const size_t from = at + wanted.size();
  const size_t to = tag.find('"', from);
  return to == std::string_view::npos ? "" : tag.substr(from, to - from);
}

// The colour "#rrggbb"; nothing for anything else.
std::optional<Rgb> hex_colour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  uint8_t parts[3];
  for (int part = 0; part < 3; ++part) {
    int value = 0;
    for (const char c : text.substr(1 + part * 2, 2)) {
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    parts[part] = static_cast<uint8_t>(value);
  }
  return Rgb{parts[0], parts[1], parts[2]};
}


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
         "\" shape-rendering=\"crispEdges\"" +
         (picture.framed   ? " data-maze=\"shaped framed\""
          : picture.shaped ? " data-maze=\"shaped\""
                           : "") +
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

bool decode_svg(std::string_view svg, RgbImage& image, bool* shaped, bool* framed) {
  constexpr bool foreign = false;
  const size_t root = svg.find("<svg");
  if (root == std::string_view::npos) return foreign;
  const std::string_view view_box = attribute(svg, root, "viewBox");
  int64_t box[4] = {};
  {
    size_t at = 0;
    for (int64_t& value : box) {
      while (at < view_box.size() && view_box[at] == ' ') ++at;
      size_t digits = 0;
      while (at < view_box.size() && view_box[at] >= '0' && view_box[at] <= '9' && digits < 5) {
        value = value * 10 + (view_box[at++] - '0');
        ++digits;
      }
      if (digits == 0) return foreign;
    }
    if (at != view_box.size() || box[0] != 0 || box[1] != 0) return foreign;
  }
  if (box[2] < 1 || box[3] < 1 || box[2] > kMaxSide || box[3] > kMaxSide) return foreign;
  image.width = static_cast<uint32_t>(box[2]);
  image.height = static_cast<uint32_t>(box[3]);
  image.rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 0xff);
  const auto paint = [&](int64_t x, int64_t y, int64_t width, int64_t height, const Rgb& colour) {
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > box[2] || y + height > box[3])
      return false;
    for (int64_t row = y; row < y + height; ++row) {
      for (int64_t column = x; column < x + width; ++column) {
        uint8_t* rgb = &image.rgb[(static_cast<size_t>(row) * image.width + column) * 3];
        rgb[0] = colour.red;
        rgb[1] = colour.green;
        rgb[2] = colour.blue;
      }
    }
    return true;
  };
  for (size_t at = svg.find('<', root + 1); at != std::string_view::npos;
       at = svg.find('<', at + 1)) {
    const std::string_view rest = svg.substr(at);
    if (rest.substr(0, 6) == "<title") {
      at = svg.find("</title>", at);
      if (at == std::string_view::npos) return foreign;
      continue;
    }
    if (rest.substr(0, 6) == "</svg>") break;
    const std::optional<Rgb> colour = hex_colour(attribute(svg, at, "fill"));
    if (!colour) return foreign;
    if (rest.substr(0, 5) == "<rect") {
      if (attribute(svg, at, "width") != std::to_string(box[2]) ||
          attribute(svg, at, "height") != std::to_string(box[3])) {
        return foreign;
      }
      paint(0, 0, box[2], box[3], *colour);
      continue;
    }
    if (rest.substr(0, 5) != "<path") return foreign;
    // M x y h W v H h -W, then m dx dy h W v H h -W for each further rectangle, from the
    // bottom left of the one before.
    const std::string_view data = attribute(svg, at, "d");
    size_t i = 0;
    const auto number = [&](int64_t& value) {
      while (i < data.size() && data[i] == ' ') ++i;
      const bool negative = i < data.size() && data[i] == '-';
      if (negative) ++i;
      size_t digits = 0;
      value = 0;
      while (i < data.size() && data[i] >= '0' && data[i] <= '9' && digits < 7) {
        value = value * 10 + (data[i++] - '0');
        ++digits;
      }
      if (negative) value = -value;
      return digits > 0;
    };
    int64_t x = 0, y = 0;
    bool first = true;
    while (i < data.size()) {
      const char move = data[i++];
      int64_t dx, dy, width, height, back;
      if (move != (first ? 'M' : 'm') || !number(dx) || !number(dy)) return foreign;
      if (i >= data.size() || data[i++] != 'h' || !number(width)) return foreign;
      if (i >= data.size() || data[i++] != 'v' || !number(height)) return foreign;
      if (i >= data.size() || data[i++] != 'h' || !number(back) || back != -width) return foreign;
      if (first) {
        x = dx;
        y = dy;
      } else {
        x += dx;
        y += dy;
      }
      if (!paint(x, y, width, height, *colour)) return foreign;
      y += height;
      first = false;
    }
  }
  const std::string_view words = attribute(svg, root, "data-maze");
  *framed = words == "shaped framed";
  *shaped = words == "shaped" || *framed;
  return true;
}
