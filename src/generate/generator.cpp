#include "generate/generator.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <queue>
#include <string>
#include <utility>

#include "generate/making_log.h"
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
void carve(const Lattice& lattice, Carver& carver, int32_t from, int32_t to) {
  carver.Open(lattice.wall_between(from, to));
  carver.Open(lattice.cell_of(to));
}

// Wilson's algorithm (1996): from each room not yet in the tree, a random walk until it meets
// the tree, with each loop erased as it closes, then added to the tree. Every spanning tree is
// equally likely, so the maze favours no direction, and no move order of the search has an
// easier time than another.
void wilson(const Lattice& lattice, Random& random, Carver& carver) {
  const int32_t rooms = lattice.rooms();
  std::vector<uint8_t> in_tree(static_cast<size_t>(rooms), 0), on_walk(in_tree);
  std::vector<int32_t> walk;
  in_tree[0] = 1;
  carver.Open(lattice.cell_of(0));
  carver.Head(lattice.cell_of(0));
  int32_t next[4];
  for (int32_t start = 1; start < rooms; ++start) {
    if (in_tree[start]) continue;
    walk.assign(1, start);
    on_walk[start] = 1;
    carver.Show(lattice.cell_of(start), MakingLog::kWaiting);
    carver.Head(lattice.cell_of(start));
    for (;;) {
      const int32_t room = walk.back();
      const int count = lattice.neighbours(room, next);
      const int32_t to = next[random.Below(static_cast<uint32_t>(count))];
      if (in_tree[to]) {
        walk.push_back(to);
        for (size_t i = 0; i + 1 < walk.size(); ++i) {
          in_tree[walk[i]] = 1;
          on_walk[walk[i]] = 0;
          carver.Open(lattice.cell_of(walk[i]));
          carver.Open(lattice.wall_between(walk[i], walk[i + 1]));
        }
        carver.Head(lattice.cell_of(to));
        break;
      }
      if (on_walk[to]) {
        // A loop: back to where the walk was in `to` before.
        while (walk.back() != to) {
          const int32_t erased = walk.back();
          walk.pop_back();
          on_walk[erased] = 0;
          carver.Show(lattice.cell_of(erased), MakingLog::kUncarved);
          carver.Show(lattice.wall_between(erased, walk.back()), MakingLog::kUncarved);
        }
      } else {
        walk.push_back(to);
        on_walk[to] = 1;
        carver.Show(lattice.wall_between(room, to), MakingLog::kWaiting);
        carver.Show(lattice.cell_of(to), MakingLog::kWaiting);
      }
      carver.Head(lattice.cell_of(to));
    }
  }
}

// Aldous and Broder (1989/1990): one random walk until it has been everywhere, each room
// joined by the wall it was first entered through. Uniform like Wilson's, and slower: the walk
// must cover the grid.
void aldous_broder(const Lattice& lattice, Random& random, Carver& carver) {
  const int32_t rooms = lattice.rooms();
  std::vector<uint8_t> visited(static_cast<size_t>(rooms), 0);
  int32_t room = static_cast<int32_t>(random.Below(static_cast<uint32_t>(rooms)));
  visited[room] = 1;
  carver.Open(lattice.cell_of(room));
  carver.Head(lattice.cell_of(room));
  int32_t next[4];
  for (int32_t left = rooms - 1; left > 0;) {
    const int count = lattice.neighbours(room, next);
    const int32_t to = next[random.Below(static_cast<uint32_t>(count))];
    if (!visited[to]) {
      visited[to] = 1;
      --left;
      carve(lattice, carver, room, to);
    }
    room = to;
    carver.Head(lattice.cell_of(room));
  }
}

// The rooms next to `room` not yet visited; returns how many.
int unvisited_neighbours(const Lattice& lattice, const std::vector<uint8_t>& visited,
                         int32_t room, int32_t (&out)[4]) {
  int32_t next[4];
  const int count = lattice.neighbours(room, next);
  int unvisited = 0;
  for (int i = 0; i < count; ++i) {
    if (!visited[next[i]]) out[unvisited++] = next[i];
  }
  return unvisited;
}

// The growing tree (Buck, 2011): a list of rooms that may lead on; each step takes the newest
// with the chance `newest_percent`, else a random one, and carves from it into a random
// unvisited neighbour, or drops it when it has none. Taking always the newest is the
// backtracker, and then the head walks back over the dead ends as it leaves them.
void growing_tree(const Lattice& lattice, Random& random, Carver& carver, int newest_percent,
                  bool backtracker) {
  const int32_t rooms = lattice.rooms();
  std::vector<uint8_t> visited(static_cast<size_t>(rooms), 0);
  // The list in the order the rooms joined it. A room dropped from the middle stays as a dead
  // entry, skipped by the picks, until the dead are half the list and it is closed up: a
  // middle entry is not erased a room at a time.
  std::vector<int32_t> list;
  std::vector<uint8_t> dead(static_cast<size_t>(rooms), 0);
  size_t dead_count = 0;
  const int32_t first = static_cast<int32_t>(random.Below(static_cast<uint32_t>(rooms)));
  visited[first] = 1;
  list.push_back(first);
  carver.Open(lattice.cell_of(first));
  carver.Head(lattice.cell_of(first));
  int32_t next[4];
  while (!list.empty()) {
    // No draw when the choice is certain, so that the newest always is the backtracker's maze.
    size_t index = list.size() - 1;
    if (newest_percent < 100 &&
        (newest_percent == 0 ||
         random.Below(100) >= static_cast<uint32_t>(newest_percent))) {
      if (2 * dead_count > list.size()) {
        list.erase(std::remove_if(list.begin(), list.end(), [&](int32_t room) { return dead[room]; }),
                   list.end());
        dead_count = 0;
      }
      do {
        index = random.Below(static_cast<uint32_t>(list.size()));
      } while (dead[list[index]]);
    }
    const int32_t room = list[index];
    const int count = unvisited_neighbours(lattice, visited, room, next);
    if (count == 0) {
      dead[room] = 1;
      ++dead_count;
      // The newest entry is never dead.
      while (!list.empty() && dead[list.back()]) {
        list.pop_back();
        --dead_count;
      }
      if (backtracker && !list.empty()) carver.Head(lattice.cell_of(list.back()));
      continue;
    }
    const int32_t to = next[random.Below(static_cast<uint32_t>(count))];
    visited[to] = 1;
    list.push_back(to);
    carve(lattice, carver, room, to);
    carver.Head(lattice.cell_of(to));
  }
}

// Hunt and kill: a walk into unvisited rooms until it is stuck, then a hunt, row by row from the
// top, for an unvisited room next to a visited one, joined to one of those at random, where the
// walk goes on.
void hunt_and_kill(const Lattice& lattice, Random& random, Carver& carver) {
  const int32_t rooms = lattice.rooms();
  std::vector<uint8_t> visited(static_cast<size_t>(rooms), 0);
  // The rows above `hunt_row` have no unvisited room.
  std::vector<int32_t> unvisited_in_row(static_cast<size_t>(lattice.room_rows()),
                                        lattice.room_columns());
  int32_t hunt_row = 0;
  const auto visit = [&](int32_t room) {
    visited[room] = 1;
    --unvisited_in_row[room / lattice.room_columns()];
  };
  int32_t room = static_cast<int32_t>(random.Below(static_cast<uint32_t>(rooms)));
  visit(room);
  carver.Open(lattice.cell_of(room));
  carver.Head(lattice.cell_of(room));
  int32_t next[4], seen[4];
  for (;;) {
    const int count = unvisited_neighbours(lattice, visited, room, next);
    if (count > 0) {
      const int32_t to = next[random.Below(static_cast<uint32_t>(count))];
      visit(to);
      carve(lattice, carver, room, to);
      room = to;
      carver.Head(lattice.cell_of(room));
      continue;
    }
    while (hunt_row < lattice.room_rows() && unvisited_in_row[hunt_row] == 0) ++hunt_row;
    int32_t found = -1;
    int seen_count = 0;
    for (int32_t candidate = lattice.room_at(hunt_row, 0); candidate < rooms && found < 0;
         ++candidate) {
      if (visited[candidate]) continue;
      const int neighbours = lattice.neighbours(candidate, next);
      seen_count = 0;
      for (int i = 0; i < neighbours; ++i) {
        if (visited[next[i]]) seen[seen_count++] = next[i];
      }
      if (seen_count > 0) found = candidate;
    }
    if (found < 0) return;
    visit(found);
    carve(lattice, carver, seen[random.Below(static_cast<uint32_t>(seen_count))], found);
    room = found;
    carver.Head(lattice.cell_of(room));
  }
}

// The walls between neighbouring rooms, each room's right wall then its lower one, in reading
// order, each with a random weight: Kruskal's and Prim's algorithms draw the same weights for
// the same seed, so both find the one minimum spanning tree. A wall's key is its weight in the
// high 44 bits and its number in the low 20 (fewer than 2^20 walls), so that keys are distinct
// and compare as (weight, number): sorting and heaps work on the keys alone.
constexpr int kWallBits = 20;
constexpr uint64_t kWallMask = (uint64_t{1} << kWallBits) - 1;

// A wall's number is twice the room left of or above it, plus one for the wall below the room.
struct Wall {
  int32_t a, b;  // the rooms on either side
};

Wall wall_numbered(const Lattice& lattice, uint64_t number) {
  const int32_t room = static_cast<int32_t>(number >> 1);
  return {room, room + ((number & 1) != 0 ? lattice.room_columns() : 1)};
}

// Each wall's key by its number; a number that is no wall (right of the last column, below the
// last row) has the key UINT64_MAX, which sorts last.
constexpr uint64_t kNoWall = UINT64_MAX;

std::vector<uint64_t> wall_keys(const Lattice& lattice, Random& random) {
  std::vector<uint64_t> keys(static_cast<size_t>(2 * lattice.rooms()), kNoWall);
  for (int32_t row = 0; row < lattice.room_rows(); ++row) {
    for (int32_t column = 0; column < lattice.room_columns(); ++column) {
      const uint64_t number = static_cast<uint64_t>(lattice.room_at(row, column)) * 2;
      if (column + 1 < lattice.room_columns()) keys[number] = (random.Next() & ~kWallMask) | number;
      if (row + 1 < lattice.room_rows()) {
        keys[number + 1] = (random.Next() & ~kWallMask) | (number + 1);
      }
    }
  }
  return keys;
}

// Sorts `keys` in place, 11 bits at a time from the least significant: counts that fit the
// first-level cache.
void radix_sort(std::vector<uint64_t>& keys) {
  constexpr int kDigitBits = 11;
  constexpr uint64_t kDigit = (uint64_t{1} << kDigitBits) - 1;
  std::vector<uint64_t> other(keys.size());
  std::vector<uint32_t> counts;
  for (int shift = 0; shift < 64; shift += kDigitBits) {
    counts.assign(kDigit + 2, 0);
    for (const uint64_t key : keys) ++counts[(key >> shift & kDigit) + 1];
    for (size_t digit = 1; digit < counts.size(); ++digit) counts[digit] += counts[digit - 1];
    for (const uint64_t key : keys) other[counts[key >> shift & kDigit]++] = key;
    keys.swap(other);
  }
}

// Disjoint sets of rooms, with path halving and union by size.
class RoomSets {
 public:
  explicit RoomSets(int32_t rooms) : parent_(static_cast<size_t>(rooms)), size_(parent_.size(), 1) {
    std::iota(parent_.begin(), parent_.end(), 0);
  }
  int32_t Find(int32_t room) {
    while (parent_[room] != room) room = parent_[room] = parent_[parent_[room]];
    return room;
  }
  // Joins the sets of `a` and `b`; false when they are one already.
  bool Join(int32_t a, int32_t b) {
    a = Find(a);
    b = Find(b);
    if (a == b) return false;
    if (size_[a] < size_[b]) std::swap(a, b);
    parent_[b] = a;
    size_[a] += size_[b];
    return true;
  }

 private:
  std::vector<int32_t> parent_;
  std::vector<int32_t> size_;
};

// Opens the wall between rooms `a` and `b` and both rooms, as one step without a head.
void open_wall(const Lattice& lattice, Carver& carver, int32_t a, int32_t b) {
  carver.Open(lattice.cell_of(a));
  carver.Open(lattice.wall_between(a, b));
  carver.Open(lattice.cell_of(b));
  carver.EndStep();
}

// Kruskal's algorithm (1956): the walls from the lightest, each opened when it joins two trees.
void kruskal(const Lattice& lattice, Random& random, Carver& carver) {
  std::vector<uint64_t> keys = wall_keys(lattice, random);
  radix_sort(keys);
  RoomSets sets(lattice.rooms());
  for (const uint64_t key : keys) {
    if (key == kNoWall) break;
    const Wall wall = wall_numbered(lattice, key & kWallMask);
    if (sets.Join(wall.a, wall.b)) open_wall(lattice, carver, wall.a, wall.b);
  }
}

// A queue of distinct keys that gives the least first: the keys are uniformly random, so a
// bucket for each value of their top 10 bits keeps each heap a thousandth of the queue, small
// enough for the cache.
class KeyQueue {
 public:
  KeyQueue() : buckets_(kBuckets) {}

  bool empty() const { return size_ == 0; }
  void Push(uint64_t key) {
    const size_t bucket = static_cast<size_t>(key >> (64 - kBucketBits));
    buckets_[bucket].push_back(key);
    std::push_heap(buckets_[bucket].begin(), buckets_[bucket].end(), std::greater<uint64_t>());
    used_[bucket / 64] |= uint64_t{1} << (bucket % 64);
    ++size_;
  }
  // The least key, taken out; the queue must not be empty.
  uint64_t Pop() {
    size_t word = 0;
    while (used_[word] == 0) ++word;
    const size_t bucket = word * 64 + static_cast<size_t>(__builtin_ctzll(used_[word]));
    std::vector<uint64_t>& heap = buckets_[bucket];
    std::pop_heap(heap.begin(), heap.end(), std::greater<uint64_t>());
    const uint64_t key = heap.back();
    heap.pop_back();
    if (heap.empty()) used_[word] &= ~(uint64_t{1} << (bucket % 64));
    --size_;
    return key;
  }

 private:
  static constexpr int kBucketBits = 10;
  static constexpr size_t kBuckets = size_t{1} << kBucketBits;
  std::vector<std::vector<uint64_t>> buckets_;
  uint64_t used_[kBuckets / 64] = {};
  size_t size_ = 0;
};

// Prim's algorithm (Jarník 1930, Prim 1957): from the top-left room, the lightest wall between
// the tree and a room outside it, again and again.
void prim(const Lattice& lattice, Random& random, Carver& carver) {
  const std::vector<uint64_t> keys = wall_keys(lattice, random);
  const int32_t rooms = lattice.rooms(), columns = lattice.room_columns();
  KeyQueue frontier;
  std::vector<uint8_t> in_tree(static_cast<size_t>(rooms), 0);
  const auto add = [&](int32_t room) {
    in_tree[room] = 1;
    const int32_t row = room / columns, column = room % columns;
    // The walls right, below, left and above, with the room beyond each.
    const std::pair<bool, uint64_t> mine[4] = {
        {column + 1 < columns, static_cast<uint64_t>(room) * 2},
        {row + 1 < lattice.room_rows(), static_cast<uint64_t>(room) * 2 + 1},
        {column > 0, static_cast<uint64_t>(room - 1) * 2},
        {row > 0, static_cast<uint64_t>(room - columns) * 2 + 1}};
    for (const auto& [exists, number] : mine) {
      if (!exists) continue;
      const Wall wall = wall_numbered(lattice, number);
      if (in_tree[wall.a] && in_tree[wall.b]) continue;
      frontier.Push(keys[number]);
    }
  };
  add(0);
  carver.Open(lattice.cell_of(0));
  while (!frontier.empty()) {
    const Wall wall = wall_numbered(lattice, frontier.Pop() & kWallMask);
    if (in_tree[wall.a] && in_tree[wall.b]) continue;
    add(in_tree[wall.a] ? wall.b : wall.a);
    open_wall(lattice, carver, wall.a, wall.b);
  }
  carver.EndStep();
}

// Eller's algorithm (1982): a row at a time, each room in a set of the rooms it is joined to;
// neighbours in different sets joined at random, then each set carried down by at least one
// way; in the last row every set joined.
void eller(const Lattice& lattice, Random& random, Carver& carver) {
  RoomSets sets(lattice.rooms());
  const int32_t columns = lattice.room_columns();
  std::vector<int32_t> members(static_cast<size_t>(lattice.rooms()), 0);
  std::vector<int32_t> chosen(members.size(), 0), counted(members.size(), 0);
  for (int32_t row = 0; row < lattice.room_rows(); ++row) {
    const bool last = row + 1 == lattice.room_rows();
    for (int32_t column = 0; column + 1 < columns; ++column) {
      const int32_t room = lattice.room_at(row, column);
      if (sets.Find(room) != sets.Find(room + 1) && (last || random.Below(2) == 0)) {
        sets.Join(room, room + 1);
        open_wall(lattice, carver, room, room + 1);
      }
    }
    if (last) break;
    // Each set's rooms in this row, and the one of them that goes down whatever the coins say.
    for (int32_t column = 0; column < columns; ++column) {
      const int32_t set = sets.Find(lattice.room_at(row, column));
      members[set] = 0;
      counted[set] = 0;
    }
    for (int32_t column = 0; column < columns; ++column) {
      ++members[sets.Find(lattice.room_at(row, column))];
    }
    std::vector<int32_t> roots(static_cast<size_t>(columns));
    for (int32_t column = 0; column < columns; ++column) {
      roots[column] = sets.Find(lattice.room_at(row, column));
    }
    for (int32_t column = 0; column < columns; ++column) {
      const int32_t set = roots[column];
      if (counted[set] == 0) chosen[set] = static_cast<int32_t>(random.Below(members[set]));
      const bool down = counted[set]++ == chosen[set] || random.Below(2) == 0;
      if (down) {
        const int32_t room = lattice.room_at(row, column);
        sets.Join(room, room + columns);
        open_wall(lattice, carver, room, room + columns);
      }
    }
  }
  carver.Open(lattice.cell_of(0));
  carver.EndStep();
}

// The sidewinder: the top row one corridor; below it, runs of rooms joined left to right, each
// run closed at random and given one way up from a random room of it.
void sidewinder(const Lattice& lattice, Random& random, Carver& carver) {
  const int32_t columns = lattice.room_columns();
  for (int32_t row = 0; row < lattice.room_rows(); ++row) {
    int32_t run_start = 0;
    for (int32_t column = 0; column < columns; ++column) {
      const int32_t room = lattice.room_at(row, column);
      const bool at_end = column + 1 == columns;
      if (row == 0) {
        if (!at_end) open_wall(lattice, carver, room, room + 1);
        continue;
      }
      if (at_end || random.Below(2) == 0) {
        const int32_t up = lattice.room_at(
            row, run_start + static_cast<int32_t>(random.Below(
                                 static_cast<uint32_t>(column - run_start + 1))));
        open_wall(lattice, carver, up, up - columns);
        run_start = column + 1;
      } else {
        open_wall(lattice, carver, room, room + 1);
      }
    }
  }
  carver.Open(lattice.cell_of(0));
  carver.EndStep();
}

// The binary tree: each room opens the wall above it or the one to its left, at random where it
// has both; the top row and the left column are corridors.
void binary_tree(const Lattice& lattice, Random& random, Carver& carver) {
  const int32_t columns = lattice.room_columns();
  for (int32_t room = 0; room < lattice.rooms(); ++room) {
    const bool up = room >= columns, left = room % columns > 0;
    if (!up && !left) continue;
    const bool go_up = up && (!left || random.Below(2) == 0);
    open_wall(lattice, carver, room, go_up ? room - columns : room - 1);
  }
  carver.Open(lattice.cell_of(0));
  carver.EndStep();
}

// Recursive division: an open field of rooms divided by a wall with one gap, each part again,
// until every part is one room wide. The wall runs across the chamber with the chance
// height / (height + width), so a long chamber is mostly cut across its length: always across
// the longer side gives squarish chambers and more dead ends (27 % of the rooms), a fair coin
// long corridors and fewer (18 %); this gives the 23 % of the published figures.
void recursive_division(const Lattice& lattice, Random& random, Carver& carver) {
  struct Chamber {
    int32_t top, left, bottom, right;  // rooms, inclusive
  };
  std::vector<Chamber> chambers = {{0, 0, lattice.room_rows() - 1, lattice.room_columns() - 1}};
  while (!chambers.empty()) {
    const Chamber chamber = chambers.back();
    chambers.pop_back();
    const int32_t height = chamber.bottom - chamber.top + 1;
    const int32_t width = chamber.right - chamber.left + 1;
    if (height < 2 || width < 2) continue;
    const bool across =
        random.Below(static_cast<uint32_t>(height + width)) < static_cast<uint32_t>(height);
    if (across) {
      // A wall under room row `row`, open at column `gap`.
      const int32_t row = chamber.top + static_cast<int32_t>(random.Below(height - 1));
      const int32_t gap = chamber.left + static_cast<int32_t>(random.Below(width));
      for (int32_t column = chamber.left; column <= chamber.right; ++column) {
        if (column == gap) continue;
        const int32_t room = lattice.room_at(row, column);
        carver.Close(lattice.wall_between(room, room + lattice.room_columns()));
        carver.EndStep();
      }
      chambers.push_back({row + 1, chamber.left, chamber.bottom, chamber.right});
      chambers.push_back({chamber.top, chamber.left, row, chamber.right});
    } else {
      const int32_t column = chamber.left + static_cast<int32_t>(random.Below(width - 1));
      const int32_t gap = chamber.top + static_cast<int32_t>(random.Below(height));
      for (int32_t row = chamber.top; row <= chamber.bottom; ++row) {
        if (row == gap) continue;
        const int32_t room = lattice.room_at(row, column);
        carver.Close(lattice.wall_between(room, room + 1));
        carver.EndStep();
      }
      chambers.push_back({chamber.top, column + 1, chamber.bottom, chamber.right});
      chambers.push_back({chamber.top, chamber.left, chamber.bottom, column});
    }
  }
}

// The open field that recursive division starts from: every room and every wall between two
// rooms open; the posts where four walls meet, and the last row or column of an even size,
// blocked.
void open_field(int32_t rows, int32_t columns, std::vector<uint8_t>& cells) {
  const int32_t used_rows = rows - (rows % 2 == 0), used_columns = columns - (columns % 2 == 0);
  for (int32_t row = 0; row < used_rows; ++row) {
    for (int32_t column = 0; column < used_columns; ++column) {
      if (row % 2 == 0 || column % 2 == 0) cells[static_cast<size_t>(row) * columns + column] = 0;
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

void make_tree(const MazeRecipe& recipe, const Lattice& lattice, Random& random,
               Carver& carver) {
  switch (recipe.algorithm) {
    case Algorithm::kWilson:
      return wilson(lattice, random, carver);
    case Algorithm::kAldousBroder:
      return aldous_broder(lattice, random, carver);
    case Algorithm::kBacktracker:
      return growing_tree(lattice, random, carver, 100, true);
    case Algorithm::kHuntAndKill:
      return hunt_and_kill(lattice, random, carver);
    case Algorithm::kKruskal:
      return kruskal(lattice, random, carver);
    case Algorithm::kPrim:
      return prim(lattice, random, carver);
    case Algorithm::kEller:
      return eller(lattice, random, carver);
    case Algorithm::kSidewinder:
      return sidewinder(lattice, random, carver);
    case Algorithm::kBinaryTree:
      return binary_tree(lattice, random, carver);
    case Algorithm::kGrowingTree:
      return growing_tree(lattice, random, carver, recipe.newest_percent, false);
    case Algorithm::kRecursiveDivision:
      return recursive_division(lattice, random, carver);
  }
}

struct AlgorithmName {
  Algorithm algorithm;
  const char* name;
};

const AlgorithmName kAlgorithmNames[] = {
    {Algorithm::kWilson, "wilson"},
    {Algorithm::kAldousBroder, "aldous-broder"},
    {Algorithm::kBacktracker, "backtracker"},
    {Algorithm::kHuntAndKill, "hunt-and-kill"},
    {Algorithm::kKruskal, "kruskal"},
    {Algorithm::kPrim, "prim"},
    {Algorithm::kEller, "eller"},
    {Algorithm::kSidewinder, "sidewinder"},
    {Algorithm::kBinaryTree, "binary-tree"},
    {Algorithm::kGrowingTree, "growing-tree"},
    {Algorithm::kRecursiveDivision, "recursive-division"},
};

}  // namespace

const char* algorithm_name(Algorithm algorithm) {
  for (const AlgorithmName& entry : kAlgorithmNames) {
    if (entry.algorithm == algorithm) return entry.name;
  }
  return "";
}

bool parse_algorithm(const std::string& text, MazeRecipe& recipe) {
  const size_t colon = text.find(':');
  const std::string name = text.substr(0, colon);
  for (const AlgorithmName& entry : kAlgorithmNames) {
    if (name != entry.name) continue;
    int percent = 50;
    if (colon != std::string::npos) {
      // Only the growing tree takes a figure: a whole number from 0 to 100.
      const std::string figure = text.substr(colon + 1);
      if (entry.algorithm != Algorithm::kGrowingTree || figure.empty() || figure.size() > 3 ||
          figure.find_first_not_of("0123456789") != std::string::npos ||
          std::stoi(figure) > 100) {
        return false;
      }
      percent = std::stoi(figure);
    }
    recipe.algorithm = entry.algorithm;
    recipe.newest_percent = percent;
    return true;
  }
  return false;
}

bool has_head(Algorithm algorithm) {
  switch (algorithm) {
    case Algorithm::kWilson:
    case Algorithm::kAldousBroder:
    case Algorithm::kBacktracker:
    case Algorithm::kHuntAndKill:
    case Algorithm::kGrowingTree:
      return true;
    default:
      return false;
  }
}

std::vector<uint8_t> generate_maze(const MazeRecipe& recipe, MakingLog* log) {
  const int32_t rows = recipe.rows, columns = recipe.columns;
  const size_t size = static_cast<size_t>(rows) * static_cast<size_t>(columns);
  Random random(recipe.seed);
  std::vector<uint8_t> cells(size, 1);
  if (recipe.kind == MazeKind::kWalls) {
    for (uint8_t& cell : cells) cell = random.Below(100) < static_cast<uint32_t>(recipe.percent);
  } else {
    if (recipe.algorithm == Algorithm::kRecursiveDivision) open_field(rows, columns, cells);
    if (log != nullptr) {
      std::vector<uint8_t> states(size);
      for (size_t i = 0; i < size; ++i) states[i] = cells[i] ? MakingLog::kUncarved : MakingLog::kCarved;
      log->Begin(std::move(states), has_head(recipe.algorithm));
    }
    Carver carver(cells, log);
    make_tree(recipe, Lattice(rows, columns), random, carver);
    // With an even number of rows or columns the last one holds no room, and the target
    // would be a wall: a spur of one or two cells joins it to the nearest room instead, a
    // dead end of the tree like any other.
    const bool even_rows = rows % 2 == 0, even_columns = columns % 2 == 0;
    if (even_rows && even_columns) cells[static_cast<size_t>(rows - 1) * columns - 1] = 0;
    if (recipe.kind == MazeKind::kLoops) open_loops(rows, columns, recipe.percent, random, cells);
  }
  cells.front() = 0;
  cells.back() = 0;
  if (log != nullptr) {
    // The spur, the loops and the ends, as one last step.
    if (recipe.kind == MazeKind::kWalls) log->Begin(std::vector<uint8_t>(size, MakingLog::kUncarved), false);
    for (size_t i = 0; i < size; ++i) {
      log->Set(i, cells[i] ? MakingLog::kUncarved : MakingLog::kCarved);
    }
    log->EndStep();
  }
  return cells;
}
