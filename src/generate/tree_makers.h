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
  Lattice(int32_t rows, int32_t columns)
      : rows_(rows),
        columns_(columns),
        room_rows_((rows + 1) / 2),
        room_columns_((columns + 1) / 2) {}

  int32_t rooms() const { return room_rows_ * room_columns_; }
  int32_t room_rows() const { return room_rows_; }
  int32_t room_columns() const { return room_columns_; }
  int32_t room_at(int32_t row, int32_t column) const { return row * room_columns_ + column; }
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
