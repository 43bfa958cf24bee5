// The path report: every cell of `path` as (row,column), joined by ->, with no line break.
#ifndef MAZE_SEARCH_REPORT_H_
#define MAZE_SEARCH_REPORT_H_

#include "search/byte_sink.h"

// Writes the report of `path` to `out`, in blocks of up to 64 KiB; writes nothing for an
// empty path.
void write_report(ByteSink& out);

#endif  // MAZE_SEARCH_REPORT_H_
