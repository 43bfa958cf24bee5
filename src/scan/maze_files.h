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

#include "files/input.h"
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

// How many first bytes of a maze file tell its kind and its largest size.
constexpr size_t kMazeFileHead = 65536;

// The most bytes that a file whose first bytes are `head` (kMazeFileHead of them, or all of a
// shorter file) may have and still hold a maze read here, by its kind:
//   - a picture: 16 MiB and 8 bytes a pixel of the size its header gives (a 16-bit PNG with
//     alpha stored without compression takes 8, a JPEG or a GIF's frame less; the 16 MiB for
//     profiles, thumbnails and text), the pixels at most kMaxPixels, and as many where the
//     header gives no size;
//   - this program's SVG: 64 bytes for each of 1000 x 1000 cells;
//   - wall text: 8 bytes for each of 2001 x 2001 characters;
//   - maze text and text art: 16 bytes for each of 1000 x 1000 cells (a character of up to
//     4 bytes, the rest space and line ends);
//   - a file of a kind read nowhere here, which its first bytes refuse: kMazeFileHead.
uint64_t largest_maze_file(std::string_view head);

// How read_maze_bytes ended.
struct WholeRead {
  std::string failure;     // the system's reason a read failed, else ""
  uint64_t too_large = 0;  // refused as too large: the most bytes its kind may have; else 0
};

// Reads `file` whole into `*bytes` where it holds no more than largest_maze_file allows by its
// first bytes: a regular file whose size says it is larger is refused with no more than its
// first kMazeFileHead bytes read, a pipe or a device once its bytes pass the bound; a file of
// a kind read nowhere here is read no further than those bytes, which refuse it. Returns how
// it ended; `*bytes` is unspecified when it failed or was refused.
WholeRead read_maze_bytes(WholeFile& file, std::string* bytes);

#endif  // MAZE_SCAN_MAZE_SCAN_H_
