#include "view/animation.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "view/drawing.h"
#include "view/grid_screen.h"
#include "view/playback.h"
#include "view/status_lines.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kFrameTime = std::chrono::microseconds(1000000 / 60);

// The timeline under the status line: "[#####-----] done/moves", in characters that every
// console shows alike, across the screen but its last column, which "erase to the end of the
// line" would clear with line wrap off.
class Timeline {
 public:
  Timeline(const GridScreen& screen, size_t moves) : screen_(screen), moves_(moves) {}

  std::string Line(size_t done) const {
    const int32_t width = Width();
    const size_t filled =
        moves_ == 0 ? static_cast<size_t>(width)
                    : static_cast<size_t>(static_cast<uint64_t>(width) * done / moves_);
    std::string line = "[";
    line.append(filled, '#');
    line.append(static_cast<size_t>(width) - filled, '-');
    line += "] ";
    line += Count(done);
    return line;
  }

  // The move that a mouse event at (row, column) on the timeline points at: the one that fills
  // the bar up to that cell; false when the event is not on the bar.
  bool MoveAt(const Event& event, size_t* move) const {
    if (event.row != screen_.line_row(1)) return false;
    const int32_t width = Width();
    if (event.column < 1 || event.column > width + 2) return false;
    if (event.column == 1) {
      *move = 0;
    } else if (event.column == width + 2) {
      *move = moves_;
    } else {
      // Rounded up, so the bar is filled to the clicked cell.
      const uint64_t filled = static_cast<uint64_t>(event.column - 1);
      *move = static_cast<size_t>((filled * moves_ + static_cast<uint64_t>(width) - 1) /
                                  static_cast<uint64_t>(width));
    }
    return true;
  }

 private:
  std::string Count(size_t done) const {
    return std::to_string(done) + "/" + std::to_string(moves_);
  }
  // The bar's cells between its brackets.
  int32_t Width() const {
    const int32_t count = static_cast<int32_t>(Count(moves_).size());
    return std::max(1, screen_.columns() - 4 - count);
  }

  const GridScreen& screen_;
  size_t moves_;
};

}  // namespace

void animate(const MoveLog& moves, const CellGrid& final_cells, const AnimationSettings& settings,
             Terminal& terminal, ByteSink& screen_out) {
  Playback playback(moves, final_cells, settings.search);
  animate_replay(playback, settings, terminal, screen_out);
}

void animate_replay(Replay& playback, const AnimationSettings& settings, Terminal& terminal,
                    ByteSink& screen_out) {
  GridScreen screen(playback.rows(), playback.columns(), 3, terminal, screen_out,
                    settings.colour);
  const Timeline timeline(screen, playback.total());
  int64_t speed = settings.speed;
  bool paused = speed == 0;
  // Moves are due by the clock: `base_done` moves at `base_time`, then `speed` a second.
  Clock::time_point base_time = Clock::now();
  size_t base_done = 0;
  const auto restart_clock = [&] {
    base_time = Clock::now();
    base_done = playback.done();
  };
  const auto draw = [&] {
    screen.Follow(playback.current());
    AnimationStatus figures = {};
    figures.moves_made = playback.done();
    figures.moves = playback.total();
    figures.speed = speed;
    figures.paused = paused;
    figures.ended = playback.ended();
    figures.whole = screen.whole();
    figures.first_row = screen.top();
    figures.last_row = screen.bottom();
    figures.first_column = screen.left();
    figures.last_column = screen.right();
    screen.Draw([&](int32_t row, int32_t column) { return playback.Symbol(row, column); },
                {playback.StatusLine(figures, settings.charset), timeline.Line(playback.done()),
                 animation_keys_line(figures, playback.ended_text(), settings.charset)});
  };
  // A tenth of all the moves, for PgUp and PgDn.
  const size_t jump = std::max<size_t>(1, playback.total() / 10);
  // Goes to `move` and pauses there.
  const auto go_to = [&](size_t move) {
    playback.Seek(move);
    paused = true;
  };

  draw();
  Clock::time_point last_frame = Clock::now();
  for (;;) {
    // Keys first, then the moves that fell due meanwhile: a stop or a resize reported by the
    // terminal restarts the clock before any move is made for the time it took.
    const bool running = !paused && !playback.ended();
    int timeout = -1;
    if (running) {
      const std::chrono::duration<double> next_move(
          static_cast<double>(playback.done() + 1 - base_done) / static_cast<double>(speed));
      // At most one frame in kFrameTime: at high speeds many moves make one frame.
      const Clock::time_point wake =
          std::max(last_frame + kFrameTime,
                   base_time + std::chrono::duration_cast<Clock::duration>(next_move));
      const auto left = std::chrono::duration_cast<std::chrono::microseconds>(wake - Clock::now());
      timeout = static_cast<int>(std::max<int64_t>(0, (left.count() + 999) / 1000));
    }
    const Event event = terminal.ReadEvent(timeout);
    size_t clicked = 0;
    const bool on_timeline = (event.key == Key::kPress || event.key == Key::kDrag) &&
                             timeline.MoveAt(event, &clicked);
    if (event.key == Key::kNone) {
      if (!running) continue;
      const Clock::time_point now = Clock::now();
      const std::chrono::duration<double> since = now - base_time;
      const size_t due =
          base_done + static_cast<size_t>(since.count() * static_cast<double>(speed));
      if (due > playback.done()) {
        playback.Seek(due);
        draw();
        last_frame = now;
      }
      continue;
    }
    // Pasted text is no key: it neither steers the animation nor leaves its final frame.
    if (event.key == Key::kPaste) continue;
    if (event.key == Key::kRedraw) {
      // Time spent stopped is not played.
      screen.Resize();
      restart_clock();
    } else if (on_timeline) {
      go_to(clicked);
    } else if (event.key == Key::kLeft || event.key == Key::kBack || event.key == Key::kHome ||
               event.key == Key::kPageUp) {
      // Back, in every state: from the final frame into the search, where there was a move.
      if (playback.done() == 0 && playback.ended()) return;
      const size_t back = event.key == Key::kHome     ? playback.done()
                          : event.key == Key::kPageUp ? std::min(jump, playback.done())
                                                      : std::min<size_t>(1, playback.done());
      go_to(playback.done() - back);
    } else if (playback.ended()) {
      // The final frame: any other key leaves; the mouse elsewhere than on the timeline does not.
      if (event.key != Key::kPress && event.key != Key::kDrag && event.key != Key::kRelease) {
        return;
      }
      continue;
    } else {
      switch (event.key) {
        case Key::kSpace:
          paused = !paused;
          if (!paused && speed == 0) speed = 1;
          restart_clock();
          break;
        case Key::kRight:
        case Key::kNext:
          go_to(playback.done() + 1);
          break;
        case Key::kPageDown:
          go_to(playback.done() + jump);
          break;
        case Key::kEnd:
        case Key::kEnter:
        case Key::kQuit:
          go_to(playback.total());
          break;
        case Key::kFaster:
          speed = std::min(kMaxSpeed, std::max<int64_t>(1, speed * 2));
          restart_clock();
          break;
        case Key::kSlower:
          speed = std::max<int64_t>(1, speed / 2);
          restart_clock();
          break;
        default:
          continue;
      }
    }
    draw();
    last_frame = Clock::now();
  }
}
