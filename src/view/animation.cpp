#include "view/animation.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "view/drawing.h"

namespace {

using Clock = std::chrono::steady_clock;

// The current cell: bold, reversed yellow, apart from the path's bold yellow.
constexpr std::string_view kCurrentColour = "\x1b[0;1;7;33m";
constexpr auto kFrameTime = std::chrono::microseconds(1000000 / 60);

// The search's state after some of its moves.
class Playback {
 public:
  Playback(const MoveLog& moves, const CellGrid& final_cells, bool breadth_first)
      : moves_(moves),
        final_(final_cells),
        breadth_first_(breadth_first),
        state_(final_cells.cells.size(), kNotEntered) {
    current_ = {1, 1};
    state_[0] = breadth_first ? kLeft : kOnPath;
    path_.push_back(current_);
  }

  size_t done() const { return done_; }
  size_t total() const { return moves_.size(); }
  bool ended() const { return ended_; }
  uint64_t entered() const { return entered_; }
  uint64_t path_cells() const {
    if (ended_)
      return static_cast<uint64_t>(
          std::count(final_.cells.begin(), final_.cells.end(), CellClass::kPath));
    return breadth_first_ ? 0 : path_.size();
  }
  const Cell& current() const { return current_; }

  // Makes the next `count` moves, or as many as are left.
  void Advance(size_t count) {
    for (const size_t end = std::min(total(), done_ + count); done_ < end; ++done_) {
      const Move move = moves_[done_];
      uint8_t& state = state_[final_.index(move.cell.row, move.cell.column)];
      if (move.entered) {
        ++entered_;
        state = breadth_first_ ? kLeft : kOnPath;
        if (!breadth_first_) path_.push_back(move.cell);
        current_ = move.cell;
      } else {
        state = kLeft;
        path_.pop_back();
        if (!path_.empty()) current_ = path_.back();
      }
    }
  }

  // The final frame: the classes the search left, as the drawing shows them.
  void End() {
    Advance(total());
    ended_ = true;
  }

  // The character of a cell and the colour it is drawn in.
  char Symbol(int32_t row, int32_t column) const {
    const CellClass cell = final_.at(row, column);
    if (ended_) return kCellSymbols[static_cast<int>(cell)];
    if (row == current_.row && column == current_.column) return '@';
    switch (state_[final_.index(row, column)]) {
      case kOnPath:
        return '*';
      case kLeft:
        return 'o';
      default:
        return cell == CellClass::kBlocked ? '#' : '.';
    }
  }

 private:
  enum : uint8_t { kNotEntered, kOnPath, kLeft };
  const MoveLog& moves_;
  const CellGrid& final_;
  bool breadth_first_;
  std::vector<uint8_t> state_;
  std::vector<Cell> path_;  // depth first: the current path, the start first
  Cell current_;
  size_t done_ = 0;
  uint64_t entered_ = 1;
  bool ended_ = false;
};

std::string_view colour_of(char symbol) {
  switch (symbol) {
    case '@':
      return kCurrentColour;
    case 'o':
      return kCellColours[static_cast<int>(CellClass::kEntered)];
    case '#':
      return kCellColours[static_cast<int>(CellClass::kBlocked)];
    case '*':
      return kCellColours[static_cast<int>(CellClass::kPath)];
    default:
      return kCellColours[static_cast<int>(CellClass::kOpen)];
  }
}

// The screen: the part of the maze that fits, the status line under it, and below that the
// line that says the search has ended. Each frame writes only the cells that changed since the
// one before, by cursor positioning.
class Screen {
 public:
  Screen(const CellGrid& cells, Terminal& terminal, ByteSink& out, bool colour)
      : cells_(cells), terminal_(terminal), out_(out), colour_(colour) {
    Resize();
  }

  // After a resize or a stop: everything is drawn anew.
  void Resize() {
    view_rows_ = std::max(1, std::min(cells_.rows, terminal_.rows() - 2));
    view_columns_ = std::max(1, std::min(cells_.columns, terminal_.columns()));
    top_ = left_ = 1;
    shown_.assign(static_cast<size_t>(view_rows_) * static_cast<size_t>(view_columns_), '\0');
    shown_status_.clear();
    frame_ += "\x1b[0m\x1b[2J";
    colour_now_ = kDefaultColour;
  }

  // Moves the window, when the maze does not fit, so that it shows `cell`: centred on it once
  // it has left the window.
  void Follow(const Cell& cell) {
    const int32_t top = Place(top_, cell.row, view_rows_, cells_.rows);
    const int32_t left = Place(left_, cell.column, view_columns_, cells_.columns);
    if (top == top_ && left == left_) return;
    top_ = top;
    left_ = left;
    std::fill(shown_.begin(), shown_.end(), '\0');
  }

  bool whole() const { return view_rows_ == cells_.rows && view_columns_ == cells_.columns; }
  int32_t top() const { return top_; }
  int32_t left() const { return left_; }
  int32_t bottom() const { return top_ + view_rows_ - 1; }
  int32_t right() const { return left_ + view_columns_ - 1; }

  void Draw(const Playback& playback, const std::string& status, const std::string& last_line) {
    for (int32_t y = 0; y < view_rows_; ++y) {
      for (int32_t x = 0; x < view_columns_; ++x) {
        const char symbol = playback.Symbol(top_ + y, left_ + x);
        char& shown = shown_[static_cast<size_t>(y) * view_columns_ + x];
        if (symbol == shown) continue;
        shown = symbol;
        MoveTo(y + 1, x + 1);
        if (colour_) SetColour(colour_of(symbol));
        frame_ += symbol;
        ++cursor_column_;
      }
    }
    if (status != shown_status_) {
      shown_status_ = status;
      WriteLine(view_rows_ + 1, status);
    }
    if (!last_line.empty()) WriteLine(view_rows_ + 2, last_line);
    out_.Append(frame_.data(), frame_.size());
    out_.Flush();
    frame_.clear();
  }

 private:
  static int32_t Place(int32_t first, int32_t wanted, int32_t shown, int32_t all) {
    if (wanted >= first && wanted < first + shown) return first;
    return std::max(1, std::min(wanted - shown / 2, all - shown + 1));
  }

  void MoveTo(int32_t row, int32_t column) {
    if (row == cursor_row_ && column == cursor_column_) return;
    frame_ += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
    cursor_row_ = row;
    cursor_column_ = column;
  }

  void SetColour(std::string_view colour) {
    if (colour == colour_now_) return;
    frame_ += colour;
    colour_now_ = colour;
  }

  void WriteLine(int32_t row, const std::string& text) {
    MoveTo(row, 1);
    SetColour(kDefaultColour);
    frame_ += text;
    frame_ += "\x1b[K";
    cursor_row_ = -1;  // where the text left it is not worth working out
  }

  const CellGrid& cells_;
  Terminal& terminal_;
  ByteSink& out_;
  bool colour_;
  int32_t view_rows_ = 0, view_columns_ = 0;
  int32_t top_ = 1, left_ = 1;
  std::vector<char> shown_;  // what is on the screen, '\0' for not known
  std::string shown_status_;
  std::string frame_;
  int32_t cursor_row_ = -1, cursor_column_ = -1;
  std::string_view colour_now_;
};

}  // namespace

void animate(const MoveLog& moves, const CellGrid& final_cells, const AnimationSettings& settings,
             Terminal& terminal, ByteSink& screen_out) {
  Playback playback(moves, final_cells, settings.breadth_first);
  Screen screen(final_cells, terminal, screen_out, settings.colour);
  int64_t speed = settings.speed;
  bool paused = speed == 0;
  // Moves are due by the clock: `base_done` moves at `base_time`, then `speed` a second.
  Clock::time_point base_time = Clock::now();
  size_t base_done = 0;
  const auto restart_clock = [&] {
    base_time = Clock::now();
    base_done = playback.done();
  };
  const auto status = [&] {
    AnimationStatus figures = {
        playback.done(), playback.total(), playback.path_cells(), playback.entered(),
        speed,           paused,           playback.ended(),      screen.whole(),
        screen.top(),    screen.bottom(),  screen.left(),         screen.right()};
    return settings.status_line(figures);
  };
  const auto draw = [&](const std::string& last_line = {}) {
    screen.Follow(playback.current());
    screen.Draw(playback, status(), last_line);
  };

  draw();
  Clock::time_point last_frame = Clock::now();
  while (playback.done() < playback.total()) {
    // Keys first, then the moves that fell due meanwhile: a stop or a resize reported by the
    // terminal restarts the clock before any move is made for the time it took.
    int timeout = -1;
    if (!paused) {
      const std::chrono::duration<double> next_move(
          static_cast<double>(playback.done() + 1 - base_done) / static_cast<double>(speed));
      // At most one frame in kFrameTime: at high speeds many moves make one frame.
      const Clock::time_point wake =
          std::max(last_frame + kFrameTime,
                   base_time + std::chrono::duration_cast<Clock::duration>(next_move));
      const auto left = std::chrono::duration_cast<std::chrono::microseconds>(wake - Clock::now());
      timeout = static_cast<int>(std::max<int64_t>(0, (left.count() + 999) / 1000));
    }
    const Key key = terminal.ReadKey(timeout);
    if (key == Key::kNone) {
      if (paused) continue;
      const Clock::time_point now = Clock::now();
      const std::chrono::duration<double> since = now - base_time;
      const size_t due =
          base_done + static_cast<size_t>(since.count() * static_cast<double>(speed));
      if (due > playback.done()) {
        playback.Advance(due - playback.done());
        draw();
        last_frame = now;
      }
      continue;
    }
    switch (key) {
      case Key::kNone:
      case Key::kOther:
        continue;
      case Key::kRedraw:
        // Time spent stopped is not played.
        screen.Resize();
        restart_clock();
        break;
      case Key::kSpace:
        paused = !paused;
        if (!paused && speed == 0) speed = 1;
        restart_clock();
        break;
      case Key::kNext:
      case Key::kRight:
        if (!paused) continue;
        playback.Advance(1);
        break;
      case Key::kFaster:
        speed = std::min(kMaxSpeed, std::max<int64_t>(1, speed * 2));
        restart_clock();
        break;
      case Key::kSlower:
        speed = std::max<int64_t>(1, speed / 2);
        restart_clock();
        break;
      case Key::kEnter:
      case Key::kQuit:
        playback.End();
        continue;
    }
    draw();
    last_frame = Clock::now();
  }
  // The final frame, exactly the drawing, until a key.
  playback.End();
  screen.Resize();
  draw(settings.ended_line);
  while (terminal.ReadKey(-1) == Key::kRedraw) {
    screen.Resize();
    draw(settings.ended_line);
  }
}
