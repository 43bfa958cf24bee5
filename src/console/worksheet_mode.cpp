// --worksheet: the mazes of the dialogue or of --generate with their answers, as printable
// pages; the size the options ask for checked against the page first.
#include <cmath>
#include <string>
#include <utility>

#include "console/error_line.h"
#include "console/modes.h"
#include "files/output_file.h"
#include "search/search.h"
#include "view/worksheet.h"

namespace {

// Hundredths of a millimetre, rounded down, as the options take them.
std::string millimetres(double value) {
  const auto hundredths = static_cast<int64_t>(std::floor(value * 100 + 1e-9));
  std::string text = std::to_string(hundredths / 100);
  if (hundredths % 100 != 0) {
    text += "." + std::to_string(hundredths % 100 / 10);
    if (hundredths % 10 != 0) text += std::to_string(hundredths % 10);
  }
  return text;
}

constexpr double kLeastReadableMm = 2;  // a room or cell smaller is hard to draw a line through

// The options of `layout` that differ from `from`'s, as a user types them.
std::string layout_options(const WorksheetLayout& layout, const WorksheetLayout& from) {
  std::string words;
  if (layout.per_page != from.per_page) words += "--per-page " + std::to_string(layout.per_page);
  if (layout.paper != from.paper) {
    words += (words.empty() ? "" : " ") + std::string("--paper ") +
             std::string(paper_name(layout.paper));
  }
  // Only a turn can be suggested: --landscape is given, never taken back.
  if (layout.landscape && !from.landscape) words += words.empty() ? "--landscape" : " --landscape";
  return words;
}

// Warns where `maze` prints under 2 mm on `layout`, naming the nearest layout that prints it
// larger: the most mazes a page on the same sheet, else the same sheet turned, else the
// smallest larger sheet (either way round) with as many mazes a page, else with one.
void warn_of_small_cells(const WorksheetLayout& layout, const WorksheetMaze& maze) {
  const double side = largest_cell_mm(maze, layout);
  if (side >= kLeastReadableMm) return;
  std::vector<WorksheetLayout> remedies;
  for (const int32_t per_page : {6, 4, 2, 1}) {
    if (per_page >= layout.per_page) continue;
    WorksheetLayout fewer = layout;
    fewer.per_page = per_page;
    remedies.push_back(fewer);
  }
  // Turning helps a long maze only if it may turn back: --landscape can be given, not taken.
  if (!layout.landscape) {
    WorksheetLayout turned = layout;
    turned.landscape = true;
    remedies.push_back(turned);
  }
  const PaperSize own = paper_size(layout.paper);
  for (const int32_t per_page : {layout.per_page, 1}) {
    for (const Paper paper : kPapersBySize) {
      const PaperSize size = paper_size(paper);
      if (size.width * size.height <= own.width * own.height) continue;
      for (const bool landscape : {layout.landscape, true}) {
        WorksheetLayout larger = layout;
        larger.paper = paper, larger.per_page = per_page, larger.landscape = landscape;
        remedies.push_back(larger);
      }
    }
  }
  for (const WorksheetLayout& remedy : remedies) {
    const double larger = largest_cell_mm(maze, remedy);
    if (larger >= kLeastReadableMm) {
      report_text(Text::kSmallCells,
                  {millimetres(side), layout_options(remedy, layout), millimetres(larger)});
      return;
    }
  }
  report_text(Text::kSmallCellsEverywhere, {millimetres(side)});
}

}  // namespace

WorksheetMaze worksheet_maze(int32_t rows, int32_t columns, std::vector<uint8_t> cells,
                             Cell from, Cell to, const Options& options, std::string remake) {
  // The answers are the shortest paths unless a search is named.
  const SearchKind search = options.search_chosen ? options.search : SearchKind::kBreadthFirst;
  WorksheetMaze maze;
  maze.rows = rows;
  maze.columns = columns;
  maze.start = from;
  maze.target = to;
  maze.remake = std::move(remake);
  maze.texture = measure_texture(rows, columns, cells, from.row, from.column, to.row, to.column);
  maze.outside = outside_cells(rows, columns, cells);
  search_cells(search, rows, columns, std::vector<bool>(cells.begin(), cells.end()), from, to);
  maze.search = search;
  if (found) maze.path = path;
  // A wall follower in circles says so, as the dialogue does: a path may well exist.
  if (!found) maze.loop_steps = loop_steps;
  maze.cells = std::move(cells);
  return maze;
}

std::string search_options(const Options& options, std::optional<Cell> start,
                           std::optional<Cell> target) {
  std::string words;
  if (options.search_chosen) words += " --search " + std::string(search_name(options.search));
  for (const auto& [option, cell] :
       {std::pair{" --start ", start}, std::pair{" --target ", target}}) {
    if (cell) words += option + std::to_string(cell->row) + "," + std::to_string(cell->column);
  }
  return words;
}

WorksheetLayout worksheet_layout(const Options& options) {
  WorksheetLayout layout;
  layout.paper = options.paper ? *options.paper : locale_paper();
  layout.per_page = options.per_page;
  layout.cell_mm = options.cell_mm;
  layout.wall_mm = options.wall_mm;
  layout.landscape = options.landscape;
  layout.title = options.title;
  layout.note = options.note;
  return layout;
}

std::optional<int> refuse_worksheet_sizes(const Options& options, const WorksheetMaze& maze) {
  const WorksheetLayout layout = worksheet_layout(options);
  const double largest = largest_cell_mm(maze, layout);
  if (options.cell_mm && *options.cell_mm > largest + 1e-9) {
    // The largest that fits, as the option would take it, or none where even the least is too
    // large: a suggestion the option refuses would be no help.
    if (largest * 100 + 1e-9 < static_cast<double>(kLeastCellHundredths)) {
      report_text(Text::kCellBelowLeast, {millimetres(*options.cell_mm)});
    } else {
      report_text(Text::kCellTooLarge, {millimetres(*options.cell_mm), millimetres(largest)});
    }
    return 2;
  }
  const double cell = options.cell_mm ? *options.cell_mm : largest;
  if (options.wall_mm && *options.wall_mm >= cell / 2) {
    // Likewise a wall under half the cell only where --wall-mm takes one.
    if (cell / 2 * 100 <= static_cast<double>(kLeastWallHundredths) + 1e-9) {
      report_text(Text::kWallBelowLeast, {millimetres(*options.wall_mm), millimetres(cell)});
    } else {
      report_text(Text::kWallTooThick, {millimetres(*options.wall_mm), millimetres(cell / 2)});
    }
    return 2;
  }
  if (!options.cell_mm) warn_of_small_cells(layout, maze);
  return std::nullopt;
}

bool worksheet_on_standard_output(const Options& options) {
  return options.worksheet &&
         (*options.worksheet == "-" || own_descriptor_named(*options.worksheet) == 1);
}

bool write_worksheet_file(const Options& options, Worksheet& worksheet) {
  const std::string& file = *options.worksheet;
  if (!written_or_reported(write_worksheet(worksheet, file), Text::kDanglingWorksheetLink,
                           Text::kCannotWriteWorksheet, file)) {
    return false;
  }
  report_text(Text::kWorksheetWritten,
              {file, std::to_string(worksheet.Puzzles()), std::to_string(worksheet.Pages())});
  return true;
}
