// The maze editor: a maze on the terminal's full screen, a cursor moved by keys, cells toggled
// by keys and the mouse, undo and redo, a search shown over the maze or animated, and writing
// the maze to its file.
#ifndef MAZE_VIEW_EDITOR_H_
#define MAZE_VIEW_EDITOR_H_

#include <cstdint>
#include <string>

#include "files/output_file.h"
#include "formats/maze_file.h"
#include "formats/maze_text.h"
#include "search/byte_sink.h"
#include "search/search_kind.h"
#include "terminal/terminal.h"
#include "view/animation.h"

// Whether `ends` are elsewhere than the corners of `maze`, so that only options give them again:
// the maze's file holds the cells alone.
bool moved_ends(const SearchEnds& ends, const MazeCells& maze);

struct EditorSettings {
  SearchKind search = SearchKind::kDepthFirst;  // run by s and a
  bool colour = false;                          // the drawing's colours
  // How a plays the search; its character set is the screen's, for the editor's lines too.
  AnimationSettings animation;
  std::string file;  // where w writes the maze (UTF-8 on Windows), as write_output_file does
  MazeFile format;   // the kind of file w writes, and how (see maze_file_bytes)
  FileIdentity read_as;  // the file as it was read (or found, for a new maze)
};

// Edits `maze`, and the searches' `ends` (which must lie in it), on `terminal`, which must hold the full screen, writing the frames to `screen`.
// `modified`: the maze is not what its file holds (a new maze). Returns once the user quits:
// 0, or 1 when the last write failed and the user quit without writing. Throws what `screen`
// throws.
int edit(MazeCells& maze, SearchEnds& ends, bool modified, const EditorSettings& settings, Terminal& terminal,
         ByteSink& screen);

#endif  // MAZE_VIEW_EDITOR_H_
