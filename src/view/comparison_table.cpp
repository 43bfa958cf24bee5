#include "view/comparison_table.h"

#include <algorithm>
#include <cstdio>

namespace {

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
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", figure.milliseconds);
    rows.push_back({std::string(search_name(search.kind)),
                    figure.found ? std::to_string(figure.path_cells)
                                 : std::string(text_bytes(Text::kCompareNoPath, charset)),
                    std::to_string(figure.entered), expands ? std::to_string(figure.expanded) : "-",
                    expands ? "-" : std::to_string(figure.retreats), time});
  }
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
      const std::string padding(widths[column] - display_width(row[column], charset), ' ');
      if (column > 0) line += "  ";
      line += column == 0 ? row[column] + padding : padding + row[column];
    }
    table += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
  }
  return table;
}
