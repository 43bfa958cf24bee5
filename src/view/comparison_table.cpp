/*
 * Lays out the table in two passes: every row becomes text first, because a column's width is
 * known only once its widest entry is, and then each entry is padded to that width and joined.
 */
#include "view/comparison_table.h"

#include <algorithm>
#include <cstdio>

namespace {

// Keeps empty parts, so "a\t\tb" gives three, and the text after the last tab makes one more: n
// tabs give n + 1 parts.
std::vector<std::string> split_at_tabs(std::string_view text) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t tab; (tab = text.find('\t', from)) != std::string_view::npos; from = tab + 1) {
    parts.emplace_back(text.substr(from, tab - from));
  }
  parts.emplace_back(text.substr(from));
  return parts;
}

}  // namespace

std::string comparison_table(const std::vector<SearchFigures>& figures, Charset charset) {
  std::vector<std::vector<std::string>> rows = {
      split_at_tabs(text_bytes(Text::kCompareHeading, charset))};
  for (const SearchFigures& search : figures) {
    const SearchStatistics& figure = search.statistics;
    const bool expands = expands_cells(search.kind);
    const bool retreats =
        search.kind == SearchKind::kDepthFirst || search.kind == SearchKind::kDeadEndFilling;
    const bool steps = walks(search.kind) || search.kind == SearchKind::kDeadEndFilling;
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", figure.milliseconds);
    // Without a path, a positive loop length takes precedence over the plain no-path text.
    std::string path = figure.found ? std::to_string(figure.path_cells)
                       : figure.loop_length > 0
                           ? format_text(Text::kCompareLoop, charset,
                                         {std::to_string(figure.loop_length)})
                           : std::string(text_bytes(Text::kCompareNoPath, charset));
    rows.push_back({std::string(search_name(search.kind)), path, std::to_string(figure.entered),
                    expands ? std::to_string(figure.expanded) : "-",
                    retreats ? std::to_string(figure.retreats) : "-",
                    steps ? std::to_string(figure.steps) : "-", time});
  }
  // The heading sets the number of columns, so it must split into at least the seven parts that
  // each row of figures has: `widths` is indexed by every row's columns.
  std::vector<size_t> widths(rows[0].size());
  for (const auto& row : rows) {
    for (size_t column = 0; column < row.size(); ++column) {
      widths[column] = std::max(widths[column], display_width(row[column], charset));
    }
  }
  // The names to the left, the figures to the right, two spaces between columns.
  std::string table;
  for (const auto& row : rows) {
    std::string line;
    for (size_t column = 0; column < row.size(); ++column) {
      // Measured in terminal columns, not bytes; the width is the column's maximum, so the
      // subtraction cannot wrap below zero.
      const std::string padding(widths[column] - display_width(row[column], charset), ' ');
      if (column > 0) line += "  ";
      line += column == 0 ? row[column] + padding : padding + row[column];
    }
    table += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
  }
  return table;
}
