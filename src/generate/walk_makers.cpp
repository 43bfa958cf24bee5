// The algorithms that walk from room to room: Wilson's, Aldous-Broder, the growing tree (the
// backtracker its newest-first case) and hunt-and-kill.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "generate/tree_makers.h"

namespace {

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

}  // namespace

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
