// The whole exchange with the user, from the size question to the closing text.
#ifndef MAZE_CONSOLE_DIALOGUE_H_
#define MAZE_CONSOLE_DIALOGUE_H_

#include <functional>
#include <optional>

#include "files/input.h"
#include "files/output.h"
#include "formats/maze_file.h"
#include "formats/maze_text.h"
#include "search/move_log.h"
#include "search/search_kind.h"
#include "search/state.h"
#include "search/statistics.h"
#include "text/texts.h"
#include "view/cell_classes.h"

// Which search the dialogue runs, what it shows beyond its texts, and what it keeps for views
// written after it.
struct DialogueOptions {
  SearchKind search = SearchKind::kDepthFirst;
  // A maze read already (from a picture or text art, of 1 to 1000 rows and columns): asked for
  // and reported as the maze text of its cells would be, with nothing read from the input.
  const MazeCells* maze = nullptr;
  // Where the search begins and ends, when not at (1, 1) and (n, m); either marks both in the
  // views. A cell outside the maze read is told to `outside_maze`, with the text that names it,
  // in place of the search and every view, before the closing text.
  std::optional<Cell> start, target;
  std::function<void(Text which, const Cell& cell)> outside_maze;
  SearchStatistics* statistics = nullptr;  // where to put the search's figures, when wanted
  bool draw = false;                       // the drawing of the maze, right before the closing text
  bool colour = false;                     // the drawing with terminal colours
  const WallStyle* walls = nullptr;        // the maze is wall text: drawn in its own style
  bool keep_cells = false;                 // the cells' classes, returned for a later view
  // When set, the search's moves are recorded and this is called with them and the cells'
  // classes after the search, before the report, which follows it.
  std::function<void(const MoveLog&, const CellGrid&)> animate;
  // Called after the report and the drawing and before the closing text, with the cells'
  // classes as run_dialogue returns them, so that what it says comes before the closing text.
  std::function<void(const CellGrid&)> before_closing;
  // When set, the search's moves are recorded and this is called with them and the cells'
  // classes (empty when no maze was read) after before_closing, before with_typed_cells.
  std::function<void(const MoveLog&, const CellGrid&)> with_moves;
  // Called after before_closing and before the closing text with the cells as typed, row by
  // row, when a maze was read; may change the search's state (to run other searches on them).
  std::function<void(const std::vector<bool>&)> with_typed_cells;
};

// Asks for the maze's size until it is acceptable, reads the cells, searches (as `options`
// says), reports the path
// or that there is none, and writes the closing text in `charset`; everything written is
// flushed when it returns. Waits for no key. Invalid input is answered with a message and
// never ends the dialogue early, except that the size question stops when the input has
// ended; no maze is read then. Works on the state in search/state.h, which must hold its
// initial values. Returns the cells' classes when `options` asks for the drawing, keeps them or
// animates;
// else, and when no maze was read or it has no cells, an empty grid.
CellGrid run_dialogue(Input& input, Output& output, Charset charset,
                      const DialogueOptions& options = {});

#endif  // MAZE_CONSOLE_DIALOGUE_H_
