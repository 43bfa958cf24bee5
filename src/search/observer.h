// What a search tells about its moves, for those who ask: the statistics and the animation.
#ifndef MAZE_SEARCH_OBSERVER_H_
#define MAZE_SEARCH_OBSERVER_H_

#include "search/state.h"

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
  void Found() override {
    first_.Found();
    second_.Found();
  }

 private:
  SearchObserver& first_;
  SearchObserver& second_;
};

#endif  // MAZE_SEARCH_OBSERVER_H_
