// What a search tells about its moves, for those who ask: the statistics and the animation.
#ifndef MAZE_SEARCH_OBSERVER_H_
#define MAZE_SEARCH_OBSERVER_H_

#include <cstdint>

#include "search/state.h"

// One step of a walker: the cell it moved into, the way it faces there (a move of dx and dy),
// whether the path follows it (extended by the cell, or cut back to it when the cell is on the
// path already) or stays as it was, and whether it stands there for the first time.
struct WalkerStep {
  Cell cell;
  uint8_t heading;
  bool path_follows;
  bool first_visit;
};

// Told of every move of a search. The start, which the dialogue enters before the search
// begins, is not told.
class SearchObserver {
 public:
  // The depth-first search entered `cell`, which joins the path; a search that keeps a list
  // reached it for the first time: it joins the list.
  virtual void Entered(const Cell& cell) = 0;
  // The depth-first search left `cell` for good, all its moves tried; it leaves the path.
  virtual void Left(const Cell& cell) = 0;
  // A search that keeps a list took `cell` from it and is about to reach its neighbours.
  virtual void Expanded(const Cell& cell) = 0;
  // A walker took a step.
  virtual void Walked(const WalkerStep& step) = 0;
  // Dead-end filling filled `cell`, a dead end: no search enters it after.
  virtual void Filled(const Cell& cell) = 0;
  // The target has been reached, and `path` holds the path, which is about to be reported.
  virtual void Found() = 0;

 protected:
  ~SearchObserver() = default;
};

// The observer of a search that nobody watches: a search made for it compiles its calls to
// nothing.
struct NoObserver {
  void Entered(const Cell&) {}
  void Left(const Cell&) {}
  void Expanded(const Cell&) {}
  void Walked(const WalkerStep&) {}
  void Filled(const Cell&) {}
  void Found() {}
};

// Tells two observers of every move.
class ObserverPair final : public SearchObserver {
 public:
  ObserverPair(SearchObserver& first, SearchObserver& second) : first_(first), second_(second) {}
  void Entered(const Cell& cell) override {
    first_.Entered(cell);
    second_.Entered(cell);
  }
  void Left(const Cell& cell) override {
    first_.Left(cell);
    second_.Left(cell);
  }
  void Expanded(const Cell& cell) override {
    first_.Expanded(cell);
    second_.Expanded(cell);
  }
  void Walked(const WalkerStep& step) override {
    first_.Walked(step);
    second_.Walked(step);
  }
  void Filled(const Cell& cell) override {
    first_.Filled(cell);
    second_.Filled(cell);
  }
  void Found() override {
    first_.Found();
    second_.Found();
  }

 private:
  SearchObserver& first_;
  SearchObserver& second_;
};

#endif  // MAZE_SEARCH_OBSERVER_H_
