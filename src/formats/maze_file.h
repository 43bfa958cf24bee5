// The kinds of file that hold a maze, told apart by their content (the maze text that the
// dialogue reads, text art, wall text, pictures), and what any of them holds: its cells, its
// ends where it gives them, and how it was written, so that it is written back so.
#ifndef MAZE_FORMATS_MAZE_FILE_H_
#define MAZE_FORMATS_MAZE_FILE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/maze_text.h"
#include "formats/png_file.h"
#include "search/cell_graph.h"
#include "search/state.h"
#include "text/texts.h"

enum class MazeFileKind {
  kText,     // "rows columns" and the cells, as the dialogue reads them
  kPicture,  // a PNG: dark pixels blocked, light ones open
  kArt,      // lines of characters, one a cell: '#' blocked, '.' open, 'S' the start, ...
  kGif,      // a GIF, its first frame read as a picture is; read, never written
  kSvg,      // this program's own SVG: its rectangles, a cell a unit; read, never written
  kWallText,  // walls drawn between cells (see wall_text.h); read, never written
  kJpeg,      // a JPEG, read as a picture is; read, never written
  kGridText,  // a maze on another grid (see grid_text.h); read here, written by --generate
};

// The colours this program paints the start and the target in, which read back as those ends.
constexpr Rgb kStartMarkColour = {0x00, 0x9e, 0x73};   // bluish green
constexpr Rgb kTargetMarkColour = {0xf0, 0xe4, 0x42};  // yellow
constexpr Rgb kPathMarkColour = {0xd5, 0x5e, 0x00};    // vermillion, a path's
constexpr Rgb kEnteredColour = {0x56, 0xb4, 0xe9};     // sky blue, the cells a search entered

// The UTF-8 byte-order mark, which a file may begin with and which is no part of its maze.
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

// How text art was written, so that it is written back so.
struct TextArt {
  // Each row's cells as the file spells them (one character, in UTF-8 or GBK); "" for a cell
  // past the end of a line shorter than the longest.
  std::vector<std::vector<std::string>> cells;
  std::string first_blocked = "#";  // the first blocked and open characters in reading order
  std::string first_open = ".";
  std::string start_mark;   // "S" where the art marks the start, else ""
  std::string target_mark;  // "E" or "T" where the art marks the target, else ""
  // What follows each row's cells on its line as read: its trailing spaces (open cells that
  // make no column) and its line end (LF, CR LF or CR); and the empty lines after the last row.
  std::vector<std::string> line_ends;
  std::string tail;
};

// How wall text drew its maze, so that the answer is drawn the same way.
struct WallStyle {
  int32_t cell_width = 0;  // characters a cell; 0 for a maze that is no wall text
  bool box = false;        // box drawing rather than posts, '-' and '|'
  char post = '+';         // the ASCII drawing's post
  bool gbk = false;        // box drawing in GBK rather than UTF-8
  char target_mark = 'T';  // the target's mark as read, written back so
  bool start_marked = false, target_marked = false;  // the text marks them
  std::vector<Cell> other_targets;  // the marks after the first, kept where they are
};

struct MazeFile {
  MazeFileKind kind = MazeFileKind::kText;
  MazeCells maze;
  // Where the art's marks, or else a picture's or the art's doors (exactly two open cells on
  // the border; or, where the art marks one end alone, exactly one other), put the start and
  // the target; not set for the maze text.
  std::optional<Cell> start, target;
  // Where a picture's blocks lie: block c (from 0) takes the pixels from column_edges[c] up to
  // column_edges[c + 1], so for rows; `corridor` is the width of a cell's inside, and `line`
  // the width of a wall picture's lines (0 for blocks).
  std::vector<uint32_t> column_edges, row_edges;
  uint32_t corridor = 0, line = 0;
  RgbImage pixels;    // a picture's, as decoded, when read_maze_file was asked to keep them
  TextArt art;
  bool crlf = false;  // the maze text's or the art's lines end with CR LF, as its first does
  bool byte_order_mark = false;  // the maze text or the art begins with kByteOrderMark
  int32_t target_marks = 0;      // wall text's target marks, of which the first is the target
  WallStyle walls;               // wall text's style
  GridMaze grid;      // kGridText's maze; `maze` stays empty
  std::string text;   // the maze text as read, whose layout a write keeps; "" for a new maze
  // A picture of this program's own, read by the size it carries: its ends are its marks or
  // else the dialogue's own, (1, 1) and the last cell, blocked or not, never its doors.
  bool own_picture = false;
};

// Where a picture's or text art's marks leave an end unset, its doors: exactly two open cells
// on the border are the start (the first in reading order) and the target; with one end marked,
// exactly one other open cell on the border is the other end.
void find_doors(MazeFile& file);

// Why a file holds no maze: a text, its values (see format_text), and a detail after it.
struct MazeFileError {
  Text text;
  std::vector<std::string> values;
  std::string detail;
};

// Where the file that maze_file_bytes makes of these marks the start and the target: only art
// with marks does, on open cells, the start's mark over the target's; {0, 0} for an end that it
// does not mark. Two states with the same cells and the same marks make the same file.
std::pair<Cell, Cell> marked_ends(const MazeFile& format, const MazeCells& maze, const Cell& start,
                                  const Cell& target);

#endif  // MAZE_FORMATS_MAZE_FILE_H_
