// Wall text: a maze drawn with walls between its cells, as maze generators print them. Lines of
// posts and walls ('+' or 'o' posts, '-' walls, spaces) alternate with lines of cells ('|'
// walls, spaces), every cell as wide as the posts of the first line say; or the same in box
// drawing (UTF-8 or GBK). A maze of R x C cells is read as the block maze of (2R + 1) x
// (2C + 1) cells: the cell (r, c) is the block (2r, 2c), the posts between are blocked, and a
// wall between two posts is blocked where drawn, open where not.
#ifndef MAZE_FORMATS_WALL_TEXT_H_
#define MAZE_FORMATS_WALL_TEXT_H_

#include <optional>
#include <string>
#include <string_view>

#include "formats/maze_file.h"

// The most cells a side that wall text may have: its block maze is then 999 a side.
constexpr int32_t kMaxWallSide = (kMaxSide - 1) / 2;

// Whether text whose first line (a byte-order mark and empty lines before it aside) is `line`
// is wall text: the line begins with a post and holds a wall, in ASCII or box drawing.
bool is_wall_text(std::string_view line);

// Box drawing's character for a post where walls meet it from above, the right, below and the
// left, in UTF-8 or in GBK (which has no half lines: a wall that ends there goes on through).
std::string_view box_post(bool up, bool right, bool down, bool left, bool gbk);

// The wall text of the block maze `maze` in `style`, lines ended with CR LF where `crlf`: `S` in
// the start's cell where `start_marked`, the style's target mark in the target's where
// `target_marked` and in the other targets' cells, each in the middle of the cell.
std::string wall_text_bytes(const MazeCells& maze, const WallStyle& style, bool crlf,
                            const Cell& start, bool start_marked, const Cell& target,
                            bool target_marked);

// Reads the wall text `text` of the file `name` into `file`: its block maze; `S` in a cell the
// start; `G`, `E` or `T` the target, the first in reading order where there are several (their
// number in `file.target_marks`); else the doors, else the top-left and bottom-right cells.
std::optional<MazeFileError> read_wall_text(std::string_view text, const std::string& name,
                                            MazeFile& file);

#endif  // MAZE_FORMATS_WALL_TEXT_H_
