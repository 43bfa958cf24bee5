// What the animation and the GIF play: moves that go forwards and backwards, each cell's
// symbol after any number of them, and the figures that the status line shows. A search's
// moves (playback.h) and a maze's making (making_playback.h) are played alike.
#ifndef MAZE_VIEW_REPLAY_H_
#define MAZE_VIEW_REPLAY_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "search/state.h"
#include "text/texts.h"

struct AnimationStatus;

class Replay {
 public:
  virtual ~Replay() = default;

  virtual int32_t rows() const = 0;
  virtual int32_t columns() const = 0;
  virtual size_t done() const = 0;
  virtual size_t total() const = 0;
  // The final frame follows the last move.
  bool ended() const { return done() == total(); }
  // Makes or undoes moves until `move` of them are made (at most all of them).
  virtual void Seek(size_t move) = 0;
  // The cell that the window follows.
  virtual Cell current() const = 0;
  // The character of a cell (see colour_of_symbol): the same after k moves however they were
  // reached.
  virtual char Symbol(int32_t row, int32_t column) const = 0;
  // Calls `changed` with each cell whose symbol the moves `from` to `to` (from < to, the moves
  // from the one after `from` moves) may change, the current cell before and after aside.
  virtual void ForEachChanged(size_t from, size_t to,
                              const std::function<void(const Cell&)>& changed) const = 0;
  // The status line over the figures common to every replay in `status`, its own added.
  virtual std::string StatusLine(const AnimationStatus& status, Charset charset) const = 0;
  // The text that starts the keys line on the final frame.
  virtual Text ended_text() const = 0;
};

#endif  // MAZE_VIEW_REPLAY_H_
