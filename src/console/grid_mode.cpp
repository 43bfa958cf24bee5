// The dialogue for a maze of another grid read from FILE: the search and its path.
#include <string>
#include <utility>
#include <vector>

#include "console/error_line.h"
#include "console/modes.h"
#include "search/grid_search.h"
#include "search/search_kind.h"
#include "terminal/key_wait.h"

namespace {

// The first option given that such a maze does not have yet, else "".
std::string refused_option(const Options& options) {
  // The order here decides which name is reported when several are given: --gif with --draw yields
  // "--draw".
  const std::pair<bool, const char*> views[] = {{options.draw, "--draw"},
                                                {options.picture.has_value(), "--picture"},
                                                {options.gif.has_value(), "--gif"},
                                                {options.animate.has_value(), "--animate"},
                                                {options.stats, "--stats"},
                                                {options.compare, "--compare"},
                                                {options.worksheet.has_value(), "--worksheet"},
                                                {options.measure, "--measure"}};
  for (const auto& [given, name] : views) {
    if (given) return name;
  }
  // Tested after the views, so an unsupported search is named only when none of them was given.
  if (!searches_grids(options.search))
    return "--search " + std::string(search_name(options.search));
  return "";
}

}  // namespace

// Returns 2 for a refused option and 1 for an end outside the maze, both before anything is
// appended to `output`. A maze without a path is still an answer and returns 0.
int grid_dialogue(const Options& options, const GridMaze& maze, Output& output, Charset charset) {
  const std::string refused = refused_option(options);
  if (!refused.empty()) {
    report_error(Text::kGridNotShown, refused);
    return 2;
  }
  // Index 0 is the start and 1 the target in both arrays, so each option replaces just its own
  // end: with options.start alone, the target stays maze.target.
  int32_t ends[2] = {maze.start, maze.target};
  const std::optional<Cell> given[2] = {options.start, options.target};
  for (int i = 0; i < 2; ++i) {
    if (!given[i]) continue;
    ends[i] = maze.graph.cell_at(given[i]->row, given[i]->column);
    // A negative index marks a position without a cell, and must be caught before grid_path is
    // given the ends.
    if (ends[i] < 0) {
      report_error(Text::kGridEndOutside, "(" + std::to_string(given[i]->row) + "," +
                                              std::to_string(given[i]->column) + ")");
      return 1;
    }
  }
  const std::vector<int32_t> path = grid_path(maze, ends[0], ends[1], options.search);
  if (path.empty()) {
    output.Append(text_bytes(Text::kNoPath, charset));
  } else {
    const std::string names = path_names(maze.graph, path);
    output.Append(names.data(), names.size());
  }
  output.Append("\n", 1);
  output.Append(text_bytes(Text::kPressAnyKey, charset));
  // Flushed before the wait, so that the answer and the prompt are not left in a buffer while the
  // program waits for a key.
  output.Flush();
  wait_for_key(1);
  return 0;
}
