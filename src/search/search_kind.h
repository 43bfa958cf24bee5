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
};

constexpr SearchKind kSearchKinds[] = {SearchKind::kDepthFirst, SearchKind::kBreadthFirst,
                                       SearchKind::kAStar, SearchKind::kGreedy};

// The name of `kind` on the command line.
constexpr std::string_view search_name(SearchKind kind) {
  constexpr std::string_view kNames[] = {"dfs", "bfs", "astar", "greedy"};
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
constexpr bool expands_cells(SearchKind kind) { return kind != SearchKind::kDepthFirst; }

#endif  // MAZE_SEARCH_SEARCH_KIND_H_
