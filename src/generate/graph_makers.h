// Mazes on the grids of other cells (see cell_graph.h): the algorithms that grow over any
// graph, written once against its cells and their neighbours.
#ifndef MAZE_GENERATE_GRAPH_MAKERS_H_
#define MAZE_GENERATE_GRAPH_MAKERS_H_

#include "generate/generator.h"
#include "search/cell_graph.h"

// The grid of `recipe` (its grid, rows and columns, or rings in rows), as made by
// grid_graph's functions.
CellGraph recipe_graph(const MazeRecipe& recipe);

// A maze on `graph`, which must be one connected part (a triangle grid one column wide is not,
// past two rows): a spanning tree of its cells by the recipe's algorithm (one that
// takes_shape), with the recipe's loops opened after, and the ends default_ends gives; the same
// passages for the same recipe on every platform. The algorithms that work by rows and columns
// are refused before this is called.
GridMaze generate_grid_maze(const CellGraph& graph, const MazeRecipe& recipe);

#endif  // MAZE_GENERATE_GRAPH_MAKERS_H_
