// Fuzzes the readers of maze files on arbitrary bytes (pictures aside: their decoders are the
// platform's): text art, wall text, this program's SVG, the maze text and the refusals by
// signature. A file read must give a maze of 1 to 1000 rows and columns with its ends inside it;
// one of a kind that --edit writes must read back from what is written as the same cells. A maze
// of another grid must have its ends among its cells, and its text read back as the same maze.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/grid_text.h"
#include "formats/maze_file.h"
#include "formats/png_file.h"
#include "scan/maze_files.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "maze file fuzzer: %s\n", what);
  std::abort();
}

bool inside(const MazeCells& maze, const Cell& cell) {
  return cell.row >= 1 && cell.row <= maze.rows && cell.column >= 1 && cell.column <= maze.columns;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (is_png(bytes) || bytes.substr(0, 3) == "GIF") return 0;
  MazeFile file;
  if (read_maze_file(bytes, "fuzz", file)) return 0;
  if (file.kind == MazeFileKind::kGridText) {
    const GridMaze& grid = file.grid;
    const int32_t cells = grid.graph.cells();
    if (cells < 1) fail("a grid maze of no cells");
    if (grid.start < 0 || grid.start >= cells || grid.target < 0 || grid.target >= cells) {
      fail("a grid maze's end outside it");
    }
    GridMaze back;
    if (read_grid_text(grid_text(grid), "fuzz", back)) fail("a grid maze's text is not read");
    if (back.graph.kind != grid.graph.kind || back.graph.line_start != grid.graph.line_start ||
        back.open != grid.open || back.outside != grid.outside || back.start != grid.start ||
        back.target != grid.target) {
      fail("a grid maze's text reads as another maze");
    }
    return 0;
  }
  const MazeCells& maze = file.maze;
  if (maze.rows < 1 || maze.rows > kMaxSide || maze.columns < 1 || maze.columns > kMaxSide) {
    fail("a maze of a size out of range");
  }
  if (maze.cells.size() != static_cast<size_t>(maze.rows) * static_cast<size_t>(maze.columns)) {
    fail("cells of another count than the size");
  }
  if (file.start && !inside(maze, *file.start)) fail("a start outside the maze");
  if (file.target && !inside(maze, *file.target)) fail("a target outside the maze");
  if (file.kind == MazeFileKind::kSvg || file.kind == MazeFileKind::kGif) return 0;
  const Cell start = file.start.value_or(Cell{1, 1});
  const Cell target = file.target.value_or(Cell{maze.rows, maze.columns});
  std::string written;
  if (!maze_file_bytes(file, maze, start, target, &written).empty()) fail("not written");
  // Box drawing draws walls alone: a maze without a wall (its posts drawn in the input as
  // junctions of walls it does not have) is written as blank lines, its marks aside.
  bool walled = false;
  for (int32_t row = 1; row <= maze.rows && !walled; ++row) {
    for (int32_t column = 1; column <= maze.columns; ++column) {
      const bool wall = (row % 2 == 1) != (column % 2 == 1);
      walled = walled || (wall && maze.cells[static_cast<size_t>(row - 1) * maze.columns +
                                             static_cast<size_t>(column - 1)] != 0);
    }
  }
  if (file.kind == MazeFileKind::kWallText && file.walls.box && !walled) return 0;
  MazeFile back;
  if (read_maze_file(written, "fuzz", back)) fail("what was written is not read");
  // Box drawing shows the cells' width only where walls meet its posts: a maze in which no wall
  // meets a post between the corners (its junctions drawn in the input without the walls they
  // join) is written so, and reads back as wider cells. Anything else reads back the same.
  const bool width_lost = file.kind == MazeFileKind::kWallText && file.walls.box &&
                          back.maze.columns != maze.columns;
  if (!width_lost && (back.maze.rows != maze.rows || back.maze.columns != maze.columns ||
                      back.maze.cells != maze.cells)) {
    fail("what was written reads as other cells");
  }
  return 0;
}
