// The algorithms that walk from room to room: Wilson's, Aldous-Broder, the growing tree (the
// backtracker its newest-first case) and hunt-and-kill.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "generate/tree_makers.h"

namespace {

// A room of the maze at random.
int32_t random_room(const Lattice& lattice, Random& random) {
  return lattice.inside_room(
      static_cast<int32_t>(random.Below(static_cast<uint32_t>(lattice.inside_rooms()))));
}

// A mark for each room, set for those the maze does not take, which are never to be entered.
std::vector<uint8_t> outside_visited(const Lattice& lattice) {
  std::vector<uint8_t> visited(static_cast<size_t>(lattice.rooms()), 0);
  if (lattice.whole()) return visited;
  for (int32_t room = 0; room < lattice.rooms(); ++room) visited[room] = !lattice.inside(room);
  return visited;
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

// Wilson's algorithm with nothing to show: each room of the walk keeps only the room it was
// last left for, which erases every loop as it closes without a list of the walk (Wilson's own
// form of it). The draws are the walk's, one a step from the room the walk is in, so the maze
// is the one the walk with its loops erased one by one makes.
void wilson_unwatched(const Lattice& lattice, Random& random, Carver& carver) {
  const int32_t rooms = lattice.rooms();
  std::vector<uint8_t> in_tree(static_cast<size_t>(rooms), 0);
  std::vector<int32_t> left_for(static_cast<size_t>(rooms), 0);
  const int32_t root = lattice.root();
  in_tree[root] = 1;
  carver.Open(lattice.cell_of(root));
  for (int32_t start = 0; start < rooms; ++start) {
    if (in_tree[start] || !lattice.inside(start)) continue;
    Place place = place_of(lattice, start);
    while (!in_tree[place.room]) {
      const int32_t from = place.room;
      random_step(lattice, random, place);
      left_for[from] = place.room;
    }
    for (int32_t room = start; !in_tree[room]; room = left_for[room]) {
      in_tree[room] = 1;
      carver.Open(lattice.cell_of(room));
      carver.Open(lattice.wall_between(room, left_for[room]));
    }
  }
}

}  // namespace

// Wilson's algorithm (1996): from each room not yet in the tree, a random walk until it meets
// the tree, with each loop erased as it closes, then added to the tree. Every spanning tree is
// equally likely, so the maze favours no direction, and no move order of the search has an
// easier time than another.
void wilson(const Lattice& lattice, Random& random, Carver& carver) {
  if (!carver.logged()) return wilson_unwatched(lattice, random, carver);
  const int32_t rooms = lattice.rooms();
  std::vector<uint8_t> in_tree(static_cast<size_t>(rooms), 0), on_walk(in_tree);
  std::vector<int32_t> walk;
  const int32_t root = lattice.root();
  in_tree[root] = 1;
  carver.Open(lattice.cell_of(root));
  carver.Head(lattice.cell_of(root));
  int32_t next[4];
  for (int32_t start = 0; start < rooms; ++start) {
    if (in_tree[start] || !lattice.inside(start)) continue;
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
  std::vector<uint8_t> visited(static_cast<size_t>(lattice.rooms()), 0);
  const int32_t rooms = lattice.inside_rooms();
  Place place = place_of(lattice, random_room(lattice, random));
  visited[place.room] = 1;
  carver.Open(lattice.cell_of(place.room));
  carver.Head(lattice.cell_of(place.room));
  for (int32_t left = rooms - 1; left > 0;) {
    const int32_t from = place.room;
    random_step(lattice, random, place);
    if (!visited[place.room]) {
      visited[place.room] = 1;
      --left;
      carve(lattice, carver, from, place.room);
    }
    if (carver.logged()) carver.Head(lattice.cell_of(place.room));
  }
}

// The growing tree (Buck, 2011): a list of rooms that may lead on; each step takes the newest
// with the chance `newest_percent`, else a random one, and carves from it into a random
// unvisited neighbour, or drops it when it has none. Taking always the newest is the
// backtracker, and then the head walks back over the dead ends as it leaves them.
void growing_tree(const Lattice& lattice, Random& random, Carver& carver, int newest_percent,
                  bool backtracker) {
  const int32_t rooms = lattice.rooms();
  std::vector<uint8_t> visited = outside_visited(lattice);
  // The list in the order the rooms joined it. A room dropped from the middle stays as a dead
  // entry, skipped by the picks, until the dead are half the list and it is closed up: a
  // middle entry is not erased a room at a time.
  std::vector<int32_t> list;
  std::vector<uint8_t> dead(static_cast<size_t>(rooms), 0);
  size_t dead_count = 0;
  const int32_t first = random_room(lattice, random);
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
  std::vector<uint8_t> visited = outside_visited(lattice);
  // The rooms the hunt may end in, a bit each: the unvisited ones next to a visited one. The
  // hunt takes the first in reading order, 64 rooms at a time from the word of the first
  // unvisited room (before which no room can become one), rather than room by room through
  // the unvisited rooms far from the visited ones.
  std::vector<uint64_t> huntable((static_cast<size_t>(rooms) + 63) / 64, 0);
  int32_t first_unvisited = 0;
  int32_t next[4], seen[4];
  const auto visit = [&](int32_t room) {
    visited[room] = 1;
    huntable[static_cast<size_t>(room) / 64] &= ~(uint64_t{1} << (room % 64));
    const int count = lattice.neighbours(room, next);
    for (int i = 0; i < count; ++i) {
      if (!visited[next[i]]) huntable[static_cast<size_t>(next[i]) / 64] |= uint64_t{1} << (next[i] % 64);
    }
  };
  int32_t room = random_room(lattice, random);
  visit(room);
  carver.Open(lattice.cell_of(room));
  carver.Head(lattice.cell_of(room));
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
    while (first_unvisited < rooms && visited[first_unvisited]) ++first_unvisited;
    size_t hunt_word = static_cast<size_t>(first_unvisited) / 64;
    while (hunt_word < huntable.size() && huntable[hunt_word] == 0) ++hunt_word;
    if (hunt_word == huntable.size()) return;
    const int32_t found =
        static_cast<int32_t>(hunt_word * 64) + __builtin_ctzll(huntable[hunt_word]);
    const int neighbours = lattice.neighbours(found, next);
    int seen_count = 0;
    for (int i = 0; i < neighbours; ++i) {
      if (visited[next[i]]) seen[seen_count++] = next[i];
    }
    visit(found);
    carve(lattice, carver, seen[random.Below(static_cast<uint32_t>(seen_count))], found);
    room = found;
    carver.Head(lattice.cell_of(room));
  }
}
