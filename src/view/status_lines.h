// The lines under a full-screen view's maze, in the texts of the screen's character set: the
// animation's status and keys, the editor's status and message.
#ifndef MAZE_VIEW_STATUS_LINES_H_
#define MAZE_VIEW_STATUS_LINES_H_

#include <cstdint>
#include <string>

#include "files/output_file.h"
#include "search/search_kind.h"
#include "search/state.h"
#include "text/texts.h"

// What the status line says.
struct AnimationStatus {
  uint64_t moves_made;
  uint64_t moves;       // in all
  uint64_t path_cells;  // the current path's cells (depth first); 0 before the end otherwise
  uint64_t entered;     // cells entered or reached, the start too
  uint64_t expanded;    // cells taken from the list and expanded (the searches that keep one)
  int64_t speed;        // moves a second
  bool paused;
  bool ended;  // the final frame is shown: every move made
  bool whole;  // the whole maze is shown; else the window below
  int32_t first_row, last_row, first_column, last_column;
  uint64_t open = 0;  // a maze's making: the cells open
};

// What the two lines under the maze tell.
struct EditorStatus {
  int32_t row, column;    // the cursor
  int32_t rows, columns;  // the maze
  bool whole;             // the whole maze is shown; else the window below
  int32_t first_row, last_row, first_column, last_column;
  bool modified;  // changes since the maze was read or last written
  enum class Message {
    kKeys,         // the keys
    kFound,        // the search found a path of `path_cells` cells, shown until a key
    kNoPath,       // the search found none, shown until a key
    kLooped,       // a wall follower walked a loop after `path_cells` steps, shown until a key
    kWritten,      // the file was written
    kWriteFailed,  // the file was not written: `write`
    kAskToQuit,    // quitting with unwritten changes: write first?
    kAskToOverwrite,  // the file changed since it was read or written: write over it?
    kPasteIgnored,    // text was pasted, and ignored
    kCellNotWall,     // wall text: a toggle on a cell changed nothing
    kPostNotWall,     // wall text: a toggle on a post changed nothing
  } message;
  uint64_t path_cells;  // or a wall follower's steps
  FileWrite write;
  SearchEnds ends;  // where the searches begin and end
  bool ends_moved;  // elsewhere than the corners (1, 1) and (rows, columns)
  bool ends_lost;   // written, and the file does not give them back (see keeps_ends)
};

// The animation's status line: the window when the maze is not whole, the moves, the path and
// the cells entered (depth first, the walkers; dead-end filling the cells filled too) or the
// cells reached and expanded (the searches that keep a list), the speed and whether it runs.
std::string animation_status_line(const AnimationStatus& status, SearchKind search,
                                  Charset charset);

// The animation's bottom line: the keys that apply where it stands. On the final frame `ended`,
// the keys that go back and "any other key"; at the start none that go back.
std::string animation_keys_line(const AnimationStatus& status, Text ended, Charset charset);

// The status line of a maze's making: the window, the steps, the open cells, the speed and
// whether it runs.
std::string making_status_line(const AnimationStatus& status, Charset charset);

// The options that give `ends` again: "--start R,C --target R,C".
std::string ends_options(const SearchEnds& ends);

// The editor's status line: the window, the cursor, the size, the start and the target where
// they are not in the corners, whether changed.
std::string editor_status_line(const EditorStatus& status, Charset charset);

// The line under it: the keys, or what the last key did.
std::string editor_message_line(const EditorStatus& status, Charset charset);

#endif  // MAZE_VIEW_STATUS_LINES_H_
