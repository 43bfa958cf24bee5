// The program's own text form of a maze, as --generate writes it and the editor reads and
// writes it: "rows columns", then a line a row of 0s (open) and 1s (blocked).
#ifndef MAZE_FORMATS_MAZE_TEXT_H_
#define MAZE_FORMATS_MAZE_TEXT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/byte_sink.h"

// Whether the platform's text files end their lines with CR LF, as the C runtime writes them
// into a file or a pipe on Windows.
#ifdef _WIN32
constexpr bool kTextFilesEndLinesWithCrLf = true;
#else
constexpr bool kTextFilesEndLinesWithCrLf = false;
#endif  // _WIN32

struct MazeCells {
  int32_t rows = 0;
  int32_t columns = 0;
  std::vector<uint8_t> cells;  // row by row, 1 for blocked
};

// Writes `cells` (rows x columns, row by row) as the dialogue reads a maze: "rows columns", then
// a line a row of 0s and 1s separated by single spaces, every line ended by "\n".
void write_maze(int32_t rows, int32_t columns, const std::vector<uint8_t>& cells, ByteSink& out);

// The same as a string.
std::string maze_text(const MazeCells& maze);

// `maze` in the layout of `text`, a clean maze of the same size (see parse_maze_text): every
// byte as in `text` but the cells, each the digit of `maze`'s cell.
std::string maze_text_in_layout(std::string_view text, const MazeCells& maze);

// Reads a clean maze: a size of 1 to 1000 each, then exactly rows x columns cells, each 0 or 1,
// and nothing else but white space (spaces, tabs, line breaks, CR). Nothing for anything else.
std::optional<MazeCells> parse_maze_text(std::string_view text);

#endif  // MAZE_FORMATS_MAZE_TEXT_H_
