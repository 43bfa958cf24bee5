#include "generate/generator.h"

#include <string>

#include "generate/random.h"

namespace {

// The rooms are the cells at odd rows and odd columns (counting from 1); a perfect maze is a
// spanning tree of them, each tree edge an opened wall cell between two rooms, so corridors
// are one cell wide and walls one cell thick.
class Lattice {
 public:
  Lattice(int32_t rows, int32_t columns)
      : rows_(rows),
        columns_(columns),
        room_rows_((rows + 1) / 2),
        room_columns_((columns + 1) / 2) {}

  int32_t rooms() const { return room_rows_ * room_columns_; }
  // The grid cell (0-based, row by row) of room `room`.
  size_t cell_of(int32_t room) const {
    return static_cast<size_t>(room / room_columns_) * 2 * columns_ + (room % room_columns_) * 2;
  }
  // The rooms next to `room`, right, left, up, down in that order; returns how many.
  int neighbours(int32_t room, int32_t (&out)[4]) const {
    const int32_t row = room / room_columns_, column = room % room_columns_;
    int count = 0;
    if (column + 1 < room_columns_) out[count++] = room + 1;
    if (column > 0) out[count++] = room - 1;
    if (row > 0) out[count++] = room - room_columns_;
    if (row + 1 < room_rows_) out[count++] = room + room_columns_;
    return count;
  }
  // The wall cell between two neighbouring rooms.
  size_t wall_between(int32_t a, int32_t b) const { return (cell_of(a) + cell_of(b)) / 2; }

 private:
  int32_t rows_, columns_, room_rows_, room_columns_;
};

// Wilson's algorithm (1996): from each room not yet in the tree, a random walk until it meets
// the tree, with the loops it makes erased (only the last way out of each room is kept), then
// added to the tree. Every spanning tree is equally likely, so the maze favours no direction,
// and no move order of the search has an easier time than another.
void carve_spanning_tree(const Lattice& lattice, Random& random, std::vector<uint8_t>& cells) {
  const int32_t rooms = lattice.rooms();
  std::vector<uint8_t> in_tree(static_cast<size_t>(rooms), 0);
  std::vector<int32_t> way_out(static_cast<size_t>(rooms), 0);
  in_tree[0] = 1;
  cells[lattice.cell_of(0)] = 0;
  int32_t next[4];
  for (int32_t start = 1; start < rooms; ++start) {
    for (int32_t room = start; !in_tree[room];) {
      const int count = lattice.neighbours(room, next);
      room = way_out[room] = next[random.Below(static_cast<uint32_t>(count))];
    }
    for (int32_t room = start; !in_tree[room]; room = way_out[room]) {
      in_tree[room] = 1;
      cells[lattice.cell_of(room)] = 0;
      cells[lattice.wall_between(room, way_out[room])] = 0;
    }
  }
}

// Opens each wall between two rooms in a line, which the tree left closed, with the chance
// `percent`. Only such walls: a pillar where four walls meet stays, so corridors stay one cell
// wide.
void open_loops(int32_t rows, int32_t columns, int percent, Random& random,
                std::vector<uint8_t>& cells) {
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      const bool between_columns = row % 2 == 0 && column % 2 == 1 && column + 1 < columns;
      const bool between_rows = row % 2 == 1 && column % 2 == 0 && row + 1 < rows;
      uint8_t& cell = cells[static_cast<size_t>(row) * columns + column];
      if ((between_columns || between_rows) && cell != 0 &&
          random.Below(100) < static_cast<uint32_t>(percent)) {
        cell = 0;
      }
    }
  }
}

}  // namespace

std::vector<uint8_t> generate_maze(const MazeRecipe& recipe) {
  const int32_t rows = recipe.rows, columns = recipe.columns;
  const size_t size = static_cast<size_t>(rows) * static_cast<size_t>(columns);
  Random random(recipe.seed);
  std::vector<uint8_t> cells(size, 1);
  if (recipe.kind == MazeKind::kWalls) {
    for (uint8_t& cell : cells) cell = random.Below(100) < static_cast<uint32_t>(recipe.percent);
  } else {
    carve_spanning_tree(Lattice(rows, columns), random, cells);
    // With an even number of rows or columns the last one holds no room, and the target
    // would be a wall: a spur of one or two cells joins it to the nearest room instead, a
    // dead end of the tree like any other.
    const bool even_rows = rows % 2 == 0, even_columns = columns % 2 == 0;
    if (even_rows && even_columns) cells[static_cast<size_t>(rows - 1) * columns - 1] = 0;
    if (recipe.kind == MazeKind::kLoops) open_loops(rows, columns, recipe.percent, random, cells);
  }
  cells.front() = 0;
  cells.back() = 0;
  return cells;
}

