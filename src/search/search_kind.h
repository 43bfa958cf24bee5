// The searches the program offers, and their names on the command line.
#ifndef MAZE_SEARCH_SEARCH_KIND_H_
#define MAZE_SEARCH_SEARCH_KIND_H_

#include <optional>
#include <string_view>

enum class SearchKind {
  kDepthFirst,    // dfs: the first path found, right, left, up, down
  kBreadthFirst,  // bfs: a shortest path
  kAStar,         // astar: a shortest path, by g + h
  kGreedy,        // greedy: best first by h alone, a path not always shortest
  kLeftHand,      // left-hand: a walker keeping its left hand on the wall
  kRightHand,     // right-hand: the same with its right hand
  kTremaux,       // tremaux: a walker marking the passages it goes through
  kDeadEndFilling,  // dead-end-filling: dead ends filled, then depth first in what is left
};

constexpr SearchKind kSearchKinds[] = {
    SearchKind::kDepthFirst, SearchKind::kBreadthFirst, SearchKind::kAStar,
    SearchKind::kGreedy,     SearchKind::kLeftHand,     SearchKind::kRightHand,
    SearchKind::kTremaux,    SearchKind::kDeadEndFilling};

// The name of `kind` on the command line.
constexpr std::string_view search_name(SearchKind kind) {
  constexpr std::string_view kNames[] = {"dfs",       "bfs",        "astar",   "greedy",
                                         "left-hand", "right-hand", "tremaux", "dead-end-filling"};
  return kNames[static_cast<int>(kind)];
}

// The search that `name` names; nothing for any other text.
inline std::optional<SearchKind> search_named(std::string_view name) {
  for (const SearchKind kind : kSearchKinds) {
    if (search_name(kind) == name) return kind;
  }
  return std::nullopt;
}

// Whether the search takes cells from a list (a queue, an open list) and so expands them,
// rather than walking one path.
constexpr bool expands_cells(SearchKind kind) {
  return kind == SearchKind::kBreadthFirst || kind == SearchKind::kAStar ||
         kind == SearchKind::kGreedy;
}

// Whether the search is a walker, one cell a step, with a heading (the wall followers, Tremaux).
constexpr bool walks(SearchKind kind) {
  return kind == SearchKind::kLeftHand || kind == SearchKind::kRightHand ||
         kind == SearchKind::kTremaux;
}

// Whether a walker follows a wall, and so may walk a loop without end.
constexpr bool follows_wall(SearchKind kind) {
  return kind == SearchKind::kLeftHand || kind == SearchKind::kRightHand;
}

#endif  // MAZE_SEARCH_SEARCH_KIND_H_
