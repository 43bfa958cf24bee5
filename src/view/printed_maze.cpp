#include "view/printed_maze.h"

#include <algorithm>
#include <utility>

#include "formats/pdf_file.h"

namespace {

bool blocked(const WorksheetMaze& maze, int32_t row, int32_t column) {
  if (row < 0 || column < 0 || row >= maze.rows || column >= maze.columns) return true;
  return maze.cells[static_cast<size_t>(row) * static_cast<size_t>(maze.columns) +
                    static_cast<size_t>(column)] != 0;
}

// The sides of the drawn grid.
enum class Side { kLeft, kTop, kRight, kBottom, kNone };

// An end: the drawn cell it is in (from 0), and the side it is entered or left by.
struct End {
  int32_t row, column;
  Side side;
};

End end_of(const WorksheetMaze& maze, const Cell& cell, bool start, bool walls, PrintedGrid extent) {
  int32_t row = cell.row - 1, column = cell.column - 1;
  if (walls) {
    // The corner beyond the last room of a maze of an even size: left through the last room's
    // right side, or its bottom, whichever is open.
    const bool odd_row = row % 2 != 0, odd_column = column % 2 != 0;
    row /= 2, column /= 2;
    if (odd_row && odd_column) {
      return {row, column, !blocked(maze, cell.row - 2, cell.column - 1) ? Side::kRight : Side::kBottom};
    }
    if (odd_row) return {row, column, Side::kBottom};
    if (odd_column) return {row, column, Side::kRight};
  }
  const bool left = column == 0, top = row == 0, right = column == extent.columns - 1,
             bottom = row == extent.rows - 1;
  Side side = Side::kNone;
  if (start) {
    side = left ? Side::kLeft : top ? Side::kTop : right ? Side::kRight : bottom ? Side::kBottom : Side::kNone;
  } else {
    side = right ? Side::kRight : bottom ? Side::kBottom : left ? Side::kLeft : top ? Side::kTop : Side::kNone;
  }
  return {row, column, side};
}

// The arrow into the start (`inwards`) or out of the target, outside the grid, in cells.
void draw_arrow(std::string& content, const End& end, PrintedGrid extent, bool inwards, double width) {
  double x = 0, y = 0, dx = 0, dy = 0;  // the point on the edge, and the way out
  switch (end.side) {
    case Side::kLeft: x = 0, y = end.row + 0.5, dx = -1; break;
    case Side::kRight: x = extent.columns, y = end.row + 0.5, dx = 1; break;
    case Side::kTop: x = end.column + 0.5, y = 0, dy = -1; break;
    case Side::kBottom: x = end.column + 0.5, y = extent.rows, dy = 1; break;
    case Side::kNone: return;
  }
  const double near = 0.15, far = 1.3, head = 0.45, half = 0.3;
  // From tail to tip.
  double tail_x = x + dx * far, tail_y = y + dy * far, tip_x = x + dx * near, tip_y = y + dy * near;
  if (!inwards) std::swap(tail_x, tip_x), std::swap(tail_y, tip_y);
  const double way_x = (tip_x - tail_x) / (far - near), way_y = (tip_y - tail_y) / (far - near);
  const double base_x = tip_x - way_x * head, base_y = tip_y - way_y * head;
  PdfContent(content) << width << "w 0 J " << tail_x << tail_y << "m " << base_x << base_y
                      << "l S\n"
                      << tip_x << tip_y << "m " << base_x - way_y * half << base_y + way_x * half
                      << "l " << base_x + way_y * half << base_y - way_x * half << "l h f\n";
}

// A disc (the start) or a ring (the target) in an end that lies inside the grid.
void draw_inner_end(std::string& content, const End& end, bool start, double width) {
  const double cx = end.column + 0.5, cy = end.row + 0.5, r = 0.3, k = 0.5523 * r;
  // Four quarters of Bézier curves.
  PdfContent ops(content);
  ops << cx + r << cy << "m " << cx + r << cy + k << cx + k << cy + r << cx << cy + r << "c "
      << cx - k << cy + r << cx - r << cy + k << cx - r << cy << "c " << cx - r << cy - k << cx - k
      << cy - r << cx << cy - r << "c " << cx + k << cy - r << cx + r << cy - k << cx + r << cy
      << "c h ";
  if (start) ops << "f\n";
  else ops << width << "w S\n";
}

// Where `end`'s mark lies: the outer end of its arrow, 1.3 cells beyond the edge as
// draw_arrow draws it, or the middle of its room.
PrintedEnd printed_end(const End& end, PrintedGrid extent) {
  switch (end.side) {
    case Side::kLeft: return {-1.3, end.row + 0.5, -1, 0};
    case Side::kRight: return {extent.columns + 1.3, end.row + 0.5, 1, 0};
    case Side::kTop: return {end.column + 0.5, -1.3, 0, -1};
    case Side::kBottom: return {end.column + 0.5, extent.rows + 1.3, 0, 1};
    case Side::kNone: break;
  }
  return {end.column + 0.5, end.row + 0.5, 0, 0};
}

constexpr const char* kPathStroke = "0.835 0.369 0 RG\n";  // vermillion, as pictures draw paths
constexpr const char* kPathFill = "0.835 0.369 0 rg\n";

// The thin walls of `maze`, with gaps where its ends lie on the edge.
void draw_walls(std::string& content, const WorksheetMaze& maze, PrintedGrid extent, const End& start,
                const End& target) {
  const auto gap = [&](Side side, int32_t row, int32_t column) {
    for (const End* end : {&start, &target}) {
      if (end->side == side && end->row == row && end->column == column) return true;
    }
    return false;
  };
  const int32_t rows = extent.rows, columns = extent.columns;
  // A wall bounds a room of the maze: none beyond a shape's edge.
  const auto room = [&](int32_t row, int32_t column) {
    return row >= 0 && row < rows && column >= 0 && column < columns &&
           !blocked(maze, 2 * row, 2 * column);
  };
  PdfContent ops(content);
  // Along each line of the grid, runs of wall pieces, each one drawn line.
  const auto line = [&](bool across, int32_t at, int32_t length, auto wall) {
    for (int32_t i = 0; i < length;) {
      if (!wall(i)) {
        ++i;
        continue;
      }
      int32_t j = i;
      while (j < length && wall(j)) ++j;
      if (across) ops << i << at << "m " << j << at << "l\n";
      else ops << at << i << "m " << at << j << "l\n";
      i = j;
    }
  };
  for (int32_t k = 0; k <= rows; ++k) {
    line(true, k, columns, [&](int32_t l) {
      if (!room(k - 1, l) && !room(k, l)) return false;
      if (k == 0) return !gap(Side::kTop, 0, l);
      if (k == rows) {
        return (maze.rows % 2 == 0 ? blocked(maze, maze.rows - 1, 2 * l) : true) &&
               !gap(Side::kBottom, rows - 1, l);
      }
      return blocked(maze, 2 * k - 1, 2 * l);
    });
  }
  for (int32_t l = 0; l <= columns; ++l) {
    line(false, l, rows, [&](int32_t k) {
      if (!room(k, l - 1) && !room(k, l)) return false;
      if (l == 0) return !gap(Side::kLeft, k, 0);
      if (l == columns) {
        return (maze.columns % 2 == 0 ? blocked(maze, 2 * k, maze.columns - 1) : true) &&
               !gap(Side::kRight, k, columns - 1);
      }
      return blocked(maze, 2 * k, 2 * l - 1);
    });
  }
  content += "S\n";
}

// The edge of a block maze in a shape, `width` units wide: along the grid's edge where the
// maze's cells meet it, which no cell of the grid is left to outline (within the grid, its own
// blocks are its edge). The runs' square caps close the corners where two sides meet.
void draw_shape_edge(std::string& content, const WorksheetMaze& maze, double width) {
  const auto of_maze = [&](int32_t row, int32_t column) {
    return maze.outside[static_cast<size_t>(row) * static_cast<size_t>(maze.columns) +
                        static_cast<size_t>(column)] == 0;
  };
  PdfContent ops(content);
  ops << width << "w 2 J 0 j\n";
  // Along one side, from cell 0 to `length`, the runs of cells of the maze, each one line.
  const auto side = [&](bool across, int32_t at, int32_t length, auto taken) {
    for (int32_t i = 0; i < length;) {
      if (!taken(i)) {
        ++i;
        continue;
      }
      int32_t j = i;
      while (j < length && taken(j)) ++j;
      if (across) ops << i << at << "m " << j << at << "l\n";
      else ops << at << i << "m " << at << j << "l\n";
      i = j;
    }
  };
  side(true, 0, maze.columns, [&](int32_t column) { return of_maze(0, column); });
  side(true, maze.rows, maze.columns,
       [&](int32_t column) { return of_maze(maze.rows - 1, column); });
  side(false, 0, maze.rows, [&](int32_t row) { return of_maze(row, 0); });
  side(false, maze.columns, maze.rows, [&](int32_t row) { return of_maze(row, maze.columns - 1); });
  content += "S\n";
}

// Runs of cells along the rows for which `take` holds, as rectangles, filled.
template <typename Take>
void fill_runs(std::string& content, const WorksheetMaze& maze, Take take) {
  PdfContent ops(content);
  for (int32_t row = 0; row < maze.rows; ++row) {
    for (int32_t column = 0; column < maze.columns;) {
      if (!take(row, column)) {
        ++column;
        continue;
      }
      int32_t end = column;
      while (end < maze.columns && take(row, end)) ++end;
      ops << column << row << end - column << "1 re\n";
      column = end;
    }
  }
  content += "f\n";
}

// What puzzle and answer alike show of `maze`: its walls, `width` units wide with gaps at the
// ends `start` and `target`, or its blocks.
std::string maze_form(const WorksheetMaze& maze, bool walls, PrintedGrid extent, const End& start,
                      const End& target, double width) {
  std::string content;
  content.reserve(static_cast<size_t>(maze.rows) * static_cast<size_t>(maze.columns) * 3);
  if (walls) {
    PdfContent(content) << "0 G " << width << "w 2 J 0 j\n";
    draw_walls(content, maze, extent, start, target);
  } else {
    content += "0 g\n";
    fill_runs(content, maze, [&](int32_t row, int32_t column) {
      return blocked(maze, row, column) &&
             (maze.outside.empty() || !maze.outside[static_cast<size_t>(row) * maze.columns + column]);
    });
  }
  return content;
}

// The answer of `maze` drawn over its form, in the form's units: a line through the middles of
// the path's rooms and the walls' gaps, or the path's cells filled.
std::string answer_form(const WorksheetMaze& maze, bool walls) {
  std::string content;
  if (maze.path.empty()) return content;
  if (walls) {
    PdfContent(content) << kPathStroke << 0.3 << "w 1 J 1 j\n";
    bool first = true;
    for (const Cell& step : maze.path) {
      const int32_t row = step.row - 1, column = step.column - 1;
      if (row % 2 != 0 && column % 2 != 0) continue;  // the corner beyond the last room
      PdfContent(content) << column / 2.0 + 0.5 << row / 2.0 + 0.5 << (first ? "m\n" : "l\n");
      first = false;
    }
    content += "S\n";
  } else {
    std::vector<uint8_t> on_path(maze.cells.size(), 0);
    for (const Cell& step : maze.path) {
      on_path[static_cast<size_t>(step.row - 1) * maze.columns + (step.column - 1)] = 1;
    }
    content += kPathFill;
    fill_runs(content, maze, [&](int32_t row, int32_t column) {
      return on_path[static_cast<size_t>(row) * maze.columns + column] != 0;
    });
  }
  return content;
}

}  // namespace

bool drawn_with_walls(const WorksheetMaze& maze) {
  if ((!maze.texture.rooms_layout && maze.outside.empty()) || maze.texture.loops != 0) return false;
  const int32_t start_row = maze.start.row - 1, start_column = maze.start.column - 1;
  if (start_row % 2 != 0 || start_column % 2 != 0) return false;
  const int32_t row = maze.target.row - 1, column = maze.target.column - 1;
  // A target off the rooms only in the corner strips of an even size.
  if (row % 2 != 0 && row != maze.rows - 1) return false;
  if (column % 2 != 0 && column != maze.columns - 1) return false;
  return true;
}

PrintedGrid printed_grid(const WorksheetMaze& maze) {
  if (drawn_with_walls(maze)) return {(maze.columns + 1) / 2, (maze.rows + 1) / 2};
  return {maze.columns, maze.rows};
}

PrintedMaze print_maze(const WorksheetMaze& maze, double wall) {
  PrintedMaze printed;
  const bool walls = drawn_with_walls(maze);
  const PrintedGrid extent = printed_grid(maze);
  const End start = end_of(maze, maze.start, true, walls, extent);
  const End target = end_of(maze, maze.target, false, walls, extent);
  printed.grid = extent;
  printed.start = printed_end(start, extent);
  printed.target = printed_end(target, extent);
  printed.maze = maze_form(maze, walls, extent, start, target, wall);
  printed.answer = answer_form(maze, walls);
  // A block maze's edge lies over the path's cells along it.
  PdfContent marks(printed.marks);
  marks << "0 g 0 G\n";
  // A shape's own blocks are its edge, but where it meets the grid's.
  if (!walls && maze.outside.empty()) {
    marks << wall << "w 0 j 0 0 " << extent.columns << extent.rows << "re S\n";
  } else if (!walls) {
    draw_shape_edge(printed.marks, maze, wall);
  }
  const double mark = std::max(wall, 0.08);
  for (const auto& [end, is_start] : {std::pair{start, true}, std::pair{target, false}}) {
    if (end.side == Side::kNone) draw_inner_end(printed.marks, end, is_start, mark);
    else draw_arrow(printed.marks, end, extent, is_start, mark);
  }
  return printed;
}
