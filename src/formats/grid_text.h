// The text of a maze on another grid (see cell_graph.h), read and written here. Its first line
// is "circle N", "hex RxC" or "triangle RxC", optionally followed by " start R,C target R,C";
// then one line a ring or a row, one character a cell: '.' for a cell outside the maze's
// shape, else a digit, the sum of the passages it opens toward the cells before it:
//   circle: 1 inward, 2 to the cell before it in its ring (cell 1's is the ring's last);
//   hex: 1 north, 2 north-west, 4 north-east;
//   triangle: 1 west, 2 north.
// Every passage is so written once, by one of its two cells.
#ifndef MAZE_FORMATS_GRID_TEXT_H_
#define MAZE_FORMATS_GRID_TEXT_H_

#include <optional>
#include <string>
#include <string_view>

#include "formats/maze_file.h"
#include "search/cell_graph.h"

// Whether a file that begins with `head` is such a text: its first word is a grid's name other
// than the square's, followed by a space.
bool is_grid_text(std::string_view head);

// The text of `maze`, its ends on the first line where they are not default_ends's.
std::string grid_text(const GridMaze& maze);

// Reads the text in `bytes`, of the file `name`, into `maze`. Returns the reason, naming the
// line and the column (from 1) where it went wrong, when it is not such a text: a first line
// unread, a byte that is no cell, a passage out of the grid or into a cell outside the shape, a
// line of the wrong count of cells, too few or too many lines; `maze` is then unspecified.
std::optional<MazeFileError> read_grid_text(std::string_view bytes, const std::string& name,
                                            GridMaze& maze);

#endif  // MAZE_FORMATS_GRID_TEXT_H_
