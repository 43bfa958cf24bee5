// Fuzzes the whole dialogue in-process on arbitrary input, with each search in turn (the
// input's length picks it). The run must end; a report must be a path from (1,1) to (n,m) in
// single steps through cells typed open (the start aside) that visits no cell twice; there must
// be a report exactly when such a path exists (a wall follower may instead walk a loop); and the
// cells' classes that the views show must agree with the maze as typed and the report.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "console/dialogue.h"
#include "search/search_kind.h"
#include "search/state.h"

namespace {

// The harness's own checks are not what the fuzzer explores: left out of the coverage
// instrumentation, which would slow each input down by half and steer the fuzzer by them.
#define NOT_EXPLORED __attribute__((no_sanitize("coverage")))

// Flags for the cells of a maze, rows and columns counted from 1, in one block: a vector of bit
// vectors costs an allocation a row and bit arithmetic for every cell.
class Flags {
 public:
  Flags() = default;
  Flags(size_t rows, size_t columns) : columns_(columns + 1), flags_((rows + 1) * (columns + 1)) {}
  bool empty() const { return flags_.empty(); }
  uint8_t& at(int row, int column) { return flags_[row * columns_ + column]; }
  uint8_t at(int row, int column) const { return flags_[row * columns_ + column]; }

 private:
  size_t columns_ = 0;
  std::vector<uint8_t> flags_;
};

void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// The maze as typed, read again with std::istringstream by the dialogue's rules, so that the
// check does not rest on the program's own reader.
struct TypedMaze {
  bool read = false;  // false when the input ended in the size question
  int rows = 0;
  int columns = 0;
  Flags blocked;
};

// The maze as typed, by stream extraction; its cells are not read (and `blocked` stays empty)
// when there are more than `max_cells`.
NOT_EXPLORED TypedMaze read_typed_maze(const std::string& bytes, size_t max_cells) {
  std::istringstream in(bytes);
  TypedMaze maze;
  int& rows = maze.rows;
  int& columns = maze.columns;
  auto discard_line = [&] {
    in.clear();
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  };
  for (;;) {
    in >> rows >> columns;
    const bool failed = in.fail();
    if (failed) discard_line();
    if (rows != 0 && columns != 0 && rows <= 1000 && columns <= 1000) break;
    if (failed && in.eof()) return maze;
  }
  maze.read = true;
  // A negative size is taken, and has no cells.
  const size_t cell_rows = rows > 0 ? static_cast<size_t>(rows) : 0;
  const size_t cell_columns = columns > 0 ? static_cast<size_t>(columns) : 0;
  if (cell_rows * cell_columns > max_cells) return maze;
  // Sized to the maze: a grid of 1001 x 1001 for every input would cost more than the run.
  maze.blocked = Flags(cell_rows, cell_columns);
  for (int i = 1; i <= rows; ++i) {
    for (int j = 1; j <= columns; ++j) {
      bool cell = false;
      in >> cell;
      maze.blocked.at(i, j) = cell;
      if (in.fail()) discard_line();
    }
  }
  return maze;
}

NOT_EXPLORED bool inside(const TypedMaze& maze, int row, int column) {
  return row >= 1 && row <= maze.rows && column >= 1 && column <= maze.columns;
}

// The cells that the start reaches through cells typed open, the start itself included.
NOT_EXPLORED Flags reachable(const TypedMaze& maze) {
  if (maze.rows < 1 || maze.columns < 1) return {};
  Flags seen(maze.rows, maze.columns);
  std::vector<std::pair<int, int>> stack = {{1, 1}};
  seen.at(1, 1) = true;
  while (!stack.empty()) {
    const auto [row, column] = stack.back();
    stack.pop_back();
    const int steps[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (const auto& step : steps) {
      const int r = row + step[0], c = column + step[1];
      if (!inside(maze, r, c) || seen.at(r, c) || maze.blocked.at(r, c)) continue;
      seen.at(r, c) = true;
      stack.push_back({r, c});
    }
  }
  return seen;
}

// The classes that the views show: the path exactly as reported, blocked cells as typed (or
// outside the maze, away from every open cell), and entered cells among those the start
// reaches, all of which are entered when there is no path.
NOT_EXPLORED void check_classes(const TypedMaze& maze, const Flags& reach, const CellGrid& cells,
                                SearchKind search) {
  // A wall follower need not stand on every cell within reach; dead-end filling fills dead
  // ends out of reach too.
  const bool partial = follows_wall(search);
  const bool fills = search == SearchKind::kDeadEndFilling;
  if (maze.rows < 1 || maze.columns < 1) {
    if (!cells.empty()) fail("classes for a maze without cells");
    return;
  }
  if (cells.rows != maze.rows || cells.columns != maze.columns) fail("classes of another size");
  Flags on_path(maze.rows, maze.columns);
  if (found) {
    for (const Cell& cell : path) on_path.at(cell.row, cell.column) = true;
  }
  for (int r = 1; r <= maze.rows; ++r) {
    for (int c = 1; c <= maze.columns; ++c) {
      const CellClass expected = on_path.at(r, c)        ? CellClass::kPath
                                 : maze.blocked.at(r, c) ? CellClass::kBlocked
                                 : !reach.at(r, c)       ? (fills ? cells.at(r, c) : CellClass::kOpen)
                                 : found || partial      ? cells.at(r, c)  // entered or not
                                                         : CellClass::kEntered;
      // A blocked cell may lie outside a maze in a shape: never one next to an open cell.
      if (expected == CellClass::kBlocked && cells.at(r, c) == CellClass::kOutside) {
        for (int nr = std::max(1, r - 1); nr <= std::min(maze.rows, r + 1); ++nr) {
          for (int nc = std::max(1, c - 1); nc <= std::min(maze.columns, c + 1); ++nc) {
            if (!maze.blocked.at(nr, nc)) fail("outside next to an open cell");
          }
        }
        continue;
      }
      if (cells.at(r, c) != expected) fail("a cell in the wrong class");
      if (cells.at(r, c) == CellClass::kEntered && !reach.at(r, c) && !fills) {
        fail("entered out of reach");
      }
      if (cells.at(r, c) == CellClass::kPath && !on_path.at(r, c)) fail("a path cell off the path");
    }
  }
}

class DiscardingOutput final : public Output {
 private:
  void Deliver(const char*, size_t) override {}
};

}  // namespace

extern "C" NOT_EXPLORED int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // A maze far larger than its input holds little but the cells the input never reached: a
  // smaller one takes the same paths through the program, and a million cells to search and
  // check would hold the fuzzer to a few hundred inputs a second.
  const TypedMaze maze = read_typed_maze(bytes, 16 * size + 256);
  if (maze.read && maze.blocked.empty()) return 0;
  reset_state();
  std::istringstream stream(bytes);
  StreamInput input(stream);
  DiscardingOutput output;
  DialogueOptions views;
  views.keep_cells = true;
  // Every search must pass the same checks: the input's length picks one.
  views.search = kSearchKinds[size % std::size(kSearchKinds)];
  const CellGrid cells = run_dialogue(input, output, Charset::kUtf8, views);

  if (!maze.read) {
    if (found || !path.empty()) fail("searched although the input ended in the size question");
    if (!cells.empty()) fail("classes without a maze");
    return 0;
  }
  if (n != maze.rows || m != maze.columns) fail("the size differs from the one typed");
  if (n == 0 || m == 0 || n > 1000 || m > 1000) fail("a size that must be refused was accepted");
  const Flags reach = reachable(maze);
  const bool path_exists = !reach.empty() && reach.at(maze.rows, maze.columns);
  if (found && !path_exists) fail("reported a path that does not exist");
  if (!found && path_exists && !(follows_wall(views.search) && loop_length > 0)) fail("missed a path");
  if (loop_length > 0 && (!follows_wall(views.search) || found)) fail("a loop where none can be");
  check_classes(maze, reach, cells, views.search);
  if (!found) return 0;
  if (path.front().row != 1 || path.front().column != 1) fail("the report does not start at (1,1)");
  if (path.back().row != n || path.back().column != m) fail("the report does not end at (n,m)");
  Flags visited(n, m);
  for (size_t i = 0; i < path.size(); ++i) {
    const Cell& cell = path[i];
    if (!inside(maze, cell.row, cell.column)) fail("the report leaves the maze");
    if (visited.at(cell.row, cell.column)) fail("the report visits a cell twice");
    visited.at(cell.row, cell.column) = true;
    if (i == 0) continue;
    if (maze.blocked.at(cell.row, cell.column)) fail("the report crosses a blocked cell");
    const Cell& previous = path[i - 1];
    if (std::abs(cell.row - previous.row) + std::abs(cell.column - previous.column) != 1) {
      fail("the report jumps");
    }
  }
  return 0;
}
