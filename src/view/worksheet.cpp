#include "view/worksheet.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "formats/pdf_file.h"
#include "text/page_glyphs.h"
#include "text/texts.h"

namespace {

constexpr double kPointsPerMm = 72 / 25.4;
constexpr double kMarginMm = 12;   // around the page
constexpr double kGapMm = 6;       // between the mazes of a page
constexpr double kHeaderMm = 14;   // the lines to fill in, or the answers' heading
constexpr double kFooterMm = 6;    // the page's number
constexpr double kArrowCells = 1.5;  // room around a maze for the arrows, in cells
constexpr int kCaptionLines = 3;
constexpr double kLineSpacing = 1.4;  // a caption's line, in its font's size

// Where the mazes of a page go: columns and rows of places.
struct PageGrid {
  int32_t columns;
  int32_t rows;
};

PageGrid page_grid(int32_t per_page) {
  switch (per_page) {
    case 2: return {1, 2};
    case 4: return {2, 2};
    case 6: return {2, 3};
    case 9: return {3, 3};
    default: return {1, 1};
  }
}

double caption_size(int32_t per_page) {
  return per_page == 1 ? 10 : per_page == 2 ? 9 : per_page == 4 ? 8 : 7;
}

// A page's measures in points.
struct Geometry {
  double width, height;
  PageGrid grid;
  double place_width, place_height;
  double body_top;  // the top of the first row of places
  double caption_size;
  double caption_height;
};

Geometry geometry_of(const WorksheetLayout& layout) {
  Geometry page;
  const PaperSize paper = paper_size(layout.paper);
  page.width = paper.width * kPointsPerMm;
  page.height = paper.height * kPointsPerMm;
  page.grid = page_grid(layout.per_page);
  const double margin = kMarginMm * kPointsPerMm, gap = kGapMm * kPointsPerMm;
  page.body_top = page.height - margin - kHeaderMm * kPointsPerMm;
  const double body_height = page.body_top - margin - kFooterMm * kPointsPerMm;
  page.place_width = (page.width - 2 * margin - (page.grid.columns - 1) * gap) / page.grid.columns;
  page.place_height = (body_height - (page.grid.rows - 1) * gap) / page.grid.rows;
  page.caption_size = caption_size(layout.per_page);
  page.caption_height = kCaptionLines * kLineSpacing * page.caption_size;
  return page;
}

bool blocked(const WorksheetMaze& maze, int32_t row, int32_t column) {
  if (row < 0 || column < 0 || row >= maze.rows || column >= maze.columns) return true;
  return maze.cells[static_cast<size_t>(row) * static_cast<size_t>(maze.columns) +
                    static_cast<size_t>(column)] != 0;
}

// The grid that is drawn: rooms, or cells.
struct Extent {
  int32_t columns;
  int32_t rows;
};

Extent extent_of(const WorksheetMaze& maze) {
  if (drawn_with_walls(maze)) return {(maze.columns + 1) / 2, (maze.rows + 1) / 2};
  return {maze.columns, maze.rows};
}

// The largest cell in points at which every maze fits its place.
double largest_cell(const std::vector<WorksheetMaze>& mazes, const Geometry& page) {
  double cell = 1e9;
  for (const WorksheetMaze& maze : mazes) {
    const Extent extent = extent_of(maze);
    cell = std::min({cell, page.place_width / (extent.columns + 2 * kArrowCells),
                     (page.place_height - page.caption_height) / (extent.rows + 2 * kArrowCells)});
  }
  return cell;
}

std::string num(double value) { return pdf_number(value); }

// Numbers and operators appended to a page's content, each followed by a space or the
// operator's line break, without a string made for each.
class Ops {
 public:
  explicit Ops(std::string& content) : content_(content) {}
  Ops& operator<<(double value) {
    append_pdf_number(content_, value);
    content_ += ' ';
    return *this;
  }
  Ops& operator<<(const char* op) {
    content_ += op;
    return *this;
  }

 private:
  std::string& content_;
};

// Text on a page: ASCII in Helvetica, every other character as its outline's form, whose
// code goes into `used`.
double text_width(std::string_view text, double size) {
  double width = 0;
  for (size_t at = 0; at < text.size();) {
    const char32_t code = next_code_point(text, at);
    if (code < 0x80) {
      width += helvetica_width(std::string(1, static_cast<char>(code))) * size / 1000;
    } else if (const PageGlyph* glyph = find_page_glyph(code)) {
      width += glyph->advance * size / page_glyph_units();
    }
  }
  return width;
}

void draw_text(std::string& content, std::set<char32_t>& used, std::string_view text, double x,
               double y, double size) {
  std::string run;
  const auto flush = [&] {
    if (run.empty()) return;
    content += "BT /F1 " + num(size) + " Tf " + num(x) + " " + num(y) + " Td " + pdf_string(run) +
               " Tj ET\n";
    x += helvetica_width(run) * size / 1000;
    run.clear();
  };
  for (size_t at = 0; at < text.size();) {
    const char32_t code = next_code_point(text, at);
    if (code < 0x80) {
      run += static_cast<char>(code);
      continue;
    }
    flush();
    const PageGlyph* glyph = find_page_glyph(code);
    if (glyph == nullptr) continue;
    used.insert(code);
    const double scale = size / page_glyph_units();
    content += "q " + num(scale) + " 0 0 " + num(scale) + " " + num(x) + " " + num(y) + " cm /G" +
               std::to_string(static_cast<uint32_t>(code)) + " Do Q\n";
    x += glyph->advance * scale;
  }
  flush();
}

// `text` centred on `middle`, made smaller where it would be wider than `room`.
void draw_centred(std::string& content, std::set<char32_t>& used, std::string_view text,
                  double middle, double y, double size, double room) {
  const double width = text_width(text, size);
  if (width > room) size *= room / width;
  draw_text(content, used, text, middle - text_width(text, size) / 2, y, size);
}

// The sides of the drawn grid.
enum class Side { kLeft, kTop, kRight, kBottom, kNone };

// An end: the drawn cell it is in (from 0), and the side it is entered or left by.
struct End {
  int32_t row, column;
  Side side;
};

End end_of(const WorksheetMaze& maze, const Cell& cell, bool start, bool walls, Extent extent) {
  int32_t row = cell.row - 1, column = cell.column - 1;
  if (walls) {
    // The corner beyond the last room of a maze of an even size: left through the last room's
    // right side, or its bottom, whichever is open.
    const bool odd_row = row % 2 != 0, odd_column = column % 2 != 0;
    row /= 2, column /= 2;
    if (odd_row && odd_column) {
      return {row, column, !blocked(maze, cell.row - 2, cell.column - 1) ? Side::kRight : Side::kBottom};
    }
    if (odd_row) return {row, column, Side::kBottom};
    if (odd_column) return {row, column, Side::kRight};
  }
  const bool left = column == 0, top = row == 0, right = column == extent.columns - 1,
             bottom = row == extent.rows - 1;
  Side side = Side::kNone;
  if (start) {
    side = left ? Side::kLeft : top ? Side::kTop : right ? Side::kRight : bottom ? Side::kBottom : Side::kNone;
  } else {
    side = right ? Side::kRight : bottom ? Side::kBottom : left ? Side::kLeft : top ? Side::kTop : Side::kNone;
  }
  return {row, column, side};
}

// The arrow into the start (`inwards`) or out of the target, outside the grid, in cells.
void draw_arrow(std::string& content, const End& end, Extent extent, bool inwards, double width) {
  double x = 0, y = 0, dx = 0, dy = 0;  // the point on the edge, and the way out
  switch (end.side) {
    case Side::kLeft: x = 0, y = end.row + 0.5, dx = -1; break;
    case Side::kRight: x = extent.columns, y = end.row + 0.5, dx = 1; break;
    case Side::kTop: x = end.column + 0.5, y = 0, dy = -1; break;
    case Side::kBottom: x = end.column + 0.5, y = extent.rows, dy = 1; break;
    case Side::kNone: return;
  }
  const double near = 0.15, far = 1.3, head = 0.45, half = 0.3;
  // From tail to tip.
  double tail_x = x + dx * far, tail_y = y + dy * far, tip_x = x + dx * near, tip_y = y + dy * near;
  if (!inwards) std::swap(tail_x, tip_x), std::swap(tail_y, tip_y);
  const double way_x = (tip_x - tail_x) / (far - near), way_y = (tip_y - tail_y) / (far - near);
  const double base_x = tip_x - way_x * head, base_y = tip_y - way_y * head;
  content += num(width) + " w 0 J " + num(tail_x) + " " + num(tail_y) + " m " + num(base_x) + " " +
             num(base_y) + " l S\n";
  content += num(tip_x) + " " + num(tip_y) + " m " + num(base_x - way_y * half) + " " +
             num(base_y + way_x * half) + " l " + num(base_x + way_y * half) + " " +
             num(base_y - way_x * half) + " l h f\n";
}

// A disc (the start) or a ring (the target) in an end that lies inside the grid.
void draw_inner_end(std::string& content, const End& end, bool start, double width) {
  const double cx = end.column + 0.5, cy = end.row + 0.5, r = 0.3, k = 0.5523 * r;
  content += num(cx + r) + " " + num(cy) + " m " + num(cx + r) + " " + num(cy + k) + " " + num(cx + k) +
             " " + num(cy + r) + " " + num(cx) + " " + num(cy + r) + " c " + num(cx - k) + " " +
             num(cy + r) + " " + num(cx - r) + " " + num(cy + k) + " " + num(cx - r) + " " + num(cy) +
             " c " + num(cx - r) + " " + num(cy - k) + " " + num(cx - k) + " " + num(cy - r) + " " +
             num(cx) + " " + num(cy - r) + " c " + num(cx + k) + " " + num(cy - r) + " " + num(cx + r) +
             " " + num(cy - k) + " " + num(cx + r) + " " + num(cy) + " c h ";
  content += start ? "f\n" : num(width) + " w S\n";
}

constexpr const char* kPathStroke = "0.835 0.369 0 RG\n";  // vermillion, as pictures draw paths
constexpr const char* kPathFill = "0.835 0.369 0 rg\n";

// The thin walls of `maze`, with gaps where its ends lie on the edge.
void draw_walls(std::string& content, const WorksheetMaze& maze, Extent extent, const End& start,
                const End& target) {
  const auto gap = [&](Side side, int32_t row, int32_t column) {
    for (const End* end : {&start, &target}) {
      if (end->side == side && end->row == row && end->column == column) return true;
    }
    return false;
  };
  const int32_t rows = extent.rows, columns = extent.columns;
  Ops ops(content);
  // Along each line of the grid, runs of wall pieces, each one drawn line.
  const auto line = [&](bool across, int32_t at, int32_t length, auto wall) {
    for (int32_t i = 0; i < length;) {
      if (!wall(i)) {
        ++i;
        continue;
      }
      int32_t j = i;
      while (j < length && wall(j)) ++j;
      if (across) ops << i << at << "m " << j << at << "l\n";
      else ops << at << i << "m " << at << j << "l\n";
      i = j;
    }
  };
  for (int32_t k = 0; k <= rows; ++k) {
    line(true, k, columns, [&](int32_t l) {
      if (k == 0) return !gap(Side::kTop, 0, l);
      if (k == rows) {
        return (maze.rows % 2 == 0 ? blocked(maze, maze.rows - 1, 2 * l) : true) &&
               !gap(Side::kBottom, rows - 1, l);
      }
      return blocked(maze, 2 * k - 1, 2 * l);
    });
  }
  for (int32_t l = 0; l <= columns; ++l) {
    line(false, l, rows, [&](int32_t k) {
      if (l == 0) return !gap(Side::kLeft, k, 0);
      if (l == columns) {
        return (maze.columns % 2 == 0 ? blocked(maze, 2 * k, maze.columns - 1) : true) &&
               !gap(Side::kRight, k, columns - 1);
      }
      return blocked(maze, 2 * k, 2 * l - 1);
    });
  }
  content += "S\n";
}

// Runs of cells along the rows for which `take` holds, as rectangles, filled.
template <typename Take>
void fill_runs(std::string& content, const WorksheetMaze& maze, Take take) {
  Ops ops(content);
  for (int32_t row = 0; row < maze.rows; ++row) {
    for (int32_t column = 0; column < maze.columns;) {
      if (!take(row, column)) {
        ++column;
        continue;
      }
      int32_t end = column;
      while (end < maze.columns && take(row, end)) ++end;
      ops << column << row << end - column << "1 re\n";
      column = end;
    }
  }
  content += "f\n";
}

// What puzzle and answer alike show of `maze`, drawn once as a form that both pages draw: its
// walls (or blocks), in units of a cell, y downwards, `width` units wide.
std::string maze_form(const WorksheetMaze& maze, double width) {
  std::string content;
  content.reserve(static_cast<size_t>(maze.rows) * static_cast<size_t>(maze.columns) * 3);
  const Extent extent = extent_of(maze);
  if (drawn_with_walls(maze)) {
    const End start = end_of(maze, maze.start, true, true, extent);
    const End target = end_of(maze, maze.target, false, true, extent);
    content += "0 G " + num(width) + " w 2 J 0 j\n";
    draw_walls(content, maze, extent, start, target);
  } else {
    content += "0 g\n";
    fill_runs(content, maze, [&](int32_t row, int32_t column) { return blocked(maze, row, column); });
  }
  return content;
}

// The answer of `maze` drawn over its form, in the form's units: a line through the middles of
// the path's rooms and the walls' gaps, or the path's cells filled.
std::string answer_form(const WorksheetMaze& maze) {
  std::string content;
  if (maze.path.empty()) return content;
  if (drawn_with_walls(maze)) {
    content += std::string(kPathStroke) + num(0.3) + " w 1 J 1 j\n";
    bool first = true;
    for (const Cell& step : maze.path) {
      const int32_t row = step.row - 1, column = step.column - 1;
      if (row % 2 != 0 && column % 2 != 0) continue;  // the corner beyond the last room
      Ops(content) << column / 2.0 + 0.5 << row / 2.0 + 0.5 << (first ? "m\n" : "l\n");
      first = false;
    }
    content += "S\n";
  } else {
    std::vector<uint8_t> on_path(maze.cells.size(), 0);
    for (const Cell& step : maze.path) {
      on_path[static_cast<size_t>(step.row - 1) * maze.columns + (step.column - 1)] = 1;
    }
    content += kPathFill;
    fill_runs(content, maze, [&](int32_t row, int32_t column) {
      return on_path[static_cast<size_t>(row) * maze.columns + column] != 0;
    });
  }
  return content;
}

// The lines to fill in at the top of a puzzle page, or the heading of an answer page.
void draw_header(std::string& content, std::set<char32_t>& used, const Geometry& page,
                 bool answers) {
  const double margin = kMarginMm * kPointsPerMm;
  const double baseline = page.height - margin - 7 * kPointsPerMm;
  if (answers) {
    draw_text(content, used, text_bytes(Text::kWorksheetAnswers, Charset::kUtf8), margin,
              baseline, 14);
    return;
  }
  const double size = 11, space = 2 * kPointsPerMm, gap = 8 * kPointsPerMm;
  const Text labels[] = {Text::kWorksheetName, Text::kWorksheetClass, Text::kWorksheetDate};
  const double lines[] = {60 * kPointsPerMm, 35 * kPointsPerMm, 35 * kPointsPerMm};
  double labels_width = 0;
  for (const Text label : labels) labels_width += text_width(text_bytes(label, Charset::kUtf8), size);
  const double room = page.width - 2 * margin - labels_width - 3 * space - 2 * gap;
  const double scale = std::min(1.0, room / (lines[0] + lines[1] + lines[2]));
  double x = margin;
  content += "0.6 w 0 J\n";
  for (int i = 0; i < 3; ++i) {
    const std::string_view label = text_bytes(labels[i], Charset::kUtf8);
    draw_text(content, used, label, x, baseline, size);
    x += text_width(label, size) + space;
    content += num(x) + " " + num(baseline - 1.5) + " m " + num(x + lines[i] * scale) + " " +
               num(baseline - 1.5) + " l S\n";
    x += lines[i] * scale + gap;
  }
}

// The captions under a maze, `number` from 1.
std::vector<std::string> captions(const WorksheetMaze& maze, size_t number, bool answer) {
  const std::string numeral = std::to_string(number);
  std::vector<std::string> lines;
  if (!answer) {
    lines.push_back(format_text(Text::kWorksheetPuzzle, Charset::kUtf8, {numeral}));
  } else {
    lines.push_back(maze.path.empty()
                        ? format_text(Text::kWorksheetNoPath, Charset::kUtf8, {numeral})
                        : format_text(Text::kWorksheetAnswer, Charset::kUtf8,
                                      {numeral, std::to_string(maze.path.size())}));
    lines.push_back(texture_line(maze.texture, Charset::kUtf8));
  }
  if (!maze.remake.empty()) lines.push_back(maze.remake);
  return lines;
}

}  // namespace

bool drawn_with_walls(const WorksheetMaze& maze) {
  if (!maze.texture.rooms_layout || maze.texture.loops != 0) return false;
  const int32_t start_row = maze.start.row - 1, start_column = maze.start.column - 1;
  if (start_row % 2 != 0 || start_column % 2 != 0) return false;
  const int32_t row = maze.target.row - 1, column = maze.target.column - 1;
  // A target off the rooms only in the corner strips of an even size.
  if (row % 2 != 0 && row != maze.rows - 1) return false;
  if (column % 2 != 0 && column != maze.columns - 1) return false;
  return true;
}

double largest_cell_mm(const std::vector<WorksheetMaze>& mazes, const WorksheetLayout& layout) {
  return largest_cell(mazes, geometry_of(layout)) / kPointsPerMm;
}

// What the pages need of a maze once its drawings are made.
struct Worksheet::Entry {
  int32_t columns, rows;  // of the drawn grid
  PdfForm maze, answer;   // compressed
  bool answered;
  std::string marks;      // drawn over both: a block maze's edge, the ends' arrows or marks
  std::vector<std::string> puzzle_captions, answer_captions;
};

Worksheet::Worksheet(const WorksheetLayout& layout, const WorksheetMaze& first) : layout_(layout) {
  cell_ = layout.cell_mm ? *layout.cell_mm * kPointsPerMm : largest_cell({first}, geometry_of(layout));
  const double cell_mm = cell_ / kPointsPerMm;
  wall_ = (layout.wall_mm ? *layout.wall_mm : std::min(std::max(cell_mm / 10, 0.2), cell_mm / 3)) *
          kPointsPerMm;
}

Worksheet::~Worksheet() = default;

void Worksheet::Add(const WorksheetMaze& maze) {
  Entry entry;
  const Extent extent = extent_of(maze);
  const bool walls = drawn_with_walls(maze);
  entry.columns = extent.columns;
  entry.rows = extent.rows;
  const std::array<double, 4> box = {-1, -1, extent.columns + 1.0, extent.rows + 1.0};
  const std::string number = std::to_string(entries_.size() + 1);
  entry.maze = {"M" + number, box, pdf_deflate(maze_form(maze, wall_ / cell_)), true};
  entry.answered = !maze.path.empty();
  entry.answer = {"A" + number, box, pdf_deflate(answer_form(maze)), true};
  // A block maze's edge lies over the path's cells along it.
  const double width = wall_ / cell_, mark = std::max(width, 0.08);
  entry.marks = "0 g 0 G\n";
  if (!walls) {
    entry.marks += num(width) + " w 0 j 0 0 " + num(extent.columns) + " " + num(extent.rows) + " re S\n";
  }
  const End start = end_of(maze, maze.start, true, walls, extent);
  const End target = end_of(maze, maze.target, false, walls, extent);
  for (const auto& [end, is_start] : {std::pair{start, true}, std::pair{target, false}}) {
    if (end.side == Side::kNone) draw_inner_end(entry.marks, end, is_start, mark);
    else draw_arrow(entry.marks, end, extent, is_start, mark);
  }
  entry.puzzle_captions = captions(maze, entries_.size() + 1, false);
  entry.answer_captions = captions(maze, entries_.size() + 1, true);
  entries_.push_back(std::move(entry));
}

std::string Worksheet::Finish() {
  const Geometry page = geometry_of(layout_);
  const double cell = cell_;
  const size_t per_page = static_cast<size_t>(layout_.per_page);
  const size_t sheets = (entries_.size() + per_page - 1) / per_page;
  const double margin = kMarginMm * kPointsPerMm, gap = kGapMm * kPointsPerMm;
  std::set<char32_t> used;
  PdfDocument document;
  document.title = "maze worksheet";
  document.created = source_date_epoch();
  // Each maze and its answer once, as forms that its pages draw.
  for (Entry& entry : entries_) {
    document.forms.push_back(std::move(entry.maze));
    if (entry.answered) document.forms.push_back(std::move(entry.answer));
  }
  for (const bool answers : {false, true}) {
    for (size_t sheet = 0; sheet < sheets; ++sheet) {
      std::string content;
      draw_header(content, used, page, answers);
      for (size_t place = 0; place < per_page; ++place) {
        const size_t index = sheet * per_page + place;
        if (index >= entries_.size()) break;
        const Entry& entry = entries_[index];
        const int32_t column = static_cast<int32_t>(place) % page.grid.columns;
        const int32_t row = static_cast<int32_t>(place) / page.grid.columns;
        const double place_left = margin + column * (page.place_width + gap);
        const double place_top = page.body_top - row * (page.place_height + gap);
        const double drawing_height = (entry.rows + 2 * kArrowCells) * cell;
        const double block_top =
            place_top - (page.place_height - drawing_height - page.caption_height) / 2;
        const double middle = place_left + page.place_width / 2;
        // The grid's top-left corner, one unit a cell, y downwards: the maze, its answer, then
        // what lies over both.
        content += "q " + num(cell) + " 0 0 " + num(-cell) + " " +
                   num(middle - entry.columns * cell / 2) + " " +
                   num(block_top - kArrowCells * cell) + " cm /M" + std::to_string(index + 1) +
                   " Do\n";
        if (answers && entry.answered) content += "/A" + std::to_string(index + 1) + " Do\n";
        content += entry.marks + "Q\n";
        const double line = kLineSpacing * page.caption_size;
        double baseline = block_top - drawing_height - line + 0.3 * page.caption_size;
        for (const std::string& caption : answers ? entry.answer_captions : entry.puzzle_captions) {
          draw_centred(content, used, caption, middle, baseline, page.caption_size,
                       page.place_width);
          baseline -= line;
        }
      }
      const std::string folio =
          std::to_string(document.pages.size() + 1) + " / " + std::to_string(2 * sheets);
      draw_centred(content, used, folio, page.width / 2, margin, 8, page.width);
      document.pages.push_back({page.width, page.height, std::move(content)});
    }
  }
  for (const char32_t code : used) {
    const PageGlyph& glyph = *find_page_glyph(code);
    document.forms.push_back({"G" + std::to_string(static_cast<uint32_t>(code)),
                              {static_cast<double>(glyph.box[0]), static_cast<double>(glyph.box[1]),
                               static_cast<double>(glyph.box[2]), static_cast<double>(glyph.box[3])},
                              std::string(glyph.outline)});
  }
  return encode_pdf(document);
}

FileWrite write_worksheet(Worksheet& worksheet, const std::string& path) {
  return write_output_file(path, worksheet.Finish());
}
