// Every search on one maze, and the table of their figures that --compare writes.
#ifndef MAZE_CONSOLE_COMPARE_H_
#define MAZE_CONSOLE_COMPARE_H_

#include <string>
#include <vector>

#include "console/texts.h"
#include "search/search_kind.h"
#include "search/statistics.h"

struct SearchFigures {
  SearchKind kind;
  SearchStatistics statistics;
};

// Runs each search once, in the order of kSearchKinds, on the maze of n x m cells `typed` (as
// typed_cells gives them), writing no report. Leaves the state as the last search left it.
std::vector<SearchFigures> compare_searches(const std::vector<bool>& typed);

// The table of `figures`, a line a search under a line of headings, each line ended by a line
// break, in `charset`: the name, the path's cells (or no path), the cells reached (entered, for
// depth first), the cells expanded, the retreats (depth first), the milliseconds; "-" where a
// figure does not apply. Columns are padded with spaces to line up in a terminal, where a
// Chinese character takes two columns.
std::string comparison_table(const std::vector<SearchFigures>& figures, Charset charset);

#endif  // MAZE_CONSOLE_COMPARE_H_
