// The figures of one search: how long its path, how much of the maze it searched, how long it
// took.
#ifndef MAZE_SEARCH_STATISTICS_H_
#define MAZE_SEARCH_STATISTICS_H_

#include <chrono>
#include <cstdint>

#include "search/observer.h"

struct SearchStatistics {
  bool found = false;
  uint64_t path_cells = 0;  // the reported path's cells, start and target included
  uint64_t entered = 0;     // cells entered (depth first) or reached (breadth first), the start too
  uint64_t retreats = 0;    // cells left again (depth first)
  uint64_t expanded = 0;    // cells taken from the list and expanded (the other searches)
  uint64_t steps = 0;       // steps walked (the walkers), cells filled (dead-end filling)
  uint64_t loop_length = 0;  // a wall follower walking a loop: the loop's steps; else 0
  double milliseconds = 0;  // the search alone, until the target is reached or the search ends
};

// Counts a search's moves and times it from its construction. A final class, so that a search
// made for it calls it directly.
class StatisticsCounter final : public SearchObserver {
 public:
  StatisticsCounter() : start_(std::chrono::steady_clock::now()) {}
  void Entered(const Cell&) override { ++statistics_.entered; }
  void Left(const Cell&) override { ++statistics_.retreats; }
  void Expanded(const Cell&) override { ++statistics_.expanded; }
  void Walked(const WalkerStep& step) override {
    ++statistics_.steps;
    if (step.first_visit) ++statistics_.entered;
  }
  void Filled(const Cell&) override { ++statistics_.steps; }
  // The clock stops here: the report that follows is writing, not searching.
  void Found() override {
    statistics_.found = true;
    Stop();
  }
  // The figures once the search has returned; `path_cells` is the length of `path` then.
  SearchStatistics Finish(uint64_t path_cells) {
    if (!statistics_.found) Stop();
    statistics_.entered += 1;  // the start, entered before the search begins
    statistics_.path_cells = statistics_.found ? path_cells : 0;
    statistics_.loop_length = loop_length;
    // A wall follower's loop closes with a step that no view shows as a move: counted too, as
    // the line that says it walked a loop counts it.
    if (loop_length > 0) statistics_.steps = loop_steps;
    return statistics_;
  }

 private:
  void Stop() {
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start_;
    statistics_.milliseconds = elapsed.count();
  }
  std::chrono::steady_clock::time_point start_;
  SearchStatistics statistics_;
};

#endif  // MAZE_SEARCH_STATISTICS_H_
