// The search played back move by move on a full screen of the terminal, paced by the clock,
// with keys to pause, step and jump forwards and backwards, change the speed and finish, and a
// timeline to click.
#ifndef MAZE_VIEW_ANIMATION_H_
#define MAZE_VIEW_ANIMATION_H_

#include <cstdint>

#include "search/byte_sink.h"
#include "search/move_log.h"
#include "search/search_kind.h"
#include "terminal/terminal.h"
#include "text/texts.h"
#include "view/cell_classes.h"
#include "view/replay.h"

// The largest speed, in moves a second.
constexpr int64_t kMaxSpeed = 1000000;

struct AnimationSettings {
  int64_t speed = 25;          // 0 starts paused
  SearchKind search = SearchKind::kDepthFirst;  // the search that made the moves
  bool colour = false;         // the drawing's colours, and the current cell in its own
  Charset charset = Charset::kUtf8;  // the screen's, for the lines under the maze
};

// Plays `moves`, which the search made from the start (1, 1) on the maze of `final_cells`
// (the classes it left, which the final frame shows exactly as the drawing does), on
// `terminal`, which must hold the full screen, writing the frames to `screen` (flushed once a
// frame). The frame after k moves is the same however the keys led there. Returns once a key
// other than one going back is pressed on the final frame. Throws what `screen` throws.
void animate(const MoveLog& moves, const CellGrid& final_cells, const AnimationSettings& settings,
             Terminal& terminal, ByteSink& screen);

// Plays `replay` from its first move as animate plays a search (`settings.search` aside).
void animate_replay(Replay& replay, const AnimationSettings& settings, Terminal& terminal,
                    ByteSink& screen);

#endif  // MAZE_VIEW_ANIMATION_H_
