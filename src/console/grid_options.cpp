/*
 * Settles the grid of a maze to be generated and checks the rest of the recipe against it,
 * returning at the first mistake. Size errors therefore come before those of algorithm and views,
 * and the recipe is already partly changed when one is returned.
 */
#include "console/grid_options.h"

std::optional<UsageError> take_grid(std::optional<GridKind> grid, const std::string& rings,
                                    const std::vector<std::pair<bool, const char*>>& views,
                                    MazeRecipe& recipe) {
  recipe.grid = grid.value_or(GridKind::kSquare);
  if (recipe.grid == GridKind::kCircle) {
    uint64_t count;
    // `count` is unset until parse_number succeeds, so the range test must come second.
    if (!parse_number(rings, kMostRings, count) || count < kFewestRings) {
      // Empty `rings` means the size came as RxC, so the error shows that, such as 20x30.
      return UsageError{Text::kBadRings, rings.empty() ? std::to_string(recipe.rows) + "x" +
                                                             std::to_string(recipe.columns)
                                                       : rings};
    }
    recipe.rows = static_cast<int32_t>(count);
    recipe.columns = 0;
  } else if (!rings.empty()) {
    return UsageError{Text::kBadSize, rings};
  }
  // Triangles one column wide pair off, each up with the down one below it: more rows than
  // two are parts that no maze joins.
  if (recipe.grid == GridKind::kTriangle && recipe.columns == 1 && recipe.rows > 2) {
    return UsageError{Text::kTriangleColumn, std::to_string(recipe.rows) + "x1"};
  }
  // The square leaves here, so no check below limits it.
  if (recipe.grid == GridKind::kSquare) return std::nullopt;
  if (recipe.kind == MazeKind::kWalls) return UsageError{Text::kGridAlgorithm, "--walls"};
  if (!takes_shape(recipe.algorithm)) {
    return UsageError{Text::kGridAlgorithm, algorithm_name(recipe.algorithm)};
  }
  for (const auto& [given, name] : views) {
    if (given) return UsageError{Text::kGridNotShown, name};
  }
  return std::nullopt;
}
