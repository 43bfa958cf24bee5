/*
 * Loads a typed maze into the shared state, runs one search on it and returns its figures; the
 * comparison reloads the same maze for each kind, since a search marks cells.
 */
#include "search/search.h"

#include "search/state.h"

namespace {

class DiscardingSink final : public ByteSink {
 public:
  void Append(const char*, size_t) override {}
};

}  // namespace

SearchStatistics search_cells(SearchKind kind, int32_t rows, int32_t columns,
                              const std::vector<bool>& typed, Cell from, Cell to,
                              MoveLog* moves) {
  // Must come before the new size is set: it clears the old marks by the old n and m, then zeroes
  // both.
  reset_state();
  n = rows;
  m = columns;
  start = from;
  target = to;
  size_t index = 0;
  for (int32_t row = 1; row <= n; ++row) {
    for (int32_t column = 1; column <= m; ++column) maps[row][column] = typed[index++];
  }
  // Done after the copy, which would overwrite the mark.
  maps[start.row][start.column] = true;
  path.assign(1, start);
  DiscardingSink nowhere;
  // Built after the loading, so its clock leaves that out.
  StatisticsCounter counter;
  if (moves == nullptr) {
    run_search(kind, nowhere, counter);
  } else {
    ObserverPair both(*moves, counter);
    run_search(kind, nowhere, both);
  }
  return counter.Finish(path.size());
}

std::vector<SearchFigures> compare_searches(const std::vector<bool>& typed) {
  std::vector<SearchFigures> figures;
  const Cell from = start, to = target;
  for (const SearchKind kind : kSearchKinds) {
    figures.push_back({kind, search_cells(kind, n, m, typed, from, to)});
  }
  return figures;
}
