// The maze drawn as text, one character a cell.
#ifndef MAZE_VIEW_DRAWING_H_
#define MAZE_VIEW_DRAWING_H_

#include <string_view>

#include "formats/maze_file.h"
#include "search/byte_sink.h"
#include "text/texts.h"
#include "view/cell_classes.h"

// The character of each class, indexed by CellClass: '.', 'o', '#', '*', ' '.
extern const char kCellSymbols[5];
// The Select Graphic Rendition sequence of each class, indexed by CellClass; each sets every
// attribute, so that none of the one before it stays.
extern const std::string_view kCellColours[5];
// Back to the terminal's default attributes.
extern const std::string_view kDefaultColour;

// The character of the cell (row, column) of `grid`: its class's, or 'S' at the start and 'T' at
// the target where the grid marks them.
char drawn_symbol(const CellGrid& grid, int32_t row, int32_t column);

// Writes one line per row of `grid`, each ended by "\n", one character per cell: '*' on the
// path, '#' blocked, 'o' entered, '.' open; 'S' and 'T' over them where marked. The characters are ASCII, the same in every
// character set the program writes. With `colour`, ANSI colour sequences surround them for a
// terminal. Writes nothing for an empty grid. A maze in a shape that meets its grid's edge is
// drawn in the ring that framed_grid gives it: its outline '#', the rest of the ring spaces.
void write_drawing(const CellGrid& grid, bool colour, ByteSink& out);

// The same for the block maze of wall text, drawn in the style it was read in: its posts and
// walls (box drawing in `charset`), and in each cell and each gap in a wall the symbol that
// write_drawing writes for its block ('*', 'o', 'S', 'T'; a space for '.'), in the middle of a
// cell's width. Trailing spaces are left out where there are no colours.
void write_wall_drawing(const CellGrid& grid, const WallStyle& style, Charset charset,
                        bool colour, ByteSink& out);

#endif  // MAZE_VIEW_DRAWING_H_
