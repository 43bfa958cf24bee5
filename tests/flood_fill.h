// Paper flooded from a picture's corner, as the picture tests find which cells open onto the
// paper around a maze.
#ifndef MAZE_TESTS_FLOOD_FILL_H_
#define MAZE_TESTS_FLOOD_FILL_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The pixels of a `width` x `height` picture that a flood from its corner (0, 0) reaches, side
// to side (never corner to corner), through the pixels (x, y) for which `open(x, y)` holds: 1
// where reached, else 0, row by row. The corner counts as reached whatever `open` says of it.
template <typename Open>
std::vector<uint8_t> flood_from_corner(int width, int height, const Open& open) {
  std::vector<uint8_t> reached(static_cast<size_t>(width) * height, 0);
  // A stack of its own, not recursion: a page of millions of pixels floods in one run.
  std::vector<std::pair<int, int>> stack = {{0, 0}};
  reached[0] = 1;
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    stack.pop_back();
    for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
      if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
      uint8_t& seen = reached[static_cast<size_t>(ny) * width + nx];
      if (!seen && open(nx, ny)) seen = 1, stack.push_back({nx, ny});
    }
  }
  return reached;
}

#endif  // MAZE_TESTS_FLOOD_FILL_H_
