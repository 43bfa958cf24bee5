#include "formats/maze_file.h"

#include <numeric>
#include <utility>
#include <vector>


// Exactly two open cells on the border: the first in reading order the start, the other the
// target, as a maze picture's doors are. Where one end is marked already, exactly one open
// cell on the border other than it is the other end.
void find_doors(MazeFile& file) {
  const MazeCells& maze = file.maze;
  const std::optional<Cell> marked = file.start ? file.start : file.target;
  std::vector<Cell> doors;
  for (int32_t row = 1; row <= maze.rows && doors.size() <= 2; ++row) {
    for (int32_t column = 1; column <= maze.columns; ++column) {
      const bool border =
          row == 1 || row == maze.rows || column == 1 || column == maze.columns;
      if (!border) {
        column = maze.columns - 1;  // on to the last column
        continue;
      }
      const size_t index = static_cast<size_t>(row - 1) * static_cast<size_t>(maze.columns) +
                           static_cast<size_t>(column - 1);
      if (maze.cells[index] == 0 && !(marked && same_cell(*marked, {row, column})))
        doors.push_back({row, column});
    }
  }
  if (marked) {
    if (doors.size() != 1) return;
    (file.start ? file.target : file.start) = doors[0];
    return;
  }
  if (doors.size() != 2) return;
  file.start = doors[0];
  file.target = doors[1];
}

std::pair<Cell, Cell> marked_ends(const MazeFile& format, const MazeCells& maze, const Cell& start,
                                  const Cell& target) {
  if (format.kind != MazeFileKind::kArt && format.kind != MazeFileKind::kWallText) {
    return {Cell{0, 0}, Cell{0, 0}};
  }
  const bool walls = format.kind == MazeFileKind::kWallText;
  const auto open = [&](const Cell& cell) {
    return maze.cells[static_cast<size_t>(cell.row - 1) * static_cast<size_t>(maze.columns) +
                      static_cast<size_t>(cell.column - 1)] == 0;
  };
  // Wall text marks cells alone, never a wall or a post.
  const auto cell = [&](const Cell& at) { return !walls || (at.row % 2 == 0 && at.column % 2 == 0); };
  const bool start_marked = (walls ? format.walls.start_marked : !format.art.start_mark.empty()) &&
                            open(start) && cell(start);
  const bool target_marked = (walls ? format.walls.target_marked : !format.art.target_mark.empty()) &&
                             open(target) && cell(target) &&
                             !(start_marked && same_cell(start, target));
  return {start_marked ? start : Cell{0, 0}, target_marked ? target : Cell{0, 0}};
}
