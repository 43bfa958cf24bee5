// The algorithms that open walls (Kruskal, Prim, Eller, the sidewinder, the binary tree) or, for
// recursive division, add them.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

#include "generate/tree_makers.h"

namespace {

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
// last row, next to a room the maze does not take) has the key UINT64_MAX, which sorts last.
constexpr uint64_t kNoWall = UINT64_MAX;

std::vector<uint64_t> wall_keys(const Lattice& lattice, Random& random) {
  std::vector<uint64_t> keys(static_cast<size_t>(2 * lattice.rooms()), kNoWall);
  for (int32_t row = 0; row < lattice.room_rows(); ++row) {
    for (int32_t column = 0; column < lattice.room_columns(); ++column) {
      const int32_t room = lattice.room_at(row, column);
      if (!lattice.inside(room)) continue;
      const uint64_t number = static_cast<uint64_t>(room) * 2;
      if (column + 1 < lattice.room_columns() && lattice.inside(room + 1)) {
        keys[number] = (random.Next() & ~kWallMask) | number;
      }
      if (row + 1 < lattice.room_rows() && lattice.inside(room + lattice.room_columns())) {
        keys[number + 1] = (random.Next() & ~kWallMask) | (number + 1);
      }
    }
  }
  return keys;
}

// Sorts `keys` by their top byte into 256 buckets, each bucket by its next byte likewise, and
// each of those, a few keys on average (the keys are uniformly random), by insertion: every
// pass's buckets fit the cache.
void sort_keys(std::vector<uint64_t>& keys) {
  std::vector<uint64_t> other(keys.size());
  const auto distribute = [](const uint64_t* from, size_t count, int shift, uint64_t* to,
                             uint32_t (&starts)[257]) {
    std::fill(std::begin(starts), std::end(starts), 0);
    for (size_t i = 0; i < count; ++i) ++starts[(from[i] >> shift & 0xff) + 1];
    for (int bucket = 1; bucket <= 256; ++bucket) starts[bucket] += starts[bucket - 1];
    uint32_t next[256];
    std::copy(starts, starts + 256, next);
    for (size_t i = 0; i < count; ++i) to[next[from[i] >> shift & 0xff]++] = from[i];
  };
  uint32_t top[257], second[257];
  distribute(keys.data(), keys.size(), 56, other.data(), top);
  for (int bucket = 0; bucket < 256; ++bucket) {
    uint64_t* const first = other.data() + top[bucket];
    uint64_t* const sorted = keys.data() + top[bucket];
    distribute(first, top[bucket + 1] - top[bucket], 48, sorted, second);
    for (int inner = 0; inner < 256; ++inner) {
      uint64_t* const begin = sorted + second[inner];
      uint64_t* const end = sorted + second[inner + 1];
      for (uint64_t* at = begin + 1; at < end; ++at) {
        const uint64_t key = *at;
        uint64_t* hole = at;
        for (; hole > begin && hole[-1] > key; --hole) *hole = hole[-1];
        *hole = key;
      }
    }
  }
}

// Disjoint sets of rooms, with path halving and union by size; a root's entry holds its set's
// size, negated, so that the sets take one array (half the memory the walk through them
// touches at random).
class RoomSets {
 public:
  explicit RoomSets(int32_t rooms) : parent_(static_cast<size_t>(rooms), -1) {}
  int32_t Find(int32_t room) {
    while (parent_[room] >= 0) {
      const int32_t up = parent_[room];
      if (parent_[up] < 0) return up;
      room = parent_[room] = parent_[up];
    }
    return room;
  }
  // Joins the sets of `a` and `b`; false when they are one already.
  bool Join(int32_t a, int32_t b) {
    a = Find(a);
    b = Find(b);
    if (a == b) return false;
    if (-parent_[a] < -parent_[b]) std::swap(a, b);
    parent_[a] += parent_[b];
    parent_[b] = a;
    return true;
  }

 private:
  std::vector<int32_t> parent_;
};

// Opens the wall between rooms `a` and `b` and both rooms, as one step without a head.
void open_wall(const Lattice& lattice, Carver& carver, int32_t a, int32_t b) {
  carver.Open(lattice.cell_of(a));
  carver.Open(lattice.wall_between(a, b));
  carver.Open(lattice.cell_of(b));
  carver.EndStep();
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

}  // namespace

// Kruskal's algorithm (1956): the walls from the lightest, each opened when it joins two trees.
void kruskal(const Lattice& lattice, Random& random, Carver& carver) {
  std::vector<uint64_t> keys = wall_keys(lattice, random);
  keys.erase(std::remove(keys.begin(), keys.end(), kNoWall), keys.end());
  sort_keys(keys);
  RoomSets sets(lattice.rooms());
  for (const uint64_t key : keys) {
    const Wall wall = wall_numbered(lattice, key & kWallMask);
    if (sets.Join(wall.a, wall.b)) open_wall(lattice, carver, wall.a, wall.b);
  }
}

// Prim's algorithm (Jarník 1930, Prim 1957): from the first room, the lightest wall between
// the tree and a room outside it, again and again.
void prim(const Lattice& lattice, Random& random, Carver& carver) {
  // The weights are distinct, so the minimum spanning tree is one: Kruskal's, which is quicker
  // to find, unless the making is watched.
  if (!carver.logged()) return kruskal(lattice, random, carver);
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
      if (!exists || keys[number] == kNoWall) continue;
      const Wall wall = wall_numbered(lattice, number);
      if (in_tree[wall.a] && in_tree[wall.b]) continue;
      frontier.Push(keys[number]);
    }
  };
  const int32_t root = lattice.root();
  add(root);
  carver.Open(lattice.cell_of(root));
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
