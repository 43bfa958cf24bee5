// --grid on the command line: the grid's size and what it does not take yet.
#ifndef MAZE_CONSOLE_GRID_OPTIONS_H_
#define MAZE_CONSOLE_GRID_OPTIONS_H_

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/option_values.h"
#include "generate/generator.h"

// Sets the grid of `recipe` (--generate's, its size read as RxC) to `grid`, the square's when
// none, and a circle's rings to `rings` (--generate's value where it was a number alone, else
// ""). Returns the mistake: a size that is not the grid's, a triangle grid of one column and more
// than two rows, an algorithm that works by rows and columns or --walls, or one of `views`
// (whether given, the option's name) given for another grid than the square's, which the views
// do not draw yet; `recipe` is then unspecified.
std::optional<UsageError> take_grid(std::optional<GridKind> grid, const std::string& rings,
                                    const std::vector<std::pair<bool, const char*>>& views,
                                    MazeRecipe& recipe);

#endif  // MAZE_CONSOLE_GRID_OPTIONS_H_
