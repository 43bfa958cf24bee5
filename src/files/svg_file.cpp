/*
 * Turns a picture made of runs of cells into SVG text, one rectangle to a run, and tells from a
 * path's ending whether it names an SVG. The title is the one free text in the output, so it alone
 * goes through the escaping.
 */
#include "files/svg_file.h"

#include <cctype>
#include <cstdio>

namespace {

// The characters that XML gives a meaning of their own, escaped.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Quotes pass unchanged, so the result suits an element's text but not an attribute's value.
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

std::string encode_svg(const SvgPicture& picture) {
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The size is in pixels but the viewBox in cells, so the rectangles below use cell coordinates:
  // 20 columns at scale 8 give a width of 160 over 20 units.
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         std::to_string(picture.columns * picture.scale) + "\" height=\"" +
         std::to_string(picture.rows * picture.scale) + "\" viewBox=\"0 0 " +
         std::to_string(picture.columns) + " " + std::to_string(picture.rows) +
         "\" shape-rendering=\"crispEdges\">\n";
  svg += "<title>" + escaped(picture.title) + "</title>\n";
  char colour[8];
  for (const CellRun& run : picture.runs) {
    const Rgb& rgb = picture.palette[run.colour];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
    svg += "<rect x=\"" + std::to_string(run.column) + "\" y=\"" + std::to_string(run.row) +
           "\" width=\"" + std::to_string(run.length) + "\" height=\"1\" fill=\"" + colour +
           "\"/>\n";
  }
  svg += "</svg>\n";
  return svg;
}

bool is_svg_name(std::string_view path) {
  // Without this the subtraction below would wrap round for a shorter path.
  if (path.size() < 4) return false;
  const std::string_view end = path.substr(path.size() - 4);
  return end[0] == '.' && std::tolower(static_cast<unsigned char>(end[1])) == 's' &&
         std::tolower(static_cast<unsigned char>(end[2])) == 'v' &&
         std::tolower(static_cast<unsigned char>(end[3])) == 'g';
}
