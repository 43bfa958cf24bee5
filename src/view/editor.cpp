#include "view/editor.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "scan/maze_files.h"
#include "search/search.h"
#include "terminal/interruption_hold.h"
#include "view/cell_classes.h"
#include "view/drawing.h"
#include "view/grid_screen.h"
#include "view/status_lines.h"

namespace {

// The cells being edited and the search's start and target, with undo and redo. A change is a
// list of cells, each with the value the maze does not hold now, or a start or a target moved,
// with the place it does not hold now: applying it swaps the two, so that the same change undoes
// and redoes it, and a change costs its cells, never a copy of the maze.
class EditedMaze {
 public:
  // `format`: the file's kind, which tells what of the maze and the ends its bytes hold.
  EditedMaze(MazeCells& maze, SearchEnds& ends, bool modified, const MazeFile& format)
      : maze_(maze), ends_(ends), format_(format), saved_(!modified) {
    if (saved_) Saved();
  }

  int32_t rows() const { return maze_.rows; }
  int32_t columns() const { return maze_.columns; }
  bool blocked(int32_t row, int32_t column) const { return maze_.cells[index(row, column)] != 0; }
  // Whether writing now would change the file: not after changes undone, nor after moving an
  // end that the file does not mark.
  bool modified() const {
    const std::pair<Cell, Cell> now = marks();
    return !saved_ || maze_.cells != saved_cells_ || !same_cell(now.first, saved_marks_.first) ||
           !same_cell(now.second, saved_marks_.second);
  }
  void Saved() {
    saved_ = true;
    saved_cells_ = maze_.cells;
    saved_marks_ = marks();
  }
  const SearchEnds& ends() const { return ends_; }

  // Starts a change: `row`, `column` toggled. Cells set by Extend join it until the next Start.
  void Start(int32_t row, int32_t column) {
    NewChange(kNoEnd);
    value_ = !blocked(row, column);
    Extend(row, column);
  }

  // Starts a change that moves the start (`which` 0) or the target (1); MoveEnd moves it on, as
  // part of the change, until the next Start.
  void StartMovingEnd(int which, const Cell& to) {
    NewChange(which);
    undo_.back().end_was = end(which);
    MoveEnd(to);
  }
  void MoveEnd(const Cell& to) {
    if (undo_.empty() || undo_.back().end == kNoEnd) return;
    end(undo_.back().end) = to;
  }

  // Sets the cell to the value the change's first cell got, as part of the change.
  void Extend(int32_t row, int32_t column) {
    if (undo_.empty() || undo_.back().end != kNoEnd) return;
    uint8_t& cell = maze_.cells[index(row, column)];
    if ((cell != 0) == value_) return;
    undo_.back().cells.push_back({index(row, column), cell});
    cell = value_ ? 1 : 0;
  }

  // Undoes the last change, or redoes the last undone; false when there is none. Sets `*cell`
  // to its first cell.
  bool Undo(Cell* cell) { return Move(undo_, redo_, cell); }
  bool Redo(Cell* cell) { return Move(redo_, undo_, cell); }

 private:
  static constexpr int kNoEnd = -1;
  struct Change {
    std::vector<std::pair<size_t, uint8_t>> cells;  // a cell and the value it does not hold
    int end = kNoEnd;                               // else the start (0) or the target (1) moved
    Cell end_was = {0, 0};                          // and the place it does not hold
  };

  void NewChange(int which) {
    redo_.clear();
    undo_.push_back({{}, which});
  }
  Cell& end(int which) { return which == 0 ? ends_.start : ends_.target; }
  // Whether `change` changes anything: a press on nothing, or an end put back where it was,
  // does not.
  bool changes(const Change& change) {
    if (change.end == kNoEnd) return !change.cells.empty();
    return !same_cell(end(change.end), change.end_was);
  }

  size_t index(int32_t row, int32_t column) const {
    return static_cast<size_t>(row - 1) * static_cast<size_t>(maze_.columns) +
           static_cast<size_t>(column - 1);
  }
  std::pair<Cell, Cell> marks() const {
    return marked_ends(format_, maze_, ends_.start, ends_.target);
  }

  bool Move(std::vector<Change>& from, std::vector<Change>& to, Cell* cell) {
    while (!from.empty() && !changes(from.back())) from.pop_back();
    if (from.empty()) return false;
    Change change = std::move(from.back());
    from.pop_back();
    if (change.end != kNoEnd) {
      std::swap(end(change.end), change.end_was);
      *cell = end(change.end);
    } else {
      for (auto& [at, value] : change.cells) std::swap(maze_.cells[at], value);
      const size_t first = change.cells.front().first;
      *cell = {static_cast<int32_t>(first / static_cast<size_t>(maze_.columns)) + 1,
               static_cast<int32_t>(first % static_cast<size_t>(maze_.columns)) + 1};
    }
    to.push_back(std::move(change));
    return true;
  }

  MazeCells& maze_;
  SearchEnds& ends_;
  const MazeFile& format_;
  std::vector<Change> undo_, redo_;
  bool saved_;  // the file holds a state of this maze: the one below, as read or last written
  std::vector<uint8_t> saved_cells_;
  std::pair<Cell, Cell> saved_marks_;
  bool value_ = false;
};

// Calls `visit` for every cell of the straight line from `from` to `to` (Bresenham's), both
// included, in order.
template <typename Visit>
void for_each_on_line(const Cell& from, const Cell& to, Visit visit) {
  const int32_t rows = std::abs(to.row - from.row), columns = std::abs(to.column - from.column);
  const int32_t row_step = from.row < to.row ? 1 : -1;
  const int32_t column_step = from.column < to.column ? 1 : -1;
  int32_t error = columns - rows;
  for (Cell cell = from;;) {
    visit(cell);
    if (same_cell(cell, to)) return;
    const int32_t twice = 2 * error;
    if (twice > -rows) {
      error -= rows;
      cell.column += column_step;
    }
    if (twice < columns) {
      error += columns;
      cell.row += row_step;
    }
  }
}

std::vector<bool> typed_of(const MazeCells& maze) {
  return std::vector<bool>(maze.cells.begin(), maze.cells.end());
}

}  // namespace

bool moved_ends(const SearchEnds& ends, const MazeCells& maze) {
  return !at_corners(ends, maze.rows, maze.columns);
}

int edit(MazeCells& maze, SearchEnds& ends, bool modified, const EditorSettings& settings, Terminal& terminal,
         ByteSink& screen_out) {
  EditedMaze cells(maze, ends, modified, settings.format);
  GridScreen screen(maze.rows, maze.columns, 2, terminal, screen_out, settings.colour);
  Cell cursor = {1, 1};
  EditorStatus::Message message = EditorStatus::Message::kKeys;
  uint64_t path_cells = 0;
  FileWrite last_write;
  bool last_write_failed = false;
  bool dragging = false;
  Cell dragged = {1, 1};  // where the drag was last reported
  // Whether the window follows the cursor: after the keys that move it, not after the mouse, so
  // that a click or a drag maps to the window it began in.
  bool follow = true;
  bool ends_lost = false;  // the last write does not give the start and the target back
  // The file as read or last written, to see a change that another program made since.
  FileIdentity known = settings.read_as;
  bool quit_after_write = false;  // the overwrite question came from quitting
  const auto changed_on_disk = [&] { return identify_file(settings.file) != known; };
  CellGrid shown_search;  // the search's classes while its result is shown
  // Wall text changes its walls alone: its cells stay open and its posts blocked.
  const bool walls_only =
      settings.format.kind == MazeFileKind::kWallText || settings.format.line > 0;
  const auto is_wall = [](const Cell& cell) { return (cell.row + cell.column) % 2 == 1; };
  // Whether a toggle at `cell` may change it; if not, the message says why.
  const auto toggles = [&](const Cell& cell) {
    if (!walls_only || is_wall(cell)) return true;
    message = cell.row % 2 == 0 ? EditorStatus::Message::kCellNotWall
                                : EditorStatus::Message::kPostNotWall;
    return false;
  };

  const auto symbol = [&](int32_t row, int32_t column) -> char {
    if (!shown_search.empty()) return drawn_symbol(shown_search, row, column);
    const bool blocked = cells.blocked(row, column);
    if (same_cell(ends.start, {row, column})) return blocked ? 's' : 'S';
    if (same_cell(ends.target, {row, column})) return blocked ? 't' : 'T';
    return blocked ? '#' : '.';
  };
  // The status line names the ends where they are not the corners, and where the start hides
  // the target: on one cell, the start is drawn.
  const auto named_ends = [&] {
    return moved_ends(ends, maze) || same_cell(ends.start, ends.target);
  };
  const auto draw = [&] {
    if (follow) screen.Follow(cursor);
    const EditorStatus status = {cursor.row,      cursor.column,    maze.rows,     maze.columns,
                                 screen.whole(),  screen.top(),     screen.bottom(), screen.left(),
                                 screen.right(),  cells.modified(), message,       path_cells,
                                 last_write,      ends,             named_ends(),
                                 ends_lost};
    const Charset charset = settings.animation.charset;
    screen.Draw(symbol, {editor_status_line(status, charset), editor_message_line(status, charset)},
                &cursor);
  };
  const auto write = [&] {
    std::string bytes;
    const std::string failure =
        maze_file_bytes(settings.format, maze, ends.start, ends.target, &bytes);
    last_write = failure.empty() ? write_output_file(settings.file, bytes) : FileWrite{false, failure};
    // An interrupt held while a damaged file was written acts now: the screen it would be told
    // on is given back as the program ends, so there is nothing to wait for.
    release_interruptions();
    last_write_failed = !last_write.written();
    if (!last_write_failed) known = identify_file(settings.file);
    ends_lost = !keeps_ends(settings.format, maze, ends.start, ends.target);
    if (!last_write_failed) cells.Saved();
    message = last_write_failed ? EditorStatus::Message::kWriteFailed
                                : EditorStatus::Message::kWritten;
    return !last_write_failed;
  };
  const auto move_to = [&](int32_t row, int32_t column) {
    cursor = {std::max(1, std::min(row, maze.rows)), std::max(1, std::min(column, maze.columns))};
    follow = true;
  };

  draw();
  for (;;) {
    const Event event = terminal.ReadEvent(-1);
    if (event.key == Key::kRedraw) {
      screen.Resize();
      follow = true;  // the window starts again at the top left
      draw();
      continue;
    }
    // A search's result, or the question before quitting, takes the next key.
    if (!shown_search.empty() || message == EditorStatus::Message::kFound ||
        message == EditorStatus::Message::kNoPath || message == EditorStatus::Message::kLooped) {
      if (event.key == Key::kDrag || event.key == Key::kRelease) continue;
      shown_search = CellGrid();
      message = EditorStatus::Message::kKeys;
      draw();
      continue;
    }
    if (message == EditorStatus::Message::kAskToOverwrite) {
      if (event.key == Key::kDrag || event.key == Key::kRelease) continue;
      message = EditorStatus::Message::kKeys;
      if (event.character == 'w' && write() && quit_after_write) return 0;
      quit_after_write = false;
      draw();
      continue;
    }
    if (message == EditorStatus::Message::kAskToQuit) {
      if (event.key == Key::kDrag || event.key == Key::kRelease) continue;
      message = EditorStatus::Message::kKeys;
      if (event.character == 'y' && changed_on_disk()) {
        // Another program's change would be lost: asked first, as a w is.
        message = EditorStatus::Message::kAskToOverwrite;
        quit_after_write = true;
        draw();
        continue;
      }
      if (event.character == 'y' && write()) return 0;
      if (event.character == 'n') return last_write_failed ? 1 : 0;
      draw();
      continue;
    }
    if (message != EditorStatus::Message::kKeys && event.key != Key::kDrag &&
        event.key != Key::kRelease) {
      message = EditorStatus::Message::kKeys;  // a written or failed write: said once
    }
    Cell at;
    switch (event.key) {
      case Key::kLeft:
        move_to(cursor.row, cursor.column - 1);
        break;
      case Key::kRight:
        move_to(cursor.row, cursor.column + 1);
        break;
      case Key::kUp:
        move_to(cursor.row - 1, cursor.column);
        break;
      case Key::kDown:
        move_to(cursor.row + 1, cursor.column);
        break;
      case Key::kPageUp:
        move_to(cursor.row - screen.view_rows(), cursor.column);
        break;
      case Key::kPageDown:
        move_to(cursor.row + screen.view_rows(), cursor.column);
        break;
      case Key::kHome:
        move_to(cursor.row, 1);
        break;
      case Key::kEnd:
        move_to(cursor.row, maze.columns);
        break;
      case Key::kSpace:
        if (!toggles(cursor)) break;
        cells.Start(cursor.row, cursor.column);
        break;
      case Key::kPress:
        if (!screen.CellAt(event.row, event.column, &at)) continue;
        follow = false;
        dragged = at;
        cursor = at;
        // A press on the start or the target takes it along; anywhere else it toggles.
        if (same_cell(at, ends.start)) {
          cells.StartMovingEnd(0, at);
        } else if (same_cell(at, ends.target)) {
          cells.StartMovingEnd(1, at);
        } else {
          if (!toggles(at)) break;
          cells.Start(at.row, at.column);
        }
        dragging = true;
        break;
      case Key::kDrag:
        if (!dragging) continue;
        at = screen.NearestCell(event.row, event.column);
        cursor = at;
        cells.MoveEnd(at);
        // Every cell on the straight line from the last reported one: a fast pointer skips
        // cells between its reports.
        for_each_on_line(dragged, at, [&](const Cell& cell) {
          if (!walls_only || is_wall(cell)) cells.Extend(cell.row, cell.column);
        });
        dragged = at;
        break;
      case Key::kRelease:
        dragging = false;
        continue;
      case Key::kPaste:
        // Pasted text is no command: its space or w would change the maze or the file.
        message = EditorStatus::Message::kPasteIgnored;
        break;
      default:
        switch (event.character) {
          case 'h':
            move_to(cursor.row, cursor.column - 1);
            break;
          case 'l':
            move_to(cursor.row, cursor.column + 1);
            break;
          case 'k':
            move_to(cursor.row - 1, cursor.column);
            break;
          case 'j':
            move_to(cursor.row + 1, cursor.column);
            break;
          case 'S':
            cells.StartMovingEnd(0, cursor);
            break;
          case 'T':
            cells.StartMovingEnd(1, cursor);
            break;
          case 'u':
            cells.Undo(&cursor);
            follow = true;
            break;
          case 'r':
            cells.Redo(&cursor);
            follow = true;
            break;
          case 's': {
            const std::vector<bool> typed = typed_of(maze);
            const SearchStatistics figures = search_cells(settings.search, maze.rows,
                                                          maze.columns, typed, ends.start,
                                                          ends.target);
            shown_search = classify_cells(typed);
            shown_search.marked = moved_ends(ends, maze);
            path_cells = figures.found ? figures.path_cells : figures.steps;
            message = figures.found                ? EditorStatus::Message::kFound
                      : figures.loop_length > 0 ? EditorStatus::Message::kLooped
                                                : EditorStatus::Message::kNoPath;
            break;
          }
          case 'a': {
            const std::vector<bool> typed = typed_of(maze);
            MoveLog moves;
            search_cells(settings.search, maze.rows, maze.columns, typed, ends.start,
                         ends.target, &moves);
            CellGrid classes = classify_cells(typed);
            classes.marked = moved_ends(ends, maze);
            animate(moves, classes, settings.animation, terminal, screen_out);
            screen.Resize();
            follow = true;
            break;
          }
          case 'w':
            if (changed_on_disk()) {
              message = EditorStatus::Message::kAskToOverwrite;
            } else {
              write();
            }
            break;
          case 'q':
            if (!cells.modified()) return last_write_failed ? 1 : 0;
            message = EditorStatus::Message::kAskToQuit;
            break;
          default:
            continue;
        }
    }
    draw();
  }
}
