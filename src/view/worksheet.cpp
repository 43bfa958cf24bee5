#include "view/worksheet.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "formats/pdf_file.h"
#include "text/texts.h"
#include "view/page_text.h"
#include "view/picture.h"

namespace {

constexpr double kPointsPerMm = 72 / 25.4;
constexpr double kMarginMm = 12;   // around the page
constexpr double kGapMm = 6;       // between the mazes of a page
constexpr double kHeaderMm = 14;   // the lines to fill in, or the answers' heading
constexpr double kTitleMm = 10;    // a title over them
constexpr double kNoteMm = 7;      // an instruction under the title
constexpr double kTitleSize = 16, kNoteSize = 11;  // their fonts, in points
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
  double label_room;  // beside the drawing, each side, for the words at the ends' arrows
  double top_height;  // the title and the note above the lines to fill in
};

// The words at an end's arrow, two characters of the caption's size, and a gap.
double label_room(double caption_size) { return 2.4 * caption_size; }

Geometry geometry_of(const WorksheetLayout& layout) {
  Geometry page;
  const PaperSize paper = paper_size(layout.paper);
  page.width = (layout.landscape ? paper.height : paper.width) * kPointsPerMm;
  page.height = (layout.landscape ? paper.width : paper.height) * kPointsPerMm;
  page.grid = page_grid(layout.per_page);
  if (layout.landscape) std::swap(page.grid.columns, page.grid.rows);
  const double margin = kMarginMm * kPointsPerMm, gap = kGapMm * kPointsPerMm;
  // Answer pages keep the room of the puzzles' title, so that each answer lies where its
  // puzzle does.
  page.top_height = ((layout.title.empty() ? 0 : kTitleMm) + (layout.note.empty() ? 0 : kNoteMm)) *
                    kPointsPerMm;
  page.body_top = page.height - margin - page.top_height - kHeaderMm * kPointsPerMm;
  const double body_height = page.body_top - margin - kFooterMm * kPointsPerMm;
  page.place_width = (page.width - 2 * margin - (page.grid.columns - 1) * gap) / page.grid.columns;
  page.place_height = (body_height - (page.grid.rows - 1) * gap) / page.grid.rows;
  page.caption_size = caption_size(layout.per_page);
  page.caption_height = kCaptionLines * kLineSpacing * page.caption_size;
  page.label_room = label_room(page.caption_size);
  return page;
}

// The largest cell in points at which `maze` fits its place.
double largest_cell(const WorksheetMaze& maze, const Geometry& page) {
  const PrintedGrid grid = printed_grid(maze);
  return std::min((page.place_width - 2 * page.label_room) / (grid.columns + 2 * kArrowCells),
                  (page.place_height - page.caption_height) / (grid.rows + 2 * kArrowCells));
}

// The lines to fill in at the top of a puzzle page, or the heading of an answer page.
// A puzzle page's title and note above them, centred.
void draw_header(std::string& content, PageText& text, const Geometry& page,
                 const WorksheetLayout& layout, bool answers) {
  const double margin = kMarginMm * kPointsPerMm;
  double top = page.height - margin;
  if (!answers && !layout.title.empty()) {
    text.DrawCentred(content, layout.title, page.width / 2, top - 7 * kPointsPerMm, kTitleSize,
                     page.width - 2 * margin);
    top -= kTitleMm * kPointsPerMm;
  }
  if (!answers && !layout.note.empty()) {
    text.DrawCentred(content, layout.note, page.width / 2, top - 5 * kPointsPerMm, kNoteSize,
                     page.width - 2 * margin);
    top -= kNoteMm * kPointsPerMm;
  }
  const double baseline = answers ? page.height - margin - page.top_height - 7 * kPointsPerMm
                                  : top - 7 * kPointsPerMm;
  if (answers) {
    text.Draw(content, text_bytes(Text::kWorksheetAnswers, Charset::kUtf8), margin, baseline, 14);
    return;
  }
  const double size = 11, space = 2 * kPointsPerMm, gap = 8 * kPointsPerMm;
  const Text labels[] = {Text::kWorksheetName, Text::kWorksheetClass, Text::kWorksheetDate,
                         Text::kWorksheetScore};
  const double lines[] = {55 * kPointsPerMm, 30 * kPointsPerMm, 30 * kPointsPerMm,
                          20 * kPointsPerMm};
  double labels_width = 0;
  for (const Text label : labels) labels_width += PageText::Width(text_bytes(label, Charset::kUtf8), size);
  const double room = page.width - 2 * margin - labels_width - 4 * space - 3 * gap;
  const double scale = std::min(1.0, room / (lines[0] + lines[1] + lines[2] + lines[3]));
  double x = margin;
  content += "0.6 w 0 J\n";
  for (int i = 0; i < 4; ++i) {
    const std::string_view label = text_bytes(labels[i], Charset::kUtf8);
    text.Draw(content, label, x, baseline, size);
    x += PageText::Width(label, size) + space;
    PdfContent(content) << x << baseline - 1.5 << "m " << x + lines[i] * scale << baseline - 1.5
                        << "l S\n";
    x += lines[i] * scale + gap;
  }
}

// The captions under a maze, `number` from 1.
std::vector<std::string> captions(const WorksheetMaze& maze, size_t number, bool answer) {
  const std::string numeral = std::to_string(number);
  std::vector<std::string> lines;
  if (!answer) {
    // A maze of rooms is counted in rooms, as the reader sees it drawn and as --rooms asks.
    if (drawn_with_walls(maze)) {
      const PrintedGrid rooms = printed_grid(maze);
      lines.push_back(
          format_text(Text::kWorksheetPuzzleRooms, Charset::kUtf8,
                      {numeral, std::to_string(rooms.rows), std::to_string(rooms.columns)}));
    } else {
      lines.push_back(format_text(Text::kWorksheetPuzzle, Charset::kUtf8, {numeral}));
    }
    // Whatever the search did, a pupil is told before hunting for a way that is not there.
    if (!maze.texture.path_cells) {
      lines.push_back(std::string(text_bytes(Text::kWorksheetNoWayThrough, Charset::kUtf8)));
    }
  } else {
    // In the dialogue's words, the search named: a path's length is that search's own.
    const std::string search(text_bytes(search_title(maze.search), Charset::kUtf8));
    if (!maze.path.empty()) {
      lines.push_back(format_text(Text::kWorksheetAnswer, Charset::kUtf8,
                                  {numeral, search, std::to_string(maze.path.size())}));
    } else if (maze.loop_steps > 0) {
      lines.push_back(format_text(Text::kWorksheetLooped, Charset::kUtf8,
                                  {numeral, search, std::to_string(maze.loop_steps)}));
    } else {
      lines.push_back(format_text(Text::kWorksheetNoPath, Charset::kUtf8, {numeral, search}));
    }
    lines.push_back(texture_line(maze.texture, Charset::kUtf8));
  }
  if (!maze.remake.empty()) lines.push_back(maze.remake);
  return lines;
}

// The baseline of the words at an end's arrow (see draw_end_label), in the page's points from
// the grid's top edge `top`, `cell` points a cell, in characters of `size` points.
double end_label_baseline(const PrintedEnd& end, double top, double cell, double size) {
  const double y = top - end.y * cell;
  // A line of these characters stands about 0.7 of its size above its baseline.
  if (end.outwards_x != 0) return y - 0.35 * size;
  return y + end.outwards_y * 0.65 * cell - 0.35 * size;
}

// The words at an end's arrow, in the page's points from the grid's top-left corner (`left`,
// `top`), `cell` points a cell: beyond the tail of an arrow at a side, or beside the shaft of
// one at the top or the bottom, clear of its head. An end inside the grid has a legend instead.
void draw_end_label(std::string& content, PageText& text, const PrintedEnd& end, Text word,
                    double left, double top, double cell, double size) {
  if (end.Inside()) return;
  const std::string_view words = text_bytes(word, Charset::kUtf8);
  const double x = left + end.x * cell, gap = 0.2 * size;
  const double baseline = end_label_baseline(end, top, cell, size);
  if (end.outwards_x != 0) {
    const double from = end.outwards_x < 0 ? x - gap - PageText::Width(words, size) : x + gap;
    text.Draw(content, words, from, baseline, size);
  } else {
    text.Draw(content, words, x + 0.4 * cell + gap, baseline, size);
  }
}

// A disc (filled) or a ring of radius `r` about (`x`, `y`), as the ends inside a grid are.
void draw_circle(std::string& content, double x, double y, double r, bool filled) {
  const double k = 0.5523 * r;
  PdfContent ops(content);
  ops << x + r << y << "m " << x + r << y + k << x + k << y + r << x << y + r << "c " << x - k
      << y + r << x - r << y + k << x - r << y << "c " << x - r << y - k << x - k << y - r << x
      << y - r << "c " << x + k << y - r << x + r << y - k << x + r << y << "c h ";
  if (filled) ops << "f\n";
  else ops << 0.5 * r << "w S\n";
}

// The legend of the ends marked inside a grid, a disc for the start and a ring for the target,
// each with its word, centred on `middle`.
void draw_legend(std::string& content, PageText& text, bool start, bool target, double middle,
                 double baseline, double size) {
  const double mark = 0.6 * size, gap = 0.3 * size, between = 1.2 * size;
  struct Item {
    bool filled;
    std::string_view words;
  };
  std::vector<Item> items;
  if (start) items.push_back({true, text_bytes(Text::kWorksheetStart, Charset::kUtf8)});
  if (target) items.push_back({false, text_bytes(Text::kWorksheetTarget, Charset::kUtf8)});
  double width = (items.size() - 1) * between;
  for (const Item& item : items) width += mark + gap + PageText::Width(item.words, size);
  double x = middle - width / 2;
  content += "0 g 0 G\n";
  for (const Item& item : items) {
    draw_circle(content, x + mark / 2, baseline + 0.35 * size, mark / 2, item.filled);
    x += mark + gap;
    text.Draw(content, item.words, x, baseline, size);
    x += PageText::Width(item.words, size) + between;
  }
}

}  // namespace

double largest_cell_mm(const WorksheetMaze& maze, const WorksheetLayout& layout) {
  return largest_cell(maze, geometry_of(layout)) / kPointsPerMm;
}

// What the pages need of a maze once its drawings are made.
struct Worksheet::Entry {
  int32_t columns, rows;  // of the drawn grid
  PdfForm maze;           // spooled
  std::optional<PdfForm> answer;  // the same, where there is one
  std::string marks;      // drawn over both: a block maze's edge, the ends' arrows or marks
  std::vector<std::string> puzzle_captions, answer_captions;
  PrintedEnd start, target;  // where the marks of the ends lie
};

Worksheet::Worksheet(const WorksheetLayout& layout, const WorksheetMaze& first) : layout_(layout) {
  cell_ = layout.cell_mm ? *layout.cell_mm * kPointsPerMm : largest_cell(first, geometry_of(layout));
  const double cell_mm = cell_ / kPointsPerMm;
  wall_ = (layout.wall_mm ? *layout.wall_mm : std::min(std::max(cell_mm / 10, 0.2), cell_mm / 3)) *
          kPointsPerMm;
}

Worksheet::~Worksheet() = default;

void Worksheet::Add(const WorksheetMaze& maze) {
  PrintedMaze printed = print_maze(maze, wall_ / cell_);
  Entry entry;
  entry.columns = printed.grid.columns;
  entry.rows = printed.grid.rows;
  const std::array<double, 4> box = {-1, -1, entry.columns + 1.0, entry.rows + 1.0};
  const std::string number = std::to_string(entries_.size() + 1);
  // Spooled in the order the file lists them: each maze, then its answer.
  const auto spooled = [&](const std::string& name, const std::string& content) {
    const std::string deflated = pdf_deflate(content);
    spool_.Append(deflated);
    return PdfForm{name, box, std::string(), true, deflated.size()};
  };
  entry.maze = spooled("M" + number, printed.maze);
  if (!printed.answer.empty()) entry.answer = spooled("A" + number, printed.answer);
  entry.marks = std::move(printed.marks);
  entry.start = printed.start;
  entry.target = printed.target;
  entry.puzzle_captions = captions(maze, entries_.size() + 1, false);
  entry.answer_captions = captions(maze, entries_.size() + 1, true);
  entries_.push_back(std::move(entry));
}

size_t Worksheet::Puzzles() const { return entries_.size(); }

size_t Worksheet::Pages() const {
  const size_t per_page = static_cast<size_t>(layout_.per_page);
  return 2 * ((entries_.size() + per_page - 1) / per_page);
}

std::string Worksheet::Finish(ByteSink& out) {
  const Geometry page = geometry_of(layout_);
  const double cell = cell_;
  const size_t per_page = static_cast<size_t>(layout_.per_page);
  const size_t sheets = (entries_.size() + per_page - 1) / per_page;
  const double margin = kMarginMm * kPointsPerMm, gap = kGapMm * kPointsPerMm;
  PageText text;
  PdfDocument document;
  document.title = "maze worksheet";
  document.created = source_date_epoch();
  document.spool = &spool_;
  // Each maze and its answer once, as forms that its pages draw.
  for (Entry& entry : entries_) {
    document.forms.push_back(std::move(entry.maze));
    if (entry.answer) document.forms.push_back(std::move(*entry.answer));
  }
  for (const bool answers : {false, true}) {
    for (size_t sheet = 0; sheet < sheets; ++sheet) {
      std::string content;
      draw_header(content, text, page, layout_, answers);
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
        const std::string number = std::to_string(index + 1);
        PdfContent(content) << "q " << cell << "0 0 " << -cell << middle - entry.columns * cell / 2
                            << block_top - kArrowCells * cell << "cm /M" << number << " Do\n";
        if (answers && entry.answer) content += "/A" + number + " Do\n";
        content += entry.marks + "Q\n";
        const double grid_left = middle - entry.columns * cell / 2;
        const double grid_top = block_top - kArrowCells * cell;
        draw_end_label(content, text, entry.start, Text::kWorksheetStart, grid_left, grid_top,
                       cell, page.caption_size);
        draw_end_label(content, text, entry.target, Text::kWorksheetTarget, grid_left, grid_top,
                       cell, page.caption_size);
        const double line = kLineSpacing * page.caption_size;
        double baseline = block_top - drawing_height - line + 0.3 * page.caption_size;
        // Cells of a millimetre or two leave the words at an end's arrow hanging below the
        // arrows' room: the captions begin under them, a character's height and a gap lower.
        for (const PrintedEnd* end : {&entry.start, &entry.target}) {
          if (end->Inside()) continue;
          const double words = end_label_baseline(*end, grid_top, cell, page.caption_size);
          baseline = std::min(baseline, words - 1.1 * page.caption_size);
        }
        const std::vector<std::string>& lines =
            answers ? entry.answer_captions : entry.puzzle_captions;
        for (size_t i = 0; i < lines.size(); ++i) {
          text.DrawCentred(content, lines[i], middle, baseline, page.caption_size,
                           page.place_width);
          baseline -= line;
          // A puzzle's ends marked inside its grid are told under its number; its answer's path
          // runs between them.
          if (i == 0 && !answers && (entry.start.Inside() || entry.target.Inside())) {
            draw_legend(content, text, entry.start.Inside(), entry.target.Inside(), middle,
                        baseline, page.caption_size);
            baseline -= line;
          }
        }
      }
      const std::string folio =
          std::to_string(document.pages.size() + 1) + " / " + std::to_string(2 * sheets);
      text.DrawCentred(content, folio, page.width / 2, margin, 8, page.width);
      document.pages.push_back({page.width, page.height, std::move(content)});
    }
  }
  for (PdfForm& form : text.Forms()) document.forms.push_back(std::move(form));
  write_pdf(document, out);
  return spool_.failure();
}

FileWrite write_worksheet(Worksheet& worksheet, const std::string& path) {
  StreamedFile file(path);
  const std::string failure = worksheet.Finish(file);
  // A spool that failed made no whole file: none is put in the place of the old one.
  if (!failure.empty()) return file.Abandon(failure);
  return file.Finish();
}
