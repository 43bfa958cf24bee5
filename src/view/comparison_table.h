// The table of every search's figures on one maze that --compare writes.
#ifndef MAZE_VIEW_COMPARISON_TABLE_H_
#define MAZE_VIEW_COMPARISON_TABLE_H_

#include <string>
#include <vector>

#include "search/search.h"
#include "text/texts.h"

// The table of `figures`, a line a search under a line of headings, each line ended by a line
// break, in `charset`: the name, the path's cells (or no path), the cells reached (entered, for
// depth first), the cells expanded, the retreats (depth first), the milliseconds; "-" where a
// figure does not apply. Columns are padded with spaces to line up in a terminal, where a
// Chinese character takes two columns.
std::string comparison_table(const std::vector<SearchFigures>& figures, Charset charset);

#endif  // MAZE_VIEW_COMPARISON_TABLE_H_
