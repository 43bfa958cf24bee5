// What the generator's algorithms share: the lattice of rooms a perfect maze is a spanning tree
// of, the cells being carved (and the making's log), and the algorithms themselves, each making
// a spanning tree of the rooms with the random numbers given.
#ifndef MAZE_GENERATE_TREE_MAKERS_H_
#define MAZE_GENERATE_TREE_MAKERS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "generate/making_log.h"
#include "generate/random.h"

// The rooms are the cells at odd rows and odd columns (counting from 1); a perfect maze is a
// spanning tree of them, each tree edge an opened wall cell between two rooms, so corridors
// are one cell wide and walls one cell thick.
class Lattice {
 public:
  // `shape`, when given, is rows x columns cells, nonzero for those the maze may take: only the
  // rooms on such cells are the maze's, and only they are neighbours.
  Lattice(int32_t rows, int32_t columns, const std::vector<uint8_t>* shape = nullptr)
      : rows_(rows),
        columns_(columns),
        room_rows_((rows + 1) / 2),
        room_columns_((columns + 1) / 2),
        reciprocal_((uint64_t{1} << kShift) / static_cast<uint64_t>(room_columns_) + 1) {
    if (shape != nullptr) TakeShape(*shape);
  }

  // Every room of the grid, the maze's or not: rooms are numbered row by row over the grid.
  int32_t rooms() const { return room_rows_ * room_columns_; }
  // Whether the maze takes every room, as it does without a shape.
  bool whole() const { return inside_.empty(); }
  bool inside(int32_t room) const { return inside_.empty() || inside_[room] != 0; }
  // The rooms the maze takes, and the one with the number `k` among them, in reading order.
  int32_t inside_rooms() const {
    return inside_.empty() ? rooms() : static_cast<int32_t>(inside_list_.size());
  }
  int32_t inside_room(int32_t k) const { return inside_.empty() ? k : inside_list_[k]; }
  // Where a tree grows from: the first room; in a shape, the room nearest the middle of its rooms,
  // from which a random walk meets the tree sooner than from the edge (Wilson's walks take
  // less than half as long in a heart).
  int32_t root() const { return root_; }
  // Whether a room of a shape has the maze's rooms on all four sides.
  bool surrounded(int32_t room) const { return free_[room] != 0; }
  int32_t room_rows() const { return room_rows_; }
  int32_t room_columns() const { return room_columns_; }
  int32_t room_at(int32_t row, int32_t column) const { return row * room_columns_ + column; }
  // The row of room `room`. A division by a number that does not change, done as a
  // multiplication: the walks ask it at every step.
  int32_t row_of(int32_t room) const {
    return static_cast<int32_t>((static_cast<uint64_t>(room) * reciprocal_) >> kShift);
  }
  // The grid cell (0-based, row by row) of room `room`.
  size_t cell_of(int32_t room) const {
    const int32_t row = row_of(room), column = room - row * room_columns_;
    return static_cast<size_t>(row) * 2 * columns_ + static_cast<size_t>(column) * 2;
  }
  // The rooms next to `room`, right, left, up, down in that order; returns how many.
  int neighbours(int32_t room, int32_t (&out)[4]) const {
    const int32_t row = row_of(room), column = room - row * room_columns_;
    int count = 0;
    if (column + 1 < room_columns_) out[count++] = room + 1;
    if (column > 0) out[count++] = room - 1;
    if (row > 0) out[count++] = room - room_columns_;
    if (row + 1 < room_rows_) out[count++] = room + room_columns_;
    if (inside_.empty()) return count;
    int kept = 0;
    for (int i = 0; i < count; ++i) {
      if (inside_[out[i]]) out[kept++] = out[i];
    }
    return kept;
  }
  // The wall cell between two neighbouring rooms.
  size_t wall_between(int32_t a, int32_t b) const { return (cell_of(a) + cell_of(b)) / 2; }

 private:
  // room * reciprocal_ >> kShift is room / room_columns_ exactly for every room below 2^20
  // (a maze has at most 250,000 rooms) and room_columns_ up to 2^10: the reciprocal's error,
  // at most room_columns_ / 2^40, times a room stays below the gap to the next whole number.
  static constexpr int kShift = 40;

  void TakeShape(const std::vector<uint8_t>& shape) {
    inside_.assign(static_cast<size_t>(rooms()), 0);
    for (int32_t room = 0; room < rooms(); ++room) {
      if (shape[cell_of(room)] != 0) {
        inside_[room] = 1;
        inside_list_.push_back(room);
      }
    }
    free_.assign(inside_.size(), 0);
    int64_t row_sum = 0, column_sum = 0;
    for (const int32_t room : inside_list_) {
      int32_t next[4];
      free_[room] = neighbours(room, next) == 4;
      row_sum += row_of(room);
      column_sum += room - row_of(room) * room_columns_;
    }
    if (inside_list_.empty()) return;
    // The middle, in twice the rooms' units, and the room nearest it.
    const int64_t count = static_cast<int64_t>(inside_list_.size());
    const int64_t middle_row = 2 * row_sum / count, middle_column = 2 * column_sum / count;
    int64_t nearest = INT64_MAX;
    for (const int32_t room : inside_list_) {
      const int64_t down = 2 * int64_t{row_of(room)} - middle_row;
      const int64_t across = 2 * int64_t{room - row_of(room) * room_columns_} - middle_column;
      if (down * down + across * across < nearest) {
        nearest = down * down + across * across;
        root_ = room;
      }
    }
  }

  int32_t rows_, columns_, room_rows_, room_columns_;
  uint64_t reciprocal_;
  std::vector<uint8_t> inside_, free_;  // by room; empty for the whole grid
  std::vector<int32_t> inside_list_;
  int32_t root_ = 0;
};

// A walker's room with its row and column, kept as it moves, so that a step needs no division.
struct Place {
  int32_t room, row, column;
};

inline Place place_of(const Lattice& lattice, int32_t room) {
  const int32_t row = lattice.row_of(room);
  return {room, row, room - row * lattice.room_columns()};
}

// Moves `place` to one of its neighbours at random: the same draw, and the same room, as
// Below(neighbours(room)) picks from the neighbours in their order. Away from the edges the
// draw is the move itself, added from a table, so that no branch waits on the draw and the
// next step waits only on an addition.
inline void random_step(const Lattice& lattice, Random& random, Place& place) {
  const int32_t columns = lattice.room_columns();
  if (lattice.whole() ? place.column > 0 && place.column + 1 < columns && place.row > 0 &&
                            place.row + 1 < lattice.room_rows()
                      : lattice.surrounded(place.room)) {
    // Right, left, up, down.
    static constexpr int32_t kRowStep[4] = {0, 0, -1, 1}, kColumnStep[4] = {1, -1, 0, 0};
    const uint32_t move = random.Below(4);
    place.row += kRowStep[move];
    place.column += kColumnStep[move];
    place.room += kRowStep[move] * columns + kColumnStep[move];
    return;
  }
  Place next[4];
  int count = 0;
  if (place.column + 1 < columns) next[count++] = {place.room + 1, place.row, place.column + 1};
  if (place.column > 0) next[count++] = {place.room - 1, place.row, place.column - 1};
  if (place.row > 0) next[count++] = {place.room - columns, place.row - 1, place.column};
  if (place.row + 1 < lattice.room_rows()) {
    next[count++] = {place.room + columns, place.row + 1, place.column};
  }
  if (!lattice.whole()) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
      if (lattice.inside(next[i].room)) next[kept++] = next[i];
    }
    count = kept;
  }
  place = next[random.Below(static_cast<uint32_t>(count))];
}

// The cells being made, and the log of the making when one is kept.
class Carver {
 public:
  Carver(std::vector<uint8_t>& cells, MakingLog* log) : cells_(cells), log_(log) {}

  void Open(size_t cell) {
    cells_[cell] = 0;
    if (log_ != nullptr) log_->Set(cell, MakingLog::kCarved);
  }
  void Close(size_t cell) {
    cells_[cell] = 1;
    if (log_ != nullptr) log_->Set(cell, MakingLog::kUncarved);
  }
  // Shown only: a cell on a walk, or taken off it again.
  void Show(size_t cell, MakingLog::State state) {
    if (log_ != nullptr) log_->Set(cell, state);
  }
  // Ends a step, with the head on `cell` or without a head.
  void Head(size_t cell) {
    if (log_ != nullptr) log_->Head(cell);
  }
  void EndStep() {
    if (log_ != nullptr) log_->EndStep();
  }
  bool open(size_t cell) const { return cells_[cell] == 0; }
  // Whether the making is kept step by step.
  bool logged() const { return log_ != nullptr; }

 private:
  std::vector<uint8_t>& cells_;
  MakingLog* log_;
};

// Opens room `to` and the wall between it and `from`.
inline void carve(const Lattice& lattice, Carver& carver, int32_t from, int32_t to) {
  carver.Open(lattice.wall_between(from, to));
  carver.Open(lattice.cell_of(to));
}

// The algorithms that walk from room to room (walk_makers.cpp).
void wilson(const Lattice& lattice, Random& random, Carver& carver);
void aldous_broder(const Lattice& lattice, Random& random, Carver& carver);
void growing_tree(const Lattice& lattice, Random& random, Carver& carver, int newest_percent,
                  bool backtracker);
void hunt_and_kill(const Lattice& lattice, Random& random, Carver& carver);

// The algorithms that open (or, recursive division, add) walls (wall_makers.cpp).
void kruskal(const Lattice& lattice, Random& random, Carver& carver);
void prim(const Lattice& lattice, Random& random, Carver& carver);
void eller(const Lattice& lattice, Random& random, Carver& carver);
void sidewinder(const Lattice& lattice, Random& random, Carver& carver);
void binary_tree(const Lattice& lattice, Random& random, Carver& carver);
void recursive_division(const Lattice& lattice, Random& random, Carver& carver);

#endif  // MAZE_GENERATE_TREE_MAKERS_H_
