// A maze file of any kind, read as its kind says or written back in its kind: the one place where
// the kind of a file chooses its reader and its writer (text formats, pictures through the
// grid finder).
#ifndef MAZE_SCAN_MAZE_SCAN_H_
#define MAZE_SCAN_MAZE_SCAN_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/maze_file.h"

// Reads the maze in `bytes`, the content of the file `name` (named in errors), whatever its
// kind; the maze text must be clean (see parse_maze_text). A picture's pixels are kept in
// `file.pixels` with `keep_pixels`. Returns the reason when it holds no maze of at most 1000
// rows and columns; `file` is then unspecified.
std::optional<MazeFileError> read_maze_file(std::string_view bytes, const std::string& name,
                                            MazeFile& file, bool keep_pixels = false);

// The shape in `bytes`, the content of the file `name`, for a maze of `rows` x `columns`: 1 for
// each cell the shape takes, row by row. The file is any picture or maze file read here, taken
// as a silhouette: a picture's dark part (darker than halfway between its dark and its light
// tones, or where it is all of one tone, darker than 30 %), a maze's blocked cells; scaled to
// the maze, each cell taking the shape at its middle. Returns the reason when it cannot be read.
std::optional<MazeFileError> read_shape_file(std::string_view bytes, const std::string& name,
                                             int32_t rows, int32_t columns,
                                             std::vector<uint8_t>& shape);

// The bytes of a file of `format`'s kind that holds `maze` (of the same size as format's) with
// `start` and `target`: the maze text in the layout of `format.text` (its spaces, empty lines
// and line ends), or in the program's own with CR LF where `format.crlf`; a black and white
// picture of `format.corridor` pixels a block (a wall picture's lines `format.line` wide); or the
// art with the characters it was read with and the trailing spaces, line ends and empty lines that
// followed them, a cell changed from open to blocked taking the art's first blocked character, and
// back its first open one, and its marks on the start and the target where it had them and they are
// open. Returns "" on success, else the encoder's reason.
std::string maze_file_bytes(const MazeFile& format, const MazeCells& maze, const Cell& start,
                            const Cell& target, std::string* bytes);

// Whether the file that maze_file_bytes makes of these gives back `start` and `target` when
// read: by its marks or its doors, or as the corners (1, 1) and (rows, columns).
bool keeps_ends(const MazeFile& format, const MazeCells& maze, const Cell& start,
                const Cell& target);

#endif  // MAZE_SCAN_MAZE_SCAN_H_
