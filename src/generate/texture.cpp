#include "generate/texture.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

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
  if (distance[target] > 0 && (target == start || cells[target] == 0)) {
    texture.path_cells = distance[target];
  }
  // The parts of the open cells alone: a blocked start is walked from, not a cell.
  std::fill(distance.begin(), distance.end(), -1);
  parts = 0;
  bool layout = true;
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      const bool is_target = row == rows - 1 && column == columns - 1;
      const bool here = open(row, column);
      if (row % 2 == 0 && column % 2 == 0 && !here) layout = false;
      if (row % 2 == 1 && column % 2 == 1 && here && !is_target) layout = false;
      if (!here) continue;
      const size_t cell = static_cast<size_t>(row) * width + static_cast<size_t>(column);
      if (distance[cell] < 0) flood(cell);
      int ways = 0;
      if (column + 1 < columns && open(row, column + 1)) ++ways;
      if (column > 0 && open(row, column - 1)) ++ways;
      if (row > 0 && open(row - 1, column)) ++ways;
      if (row + 1 < rows && open(row + 1, column)) ++ways;
      edges += (column + 1 < columns && open(row, column + 1)) + (row + 1 < rows && open(row + 1, column));
      ++texture.open;
      texture.dead_ends += ways == 1;
      texture.junctions += ways >= 3;
      if (row % 2 == 0 && column % 2 == 0) {
        ++texture.rooms;
        texture.dead_end_rooms += ways == 1;
      }
    }
  }
  texture.loops = edges - texture.open + parts;
  texture.rooms_layout = layout;
  return texture;
}

std::string texture_line(const Texture& texture, Charset charset) {
  std::vector<std::string> values = {std::to_string(texture.open), std::to_string(texture.dead_ends),
                                     std::to_string(texture.junctions),
                                     std::to_string(texture.loops)};
  if (texture.path_cells) values.push_back(std::to_string(*texture.path_cells));
  if (!texture.rooms_layout) {
    return format_text(texture.path_cells ? Text::kMeasure : Text::kMeasureNoPath, charset, values);
  }
  char share[32];
  std::snprintf(share, sizeof share, "%.1f",
                100.0 * static_cast<double>(texture.dead_end_rooms) /
                    static_cast<double>(texture.rooms));
  values.insert(values.end(), {std::to_string(texture.rooms), share});
  return format_text(texture.path_cells ? Text::kMeasureRooms : Text::kMeasureRoomsNoPath, charset,
                     values);
}
