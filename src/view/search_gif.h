// The search as an animated GIF, as the animation plays it: frames spread evenly over its moves,
// each the rectangle that changed since the frame before, then the final picture.
#ifndef MAZE_VIEW_SEARCH_GIF_H_
#define MAZE_VIEW_SEARCH_GIF_H_

#include <cstdint>
#include <string>

#include "files/output_file.h"
#include "formats/png_file.h"
#include "search/move_log.h"
#include "search/search_kind.h"
#include "view/cell_classes.h"
#include "view/replay.h"

struct GifSettings {
  int64_t frames = 200;  // N: at most this many frames after the first, 1 to 10000
  int64_t delay = 4;     // each frame's hundredths of a second, 1 to 1000, but the final's
  SearchKind search = SearchKind::kDepthFirst;  // the search that made the moves
};

// The final frame stays this long, in hundredths of a second.
constexpr uint16_t kFinalDelay = 300;

// The colours of the frames, indexed as the GIF's palette: the picture's six (see picture.h),
// then the current cell reddish purple and the cells waiting in a list orange.
extern const Rgb kGifColours[8];

// Writes the GIF of `moves` (M of them), which the search made on the maze of `final_cells`
// (as the animation takes them), to `path` as write_output_file does: with F = min(M, N), frame
// i (0 to F) shows the animation's frame after floor(i M / F) moves, each `settings.delay`
// hundredths of a second; then the picture that --picture writes, for kFinalDelay. Cells are
// squares of picture_scale pixels. Says how the write ended; a failure of the encoder is told
// as one of the write.
FileWrite write_search_gif(const MoveLog& moves, const CellGrid& final_cells,
                           const GifSettings& settings, const std::string& path);

// The same for any replay (`settings.search` aside) of the maze `maze` (its cells' classes and
// its ends as the picture shows them), from its first move; its final frame is the last
// picture, and every frame has the ring round the grid that the picture has (see framed_grid).
// `maze_at_end`: the file says that its maze is that last frame (the making, whose first frame
// is before anything was carved), else its first.
FileWrite write_replay_gif(Replay& replay, const CellGrid& maze, const GifSettings& settings,
                           const std::string& path, bool maze_at_end);

#endif  // MAZE_VIEW_SEARCH_GIF_H_
