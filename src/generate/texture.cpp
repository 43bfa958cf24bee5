/*
 * Measures a maze by flooding its open cells, finds the part of the rectangle that a shaped maze
 * leaves out, and puts the measurements into a line of text. Rows and columns count from 0 in the
 * loops, so rooms have both even and posts have both odd. The measuring floods once from the start
 * for the path, then afresh over the open cells for the parts, from which the loops follow. The
 * text depends on two results of the measuring: whether a path was found and whether the maze has
 * the rooms layout.
 */
#include "generate/texture.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace {

// Whether the blocked cell (row, column), from 0, has no open cell among its eight neighbours.
bool walled_in(int32_t rows, int32_t columns, const std::vector<uint8_t>& cells, int32_t row,
               int32_t column) {
  // The ranges are cut at the grid's edges, so what lies beyond counts as blocked. The cell itself
  // is looked at too, which makes the answer false for an open cell.
  for (int32_t r = std::max(0, row - 1); r <= std::min(rows - 1, row + 1); ++r) {
    for (int32_t c = std::max(0, column - 1); c <= std::min(columns - 1, column + 1); ++c) {
      if (cells[static_cast<size_t>(r) * static_cast<size_t>(columns) + c] == 0) return false;
    }
  }
  return true;
}

}  // namespace

std::vector<uint8_t> outside_cells(int32_t rows, int32_t columns, const std::vector<uint8_t>& cells) {
  std::vector<uint8_t> outside;
  const size_t width = static_cast<size_t>(columns);
  bool any_room = false, any_blocked_room = false;
  // Every room open or walled in, every post blocked but the target.
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      const bool open = cells[static_cast<size_t>(row) * width + column] == 0;
      // The last cell is let off because with even rows and columns it is a post, and as the
      // target it may be open.
      if (row % 2 == 1 && column % 2 == 1 && open && !(row == rows - 1 && column == columns - 1)) {
        return outside;
      }
      if (row % 2 != 0 || column % 2 != 0) continue;
      if (open) {
        any_room = true;
      } else if (!walled_in(rows, columns, cells, row, column)) {
        // A blocked room that touches an open cell does not fit a shape's outside, so the whole
        // answer is empty, not just this cell's.
        return outside;
      } else {
        any_blocked_room = true;
      }
    }
  }
  // A post has rooms at its corners: with every room open, none is walled in.
  if (!any_room || !any_blocked_room) return outside;
  // The walled-in cells, then those of them in a part (cells side by side or corner to corner
  // joined) that holds a post: a stretch of the rectangle the maze leaves out, not a blocked
  // room or two of a maze typed without a shape.
  std::vector<uint8_t> walled(cells.size(), 0);
  bool any = false;
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      const size_t at = static_cast<size_t>(row) * width + column;
      // The post decides whether a stretch counts. A single blocked room at (0, 0) can be walled
      // in, but the post at (1, 1) still touches the open room at (2, 2), so no post is walled in
      // there.
      walled[at] = cells[at] != 0 && walled_in(rows, columns, cells, row, column);
      any = any || (walled[at] && row % 2 == 1 && column % 2 == 1);
    }
  }
  if (!any) return outside;
  outside.assign(cells.size(), 0);
  std::vector<size_t> stack;
  // Filling starts from posts only, so a walled-in stretch without one keeps its zeros.
  for (int32_t row = 1; row < rows; row += 2) {
    for (int32_t column = 1; column < columns; column += 2) {
      const size_t post = static_cast<size_t>(row) * width + column;
      if (!walled[post] || outside[post]) continue;
      // Marked when pushed, not when popped, so a cell enters the stack at most once.
      outside[post] = 1;
      stack.assign(1, post);
      while (!stack.empty()) {
        const size_t cell = stack.back();
        stack.pop_back();
        const int32_t r = static_cast<int32_t>(cell / width), c = static_cast<int32_t>(cell % width);
        for (int32_t nr = std::max(0, r - 1); nr <= std::min(rows - 1, r + 1); ++nr) {
          for (int32_t nc = std::max(0, c - 1); nc <= std::min(columns - 1, c + 1); ++nc) {
            const size_t next = static_cast<size_t>(nr) * width + nc;
            if (walled[next] && !outside[next]) {
              outside[next] = 1;
              stack.push_back(next);
            }
          }
        }
      }
    }
  }
  return outside;
}

Texture measure_texture(int32_t rows, int32_t columns, const std::vector<uint8_t>& cells,
                        int32_t start_row, int32_t start_column, int32_t target_row,
                        int32_t target_column) {
  Texture texture;
  const size_t width = static_cast<size_t>(columns);
  const auto open = [&](int32_t row, int32_t column) {
    return cells[static_cast<size_t>(row) * width + static_cast<size_t>(column)] == 0;
  };
  // The distances from the start, then the parts, by the same flood.
  int64_t edges = 0, parts = 0;
  std::vector<int32_t> distance(cells.size(), -1);
  std::vector<size_t> queue;
  queue.reserve(cells.size());
  const size_t start = static_cast<size_t>(start_row - 1) * width + (start_column - 1);
  const auto flood = [&](size_t from) {
    ++parts;
    // Distances count cells, not moves, so the first cell has 1 and a path's length includes both
    // ends. `from` is not tested for being open, which lets the search leave a blocked start.
    distance[from] = 1;
    queue.assign(1, from);
    for (size_t next = 0; next < queue.size(); ++next) {
      const size_t cell = queue[next];
      const int32_t row = static_cast<int32_t>(cell / width);
      const int32_t column = static_cast<int32_t>(cell % width);
      const int32_t around[4][2] = {
          {row, column + 1}, {row, column - 1}, {row - 1, column}, {row + 1, column}};
      for (const auto& [r, c] : around) {
        if (r < 0 || r >= rows || c < 0 || c >= columns || !open(r, c)) continue;
        const size_t neighbour = static_cast<size_t>(r) * width + static_cast<size_t>(c);
        if (distance[neighbour] < 0) {
          distance[neighbour] = distance[cell] + 1;
          queue.push_back(neighbour);
        }
      }
    }
  };
  flood(start);
  const size_t target = static_cast<size_t>(target_row - 1) * width + (target_column - 1);
  // The target has a distance only if the flood reached it; otherwise path_cells stays empty. A
  // target that is also the start gives a path of 1, even when blocked.
  if (distance[target] > 0 && (target == start || cells[target] == 0)) {
    texture.path_cells = distance[target];
  }
  // The parts of the open cells alone: a blocked start is walked from, not a cell.
  std::fill(distance.begin(), distance.end(), -1);
  // The first flood must not count: leaving a blocked start, it could run through two separate
  // parts and make them look like one.
  parts = 0;
  bool layout = true;
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      const bool is_target = row == rows - 1 && column == columns - 1;
      const bool here = open(row, column);
      // The layout is judged before blocked cells are skipped, since a blocked room is what breaks
      // it.
      if (row % 2 == 0 && column % 2 == 0 && !here) layout = false;
      if (row % 2 == 1 && column % 2 == 1 && here && !is_target) layout = false;
      if (!here) continue;
      const size_t cell = static_cast<size_t>(row) * width + static_cast<size_t>(column);
      // An open cell without a distance belongs to a part not met before, so there is one flood
      // for each part. From here on the distances serve only as marks of what was visited.
      if (distance[cell] < 0) flood(cell);
      int ways = 0;
      if (column + 1 < columns && open(row, column + 1)) ++ways;
      if (column > 0 && open(row, column - 1)) ++ways;
      if (row > 0 && open(row - 1, column)) ++ways;
      if (row + 1 < rows && open(row + 1, column)) ++ways;
      // Looking only right and down counts each pair of open neighbours once, from its left or
      // upper cell.
      edges += (column + 1 < columns && open(row, column + 1)) + (row + 1 < rows && open(row + 1, column));
      ++texture.open;
      // The comparisons add 0 or 1. A cell with two ways on, or with none, is neither a dead end
      // nor a junction.
      texture.dead_ends += ways == 1;
      texture.junctions += ways >= 3;
      if (row % 2 == 0 && column % 2 == 0) {
        ++texture.rooms;
        texture.dead_end_rooms += ways == 1;
      }
    }
  }
  // A part without loops has one edge fewer than cells, so whatever is above that is loops: a 2 x
  // 2 open block has 4 - 4 + 1 = 1, and three cells in a row have 2 - 3 + 1 = 0.
  texture.loops = edges - texture.open + parts;
  texture.rooms_layout = layout;
  return texture;
}

std::string texture_line(const Texture& texture, Charset charset) {
  // The values go to the text by position, so their order matters: the path, if there is one,
  // comes after the loops and before the rooms, and the text chosen below must be the one for the
  // same set of values.
  std::vector<std::string> values = {std::to_string(texture.open), std::to_string(texture.dead_ends),
                                     std::to_string(texture.junctions),
                                     std::to_string(texture.loops)};
  if (texture.path_cells) values.push_back(std::to_string(*texture.path_cells));
  if (!texture.rooms_layout) {
    return format_text(texture.path_cells ? Text::kMeasure : Text::kMeasureNoPath, charset, values);
  }
  char share[32];
  // The division relies on a measured texture: with the rooms layout the room at the first cell is
  // open, so `rooms` is at least 1. Three dead ends among 8 rooms print as 37.5.
  std::snprintf(share, sizeof share, "%.1f",
                100.0 * static_cast<double>(texture.dead_end_rooms) /
                    static_cast<double>(texture.rooms));
  values.insert(values.end(), {std::to_string(texture.rooms), share});
  return format_text(texture.path_cells ? Text::kMeasureRooms : Text::kMeasureRoomsNoPath, charset,
                     values);
}
