// --worksheet end to end: every page rendered by pdftoppm and held, pixel by pixel, against a
// drawing of the same mazes made here from their cells (the walls or blocks, the answer's path,
// the arrows, which way they point); each maze in the middle of its place, its captions within
// its width; the pages' number, order, size and words; qpdf's check; the same bytes every run
// and from the Windows program.
//
//   worksheet_test --program=PATH [--windows-program=PATH]
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "flood_fill.h"
#include "program_runner.h"

namespace {

std::string program_path;
std::string windows_program_path;

// A page as pdftoppm renders it: 3 bytes a pixel, row by row.
struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  const unsigned char* at(int x, int y) const {
    return &rgb[(static_cast<size_t>(y) * width + x) * 3];
  }
  bool ink(int x, int y) const {
    const unsigned char* p = at(x, y);
    return std::max({p[0], p[1], p[2]}) < 110;
  }
  bool paper(int x, int y) const {
    const unsigned char* p = at(x, y);
    return std::min({p[0], p[1], p[2]}) > 200;
  }
  // Vermillion, as pictures draw a path.
  bool path(int x, int y) const {
    const unsigned char* p = at(x, y);
    return p[0] > 150 && p[1] < 150 && p[2] < 90;
  }
};

Image read_ppm(const std::string& file) {
  Image image;
  std::ifstream in(file, std::ios::binary);
  std::string magic;
  int maximum;
  in >> magic >> image.width >> image.height >> maximum;
  in.get();
  image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
  in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
  EXPECT_EQ(magic, "P6") << file;
  return image;
}

// Standard output of a tool that must succeed.
std::string tool(const std::vector<std::string>& command) {
  const ProgramRun run = run_program(command, "", {});
  EXPECT_EQ(run.exit_status, 0) << command[0] << ": " << run.errors;
  return run.output;
}

// Every page of `pdf` at `dpi`, in order.
std::vector<Image> render(const std::string& pdf, int dpi, const Folder& folder) {
  const std::filesystem::path pages = folder.path() / "pages";
  std::filesystem::remove_all(pages);
  std::filesystem::create_directory(pages);
  tool({"pdftoppm", "-r", std::to_string(dpi), pdf, (pages / "p").string()});
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(pages)) {
    names.push_back(entry.path().string());
  }
  std::sort(names.begin(), names.end());  // p-01.ppm, p-02.ppm, ...: zeros keep the order
  std::vector<Image> images;
  for (const std::string& name : names) images.push_back(read_ppm(name));
  return images;
}

// A maze as --generate writes it.
struct TextMaze {
  int rows = 0, columns = 0;
  std::vector<int> cells;  // row by row, 1 for blocked
  bool blocked(int row, int column) const {  // from 0; outside is blocked
    if (row < 0 || column < 0 || row >= rows || column >= columns) return true;
    return cells[static_cast<size_t>(row) * columns + column] != 0;
  }
};

std::vector<TextMaze> parse_mazes(const std::string& text) {
  std::istringstream in(text);
  std::vector<TextMaze> mazes;
  TextMaze maze;
  while (in >> maze.rows >> maze.columns) {
    maze.cells.resize(static_cast<size_t>(maze.rows) * maze.columns);
    for (int& cell : maze.cells) in >> cell;
    mazes.push_back(maze);
  }
  return mazes;
}

using Spot = std::pair<int, int>;  // row, column from 0

// The length in cells of the shortest path from `from` to `to`, and one such path; 0 and
// nothing when there is none.
std::vector<Spot> shortest_path(const TextMaze& maze, Spot from, Spot to) {
  std::vector<int> previous(maze.cells.size(), -2);
  std::queue<Spot> queue;
  queue.push(from);
  previous[from.first * maze.columns + from.second] = -1;
  while (!queue.empty()) {
    const Spot here = queue.front();
    queue.pop();
    if (here == to) break;
    const int steps[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (const auto& step : steps) {
      const Spot next = {here.first + step[0], here.second + step[1]};
      if (maze.blocked(next.first, next.second)) continue;
      int& seen = previous[next.first * maze.columns + next.second];
      if (seen != -2) continue;
      seen = here.first * maze.columns + here.second;
      queue.push(next);
    }
  }
  std::vector<Spot> path;
  if (previous[to.first * maze.columns + to.second] == -2) return path;
  for (int at = to.first * maze.columns + to.second; at != -1; at = previous[at]) {
    path.push_back({at / maze.columns, at % maze.columns});
  }
  std::reverse(path.begin(), path.end());
  return path;
}

// What a printed maze is, in its own units (a room or a cell a unit, y downwards), drawn here
// from its cells the way printed mazes are drawn.
struct Drawing {
  struct Box {
    double left, top, right, bottom;
  };
  struct Ring {  // a disc where `inner` is 0
    double x, y, inner, outer;
  };
  std::vector<Box> ink;                          // walls (or blocks and the edge)
  std::vector<Ring> rings;                       // the marks of ends inside the grid
  std::vector<std::pair<double, double>> path;   // the answer's line through the middles
  double path_half = 0;                          // half its width
  std::vector<Box> path_cells;                   // or its cells, filled
  std::vector<Box> arrows;                       // where the arrows are, not compared
  double across = 0, down = 0;                   // the grid's size

  // The place of an arrow through the side `side` (0 left, 1 top, 2 right, 3 bottom) of the
  // drawn cell (row, column).
  void Arrow(int side, int row, int column) {
    const double r = row + 0.5, c = column + 0.5, w = 0.4, far = 1.45;
    if (side == 0) arrows.push_back({-far, r - w, 0, r + w});
    if (side == 2) arrows.push_back({across, r - w, across + far, r + w});
    if (side == 1) arrows.push_back({c - w, -far, c + w, 0});
    if (side == 3) arrows.push_back({c - w, down, c + w, down + far});
  }
  bool AtArrow(double u, double v) const {
    for (const Box& box : arrows) {
      if (u >= box.left && u <= box.right && v >= box.top && v <= box.bottom) return true;
    }
    return false;
  }

  // What lies near each unit square, so that a point looks at a few things only.
  void Index() {
    columns_ = static_cast<int>(across) + 6;
    buckets_.assign(static_cast<size_t>(columns_) * (static_cast<int>(down) + 6), {});
    const auto add = [&](double left, double top, double right, double bottom, int what) {
      for (int v = Bucket(top - 0.5); v <= Bucket(bottom + 0.5); ++v) {
        for (int u = Bucket(left - 0.5); u <= Bucket(right + 0.5); ++u) {
          if (u >= 0 && v >= 0 && u < columns_ && v < static_cast<int>(down) + 6) {
            buckets_[static_cast<size_t>(v) * columns_ + u].push_back(what);
          }
        }
      }
    };
    for (size_t i = 0; i < ink.size(); ++i) {
      add(ink[i].left, ink[i].top, ink[i].right, ink[i].bottom, static_cast<int>(i));
    }
    const int paths = static_cast<int>(ink.size());
    for (size_t i = 0; i < path_cells.size(); ++i) {
      const Box& box = path_cells[i];
      add(box.left, box.top, box.right, box.bottom, paths + static_cast<int>(i));
    }
    const int segments = paths + static_cast<int>(path_cells.size());
    for (size_t i = 1; i < path.size(); ++i) {
      add(std::min(path[i - 1].first, path[i].first), std::min(path[i - 1].second, path[i].second),
          std::max(path[i - 1].first, path[i].first), std::max(path[i - 1].second, path[i].second),
          segments + static_cast<int>(i));
    }
    first_path_ = paths;
    first_segment_ = segments;
  }

  bool InInk(double u, double v) const {
    for (const Ring& ring : rings) {
      const double distance = std::hypot(u - ring.x, v - ring.y);
      if (distance >= ring.inner && distance <= ring.outer) return true;
    }
    for (const int i : Near(u, v)) {
      if (i >= first_path_) break;
      const Box& box = ink[i];
      if (u >= box.left && u <= box.right && v >= box.top && v <= box.bottom) return true;
    }
    return false;
  }

  bool OnPath(double u, double v) const {
    for (const int i : Near(u, v)) {
      if (i < first_path_) continue;
      if (i < first_segment_) {
        const Box& box = path_cells[i - first_path_];
        if (u >= box.left && u <= box.right && v >= box.top && v <= box.bottom) return true;
        continue;
      }
      const auto [x1, y1] = path[i - first_segment_ - 1];
      const auto [x2, y2] = path[i - first_segment_];
      const double length = std::hypot(x2 - x1, y2 - y1);
      double t = length == 0 ? 0 : ((u - x1) * (x2 - x1) + (v - y1) * (y2 - y1)) / (length * length);
      t = std::clamp(t, 0.0, 1.0);
      if (std::hypot(u - (x1 + t * (x2 - x1)), v - (y1 + t * (y2 - y1))) <= path_half) return true;
    }
    return false;
  }

 private:
  static int Bucket(double value) { return static_cast<int>(std::floor(value)) + 3; }
  const std::vector<int>& Near(double u, double v) const {
    static const std::vector<int> none;
    const int x = Bucket(u), y = Bucket(v);
    if (x < 0 || y < 0 || x >= columns_ || y >= static_cast<int>(down) + 6) return none;
    return buckets_[static_cast<size_t>(y) * columns_ + x];
  }
  int columns_ = 0, first_path_ = 0, first_segment_ = 0;
  std::vector<std::vector<int>> buckets_;
};

// The side by which an end in the drawn cell (row, column) of a grid `down` x `across` is
// entered (the start) or left: the documented order of sides; none inside.
enum Side { kLeft, kTop, kRight, kBottom, kInside };

Side end_side(int row, int column, int down, int across, bool start) {
  const bool left = column == 0, top = row == 0, right = column == across - 1,
             bottom = row == down - 1;
  if (start) return left ? kLeft : top ? kTop : right ? kRight : bottom ? kBottom : kInside;
  return right ? kRight : bottom ? kBottom : left ? kLeft : top ? kTop : kInside;
}

// The thin walls of a perfect maze on the rooms layout between `start` and `target` (text
// cells from 0, in rooms), `wall` units wide, with the answer `answer` when it is given.
Drawing wall_drawing(const TextMaze& maze, Spot start, Spot target, double wall,
                     const std::vector<Spot>* answer) {
  Drawing drawing;
  const int down = (maze.rows + 1) / 2, across = (maze.columns + 1) / 2;
  drawing.across = across;
  drawing.down = down;
  // The gaps: each end's room and side; the target beyond the last room exits where open.
  struct Gap {
    int row, column;
    Side side;
  };
  std::vector<Gap> gaps;
  gaps.push_back({start.first / 2, start.second / 2,
                  end_side(start.first / 2, start.second / 2, down, across, true)});
  if (target.first % 2 == 1 || target.second % 2 == 1) {
    const bool right_open = target.second % 2 == 1 && !maze.blocked(target.first - 1, target.second);
    gaps.push_back({target.first / 2, target.second / 2,
                    target.first % 2 == 0 || right_open ? kRight : kBottom});
  } else {
    gaps.push_back({target.first / 2, target.second / 2,
                    end_side(target.first / 2, target.second / 2, down, across, false)});
  }
  const auto gap = [&](int row, int column, Side side) {
    for (const Gap& g : gaps) {
      if (g.row == row && g.column == column && g.side == side) return true;
    }
    return false;
  };
  const double h = wall / 2;
  // A wall is drawn only next to a room of the maze: a maze in a shape has blocked rooms
  // outside it, and no walls between them.
  const auto room = [&](int k, int l) {
    return k >= 0 && k < down && l >= 0 && l < across && !maze.blocked(2 * k, 2 * l);
  };
  for (int k = 0; k <= down; ++k) {
    for (int l = 0; l < across; ++l) {
      bool present;
      if (k == 0) present = !gap(0, l, kTop);
      else if (k == down) present = (maze.rows % 2 == 0 ? maze.blocked(maze.rows - 1, 2 * l) : true) && !gap(down - 1, l, kBottom);
      else present = maze.blocked(2 * k - 1, 2 * l);
      present = present && (room(k - 1, l) || room(k, l));
      if (present) drawing.ink.push_back({l - h, k - h, l + 1 + h, k + h});
    }
  }
  for (int l = 0; l <= across; ++l) {
    for (int k = 0; k < down; ++k) {
      bool present;
      if (l == 0) present = !gap(k, 0, kLeft);
      else if (l == across) present = (maze.columns % 2 == 0 ? maze.blocked(2 * k, maze.columns - 1) : true) && !gap(k, across - 1, kRight);
      else present = maze.blocked(2 * k, 2 * l - 1);
      present = present && (room(k, l - 1) || room(k, l));
      if (present) drawing.ink.push_back({l - h, k - h, l + h, k + 1 + h});
    }
  }
  for (const Gap& g : gaps) {
    if (g.side != kInside) drawing.Arrow(g.side, g.row, g.column);
  }
  // An end inside: a disc for the start, a ring for the target, as wide as a wall (at least
  // 0.08 of a room), in its room's middle.
  const double mark = std::max(wall, 0.08);
  if (gaps[0].side == kInside) drawing.rings.push_back({gaps[0].column + 0.5, gaps[0].row + 0.5, 0, 0.3});
  if (gaps[1].side == kInside) {
    drawing.rings.push_back({gaps[1].column + 0.5, gaps[1].row + 0.5, 0.3 - mark / 2, 0.3 + mark / 2});
  }
  if (answer != nullptr) {
    drawing.path_half = 0.15;
    for (const auto& [row, column] : *answer) {
      if (row % 2 == 1 && column % 2 == 1) continue;
      drawing.path.push_back({column / 2.0 + 0.5, row / 2.0 + 0.5});
    }
  }
  drawing.Index();
  return drawing;
}

// Any other maze: its blocked cells (the answer's cells in the path's colour instead) and its
// edge, `wall` units wide.
Drawing block_drawing(const TextMaze& maze, double wall, const std::set<Spot>* answer) {
  Drawing drawing;
  drawing.across = maze.columns;
  drawing.down = maze.rows;
  for (int row = 0; row < maze.rows; ++row) {
    for (int column = 0; column < maze.columns; ++column) {
      const Drawing::Box cell = {double(column), double(row), column + 1.0, row + 1.0};
      if (answer != nullptr && answer->count({row, column})) drawing.path_cells.push_back(cell);
      else if (maze.blocked(row, column)) drawing.ink.push_back(cell);
    }
  }
  const double h = wall / 2, across = maze.columns, down = maze.rows;
  drawing.ink.push_back({-h, -h, across + h, h});
  drawing.ink.push_back({-h, down - h, across + h, down + h});
  drawing.ink.push_back({-h, -h, h, down + h});
  drawing.ink.push_back({across - h, -h, across + h, down + h});
  drawing.Arrow(kLeft, 0, 0);
  drawing.Arrow(kRight, maze.rows - 1, maze.columns - 1);
  drawing.Index();
  return drawing;
}

// Where a maze lies on a rendered page: its grid's top-left corner and a unit, in pixels, and
// the width of its lines.
struct Frame {
  double left, top, unit, line;
};

// The frames of the mazes of a page, `across` x `down` units each: the top edge of each is the
// longest run of ink on the page (a row of it as many pixels thick as a line), and the grid's
// width follows from it. In reading order.
std::vector<Frame> find_frames(const Image& page, double across, double down, int dpi) {
  struct Run {
    int y, x0, x1;
  };
  std::vector<Run> runs;
  int longest = 0;
  // Below the lines to fill in at the top of the page.
  for (int y = 30 * dpi * 10 / 254; y < page.height; ++y) {
    for (int x = 0; x < page.width;) {
      if (!page.ink(x, y)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < page.width && page.ink(end, y)) ++end;
      if (end - x >= 40) runs.push_back({y, x, end - 1});
      longest = std::max(longest, end - x);
      x = end;
    }
  }
  std::vector<Frame> frames;
  std::vector<bool> used(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    if (used[i] || runs[i].x1 - runs[i].x0 + 1 < longest - 3) continue;
    // The band: the rows below with the same run.
    int last = runs[i].y;
    for (size_t j = i + 1; j < runs.size() && runs[j].y <= last + 1; ++j) {
      if (std::abs(runs[j].x0 - runs[i].x0) <= 1 && std::abs(runs[j].x1 - runs[i].x1) <= 1) {
        last = runs[j].y;
        used[j] = true;
      }
    }
    const double line = last - runs[i].y + 1;
    const double left = runs[i].x0 + line / 2, right = runs[i].x1 + 1 - line / 2;
    const double unit = (right - left) / across;
    const double top = runs[i].y + line / 2;
    frames.push_back({left, top, unit, line});
    // The bottom edge, where it is whole, is no other maze's top.
    for (size_t j = i + 1; j < runs.size(); ++j) {
      if (std::abs(runs[j].x0 - runs[i].x0) <= 2 && std::abs(runs[j].y - (top + down * unit)) <= line + 3) {
        used[j] = true;
      }
    }
  }
  std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) {
    return std::abs(a.top - b.top) > 3 ? a.top < b.top : a.left < b.left;
  });
  return frames;
}

// Holds `page` within `frame` against `drawing`: every pixel whose centre lies more than a
// pixel and a half from every edge of what is drawn must be ink, the path's colour or paper as
// the drawing says. Returns the pixels that are not, described, at most a few.
std::vector<std::string> compare(const Image& page, const Frame& frame, const Drawing& drawing) {
  std::vector<std::string> wrong;
  const double tolerance = 1.5 / frame.unit;
  const double margin = frame.line / frame.unit / 2 + tolerance;
  const int x0 = static_cast<int>(frame.left - margin * frame.unit) - 1;
  const int x1 = static_cast<int>(frame.left + (drawing.across + margin) * frame.unit) + 1;
  const int y0 = static_cast<int>(frame.top - margin * frame.unit) - 1;
  const int y1 = static_cast<int>(frame.top + (drawing.down + margin) * frame.unit) + 1;
  size_t count = 0;
  for (int y = std::max(0, y0); y <= std::min(page.height - 1, y1); ++y) {
    for (int x = std::max(0, x0); x <= std::min(page.width - 1, x1); ++x) {
      const double u = (x + 0.5 - frame.left) / frame.unit, v = (y + 0.5 - frame.top) / frame.unit;
      // Sure only where the drawing says the same a pixel and a half around.
      int path = 0, ink = 0, arrow = 0;
      for (const double du : {-tolerance, 0.0, tolerance}) {
        for (const double dv : {-tolerance, 0.0, tolerance}) {
          path += drawing.OnPath(u + du, v + dv);
          ink += drawing.InInk(u + du, v + dv);
          arrow += drawing.AtArrow(u + du, v + dv);
        }
      }
      if (arrow > 0) continue;
      const char* expected = nullptr;
      bool right = true;
      // The edge of a page of blocks lies over the path's cells along it.
      if (ink == 9) {
        expected = "ink", right = page.ink(x, y);
      } else if (path == 9 && ink == 0) {
        expected = "path", right = page.path(x, y);
      } else if (path == 0 && ink == 0) {
        expected = "paper", right = page.paper(x, y);
      }
      if (expected != nullptr && !right && ++count <= 5) {
        const unsigned char* p = page.at(x, y);
        wrong.push_back(std::string(expected) + " expected at (" + std::to_string(u) + ", " +
                        std::to_string(v) + "), rgb " + std::to_string(p[0]) + " " +
                        std::to_string(p[1]) + " " + std::to_string(p[2]));
      }
    }
  }
  if (count > 5) wrong.push_back(std::to_string(count) + " pixels in all");
  return wrong;
}

// The cells in the path's colour at their middles: the answer as a page of blocks shows it.
std::set<Spot> path_cells_shown(const Image& page, const Frame& frame, const TextMaze& maze) {
  std::set<Spot> cells;
  for (int row = 0; row < maze.rows; ++row) {
    for (int column = 0; column < maze.columns; ++column) {
      const int x = static_cast<int>(frame.left + (column + 0.5) * frame.unit);
      const int y = static_cast<int>(frame.top + (row + 0.5) * frame.unit);
      if (page.path(x, y)) cells.insert({row, column});
    }
  }
  return cells;
}

// Whether `cells` are a shortest path from `from` to `to` through open cells: as many as the
// shortest has, each open, the ends with one neighbour among them and the rest with two (a
// shortest path has no short cut); none where there is no path.
bool is_shortest_path(const TextMaze& maze, const std::set<Spot>& cells, Spot from, Spot to) {
  const size_t shortest = shortest_path(maze, from, to).size();
  if (shortest == 0) return cells.empty();  // no path, none drawn
  if (cells.size() != shortest || !cells.count(from) || !cells.count(to)) {
    return false;
  }
  for (const Spot& cell : cells) {
    if (cell != from && maze.blocked(cell.first, cell.second)) return false;
    int neighbours = 0;
    for (const Spot& next : {Spot{cell.first, cell.second + 1}, Spot{cell.first, cell.second - 1},
                            Spot{cell.first - 1, cell.second}, Spot{cell.first + 1, cell.second}}) {
      neighbours += static_cast<int>(cells.count(next));
    }
    if (neighbours != (cell == from || cell == to ? 1 : 2) && cells.size() > 1) return false;
  }
  return true;
}

// A page's places for its mazes, in millimetres from the page's top-left corner: margins of
// 12 mm; the lines to fill in (or the heading) in the 14 mm under the top one and the page's
// number in the 6 mm over the bottom one; the places 6 mm apart. A place holds its maze with a
// cell and a half around it for the arrows and room for three lines of captions under it (at
// 1.4 times their size: 10, 9, 8 and then 7 points), the whole in its middle.
struct Place {
  double left, top, width, height;
};

struct Layout {
  double width, height;  // the paper
  int columns, rows;     // of places
  double caption_height;

  Place At(int index) const {
    const double place_width = (width - 24 - (columns - 1) * 6) / columns;
    const double place_height = (height - 24 - 14 - 6 - (rows - 1) * 6) / rows;
    return {12 + index % columns * (place_width + 6), 26 + index / columns * (place_height + 6),
            place_width, place_height};
  }
};

Layout layout_of(bool letter, int per_page) {
  Layout layout;
  layout.width = letter ? 215.9 : 210;
  layout.height = letter ? 279.4 : 297;
  layout.columns = per_page == 1 || per_page == 2 ? 1 : per_page == 9 ? 3 : 2;
  layout.rows = per_page == 1 ? 1 : per_page == 4 || per_page == 2 ? 2 : 3;
  const double size = per_page == 1 ? 10 : per_page == 2 ? 9 : per_page == 4 ? 8 : 7;
  layout.caption_height = 3 * 1.4 * size * 25.4 / 72;
  return layout;
}

// The words that pdftotext finds on page `page` of `pdf` (the ASCII ones: the Chinese are
// drawings), with their boxes in points from the page's top-left corner.
struct Word {
  double left, top, right, bottom;
  std::string text;
};

std::vector<Word> page_words(const std::string& pdf, int page) {
  const std::string number = std::to_string(page);
  const std::string html = tool({"pdftotext", "-bbox", "-f", number, "-l", number, pdf, "-"});
  std::vector<Word> words;
  for (size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
    Word word;
    if (std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">",
                    &word.left, &word.top, &word.right, &word.bottom) != 4) {
      continue;
    }
    const size_t text = html.find('>', at) + 1;
    word.text = html.substr(text, html.find('<', text) - text);
    words.push_back(word);
  }
  return words;
}

// The pixels of ink across an arrow at `x`, from `top` to `bottom`: where its head is, more than
// its shaft's.
int ink_across(const Image& page, double x, double top, double bottom) {
  int ink = 0;
  for (int y = static_cast<int>(top); y <= static_cast<int>(bottom); ++y) {
    ink += page.ink(static_cast<int>(x), y);
  }
  return ink;
}

struct Sheet {
  std::vector<std::string> arguments;  // after --generate RxC
  std::string size;
  int per_page;
  int dpi;
  bool walls;  // drawn with thin walls
};

std::string page_text(const std::string& pdf, int page) {
  return tool({"pdftotext", "-layout", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"});
}

// Perfect mazes as printed mazes, the rest as blocks; one to nine a page; odd and even sizes;
// both papers: every page drawn where the cells say, in order, with its words.
TEST(Worksheet, PagesShowTheirMazesAndAnswers) {
  const Sheet sheets[] = {
      {{"--count", "3", "--seed", "11", "--paper", "a4"}, "21x21", 1, 150, true},
      {{"--count", "5", "--seed", "12", "--algorithm", "backtracker", "--per-page", "4",
        "--paper", "letter"}, "20x26", 4, 250, true},
      {{"--count", "9", "--seed", "13", "--algorithm", "kruskal", "--per-page", "9",
        "--wall-mm", "0.6"}, "11x31", 9, 300, true},
      {{"--count", "2", "--seed", "14", "--walls", "25", "--per-page", "2", "--paper", "a4"},
       "15x15", 2, 100, false},
      {{"--count", "3", "--seed", "15", "--loops", "20", "--per-page", "6", "--cell-mm", "2.5",
        "--wall-mm", "0.5"}, "21x21", 6, 150, false},
  };
  for (const Sheet& sheet : sheets) {
    Folder folder;
    const std::string pdf = folder / "sheet.pdf";
    std::vector<std::string> command = {program_path, "--generate", sheet.size, "--worksheet", pdf};
    command.insert(command.end(), sheet.arguments.begin(), sheet.arguments.end());
    const ProgramRun run = run_program(command, "", {});
    SCOPED_TRACE(sheet.size + " " + sheet.arguments[1]);
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    const std::vector<TextMaze> mazes = parse_mazes(run.output);
    const int count = std::stoi(sheet.arguments[1]);
    ASSERT_EQ(static_cast<int>(mazes.size()), count);
    EXPECT_NE(tool({"qpdf", "--check", pdf}).find("No syntax or stream encoding errors"), std::string::npos);
    const int sheets_of_each = (count + sheet.per_page - 1) / sheet.per_page;
    const std::string info = tool({"pdfinfo", pdf});
    EXPECT_NE(info.find("Pages:           " + std::to_string(2 * sheets_of_each) + "\n"), std::string::npos) << info;
    const bool letter = std::find(sheet.arguments.begin(), sheet.arguments.end(), "letter") != sheet.arguments.end();
    EXPECT_NE(info.find(letter ? "Page size:       612 x 792 pts (letter)" : "Page size:       595.276 x 841.89 pts (A4)"),
              std::string::npos) << info;
    const std::vector<Image> pages = render(pdf, sheet.dpi, folder);
    ASSERT_EQ(static_cast<int>(pages.size()), 2 * sheets_of_each);
    const uint64_t seed = std::stoull(sheet.arguments[3]);
    for (int index = 0; index < 2 * sheets_of_each; ++index) {
      const bool answers = index >= sheets_of_each;
      const int first = (index % sheets_of_each) * sheet.per_page;
      const int here = std::min(sheet.per_page, count - first);
      const TextMaze& shape = mazes[0];
      const double across = sheet.walls ? (shape.columns + 1) / 2 : shape.columns;
      const double down = sheet.walls ? (shape.rows + 1) / 2 : shape.rows;
      const std::vector<Frame> frames = find_frames(pages[index], across, down, sheet.dpi);
      ASSERT_EQ(static_cast<int>(frames.size()), here) << "page " << index + 1;
      // The words: each maze's command, in order, the page's number.
      const std::string text = page_text(pdf, index + 1);
      size_t at = 0;
      for (int i = 0; i < here; ++i) {
        const std::string remake = "--seed " + std::to_string(seed + first + i);
        const size_t found = text.find(remake, at);
        EXPECT_NE(found, std::string::npos) << "page " << index + 1 << " lacks " << remake << ":\n" << text;
        at = found == std::string::npos ? at : found;
      }
      // Every word above the page's number within the width of a place: a caption too long
      // for its place is made smaller, never run into the next one or off the page.
      const Layout layout = layout_of(letter, sheet.per_page);
      const double point = 25.4 / 72;
      for (const Word& word : page_words(pdf, index + 1)) {
        if (word.bottom * point > layout.height - 18) continue;
        bool within = false;
        for (int column = 0; column < layout.columns; ++column) {
          const Place place = layout.At(column);
          within = within || (word.left * point >= place.left - 0.3 &&
                              word.right * point <= place.left + place.width + 0.3);
        }
        EXPECT_TRUE(within) << "page " << index + 1 << ": \"" << word.text << "\" from "
                            << word.left * point << " to " << word.right * point << " mm";
      }
      std::string words = text;
      words.erase(std::remove(words.begin(), words.end(), ' '), words.end());
      EXPECT_NE(words.find(std::to_string(index + 1) + "/" + std::to_string(2 * sheets_of_each)), std::string::npos);
      for (int i = 0; i < here; ++i) {
        const TextMaze& maze = mazes[first + i];
        const Frame& frame = frames[i];
        const Spot start = {0, 0}, target = {maze.rows - 1, maze.columns - 1};
        const double wall = frame.line / frame.unit;
        // Walls of five pixels or more, so that their middles are compared.
        if (sheet.walls) {
          EXPECT_GE(frame.line, 5) << "page " << index + 1 << " rendered too small";
        }
        Drawing drawing;
        std::set<Spot> shown;
        const std::vector<Spot> answer = shortest_path(maze, start, target);
        if (sheet.walls) {
          drawing = wall_drawing(maze, start, target, wall, answers ? &answer : nullptr);
        } else {
          if (answers) {
            shown = path_cells_shown(pages[index], frame, maze);
            EXPECT_TRUE(is_shortest_path(maze, shown, start, target)) << "maze " << first + i + 1;
          }
          drawing = block_drawing(maze, wall, answers ? &shown : nullptr);
        }
        for (const std::string& fault : compare(pages[index], frame, drawing)) {
          ADD_FAILURE() << "page " << index + 1 << ", maze " << first + i + 1 << ": " << fault;
        }
        // The arrows: in at the start's left, out at the target's side.
        const Image& page = pages[index];
        EXPECT_TRUE(page.ink(static_cast<int>(frame.left - 0.7 * frame.unit),
                             static_cast<int>(frame.top + 0.5 * frame.unit)))
            << "no arrow into the start, page " << index + 1;
        // Its head is half a cell long, half a cell wide at its base: across it at 0.55 of a cell
        // from the grid, or at 0.9 where the arrow points the other way.
        const double unit = frame.unit;
        const double top = frame.top, below = frame.top + unit;
        const int into_start = ink_across(page, frame.left - 0.55 * unit, top, below);
        const int from_start = ink_across(page, frame.left - 0.9 * unit, top, below);
        EXPECT_GT(2 * into_start, 3 * from_start)
            << "the arrow at the start points away from it, page " << index + 1;
        if (maze.rows % 2 == 1 && maze.columns % 2 == 1) {
          EXPECT_TRUE(page.ink(static_cast<int>(frame.left + (across + 0.7) * frame.unit),
                               static_cast<int>(frame.top + (down - 0.5) * frame.unit)))
              << "no arrow out of the target, page " << index + 1;
          const double right = frame.left + across * unit, bottom = frame.top + down * unit;
          const int out_of_target = ink_across(page, right + 0.9 * unit, bottom - unit, bottom);
          const int into_target = ink_across(page, right + 0.55 * unit, bottom - unit, bottom);
          EXPECT_GT(2 * out_of_target, 3 * into_target)
              << "the arrow at the target points into it, page " << index + 1;
        }
        // The maze with the room of its arrows and captions in the middle of its place.
        const Place place = layout.At(i);
        const double mm = sheet.dpi / 25.4, unit_mm = unit / mm;
        EXPECT_NEAR(frame.left, (place.left + (place.width - across * unit_mm) / 2) * mm, 3)
            << "page " << index + 1 << ", maze " << first + i + 1 << " off its place's middle";
        const double free_mm = place.height - (down + 3) * unit_mm - layout.caption_height;
        EXPECT_NEAR(frame.top, (place.top + free_mm / 2 + 1.5 * unit_mm) * mm, 3)
            << "page " << index + 1 << ", maze " << first + i + 1 << " off its place's middle";
      }
    }
  }
}

// Holds a sheet of one maze of walls, `across` x `down` rooms, between `start` and `target`
// against the drawing made here: its puzzle page, then its answer page with the shortest path
// (rendered at 150 dpi, lines of 5 pixels or more). Returns the puzzle's frame.
Frame expect_one_maze_of_walls(const std::vector<Image>& pages, const TextMaze& maze, Spot start,
                               Spot target, double across, double down) {
  const std::vector<Spot> answer = shortest_path(maze, start, target);
  Frame first = {0, 0, 1, 1};
  for (int index = 0; index < 2; ++index) {
    const std::vector<Frame> frames = find_frames(pages[index], across, down, 150);
    EXPECT_EQ(frames.size(), 1u) << "page " << index + 1;
    if (frames.size() != 1) return first;
    const Frame& frame = frames[0];
    if (index == 0) first = frame;
    EXPECT_GE(frame.line, 5);
    const Drawing drawing =
        wall_drawing(maze, start, target, frame.line / frame.unit, index == 1 ? &answer : nullptr);
    for (const std::string& fault : compare(pages[index], frame, drawing)) {
      ADD_FAILURE() << "page " << index + 1 << ": " << fault;
    }
  }
  return first;
}

// The ends inside a maze of a file are marked in their rooms; the dialogue answers as ever,
// the worksheet by the shortest path; the command that reads the file again under it.
TEST(Worksheet, MazeOfAFile) {
  Folder folder;
  const ProgramRun made = run_program({program_path, "--generate", "15x15", "--seed", "3"}, "", {});
  ASSERT_EQ(made.exit_status, 0);
  const std::string file = folder / "m.txt";
  std::ofstream(file) << made.output;
  const std::string pdf = folder / "sheet.pdf";
  const ProgramRun run = run_program({program_path, "--worksheet", pdf, "--paper", "a4",
                                      "--start", "5,5", "--target", "9,13", file}, "", {});
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  EXPECT_NE(run.output.find("(5,5)->"), std::string::npos);
  const TextMaze maze = parse_mazes(made.output)[0];
  const std::vector<Image> pages = render(pdf, 150, folder);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(page_text(pdf, 1).find("maze " + file), std::string::npos);
  const Spot start = {4, 4}, target = {8, 12};
  const Frame frame = expect_one_maze_of_walls(pages, maze, start, target, 8, 8);
  // The start's disc fills its room's middle; the target's ring leaves its middle paper.
  EXPECT_TRUE(pages[0].ink(static_cast<int>(frame.left + 2.5 * frame.unit),
                           static_cast<int>(frame.top + 2.5 * frame.unit)));
  EXPECT_TRUE(pages[0].paper(static_cast<int>(frame.left + 6.5 * frame.unit),
                             static_cast<int>(frame.top + 4.5 * frame.unit)));
  EXPECT_TRUE(pages[0].ink(static_cast<int>(frame.left + 6.8 * frame.unit),
                           static_cast<int>(frame.top + 4.5 * frame.unit)));
}

// A maze in a shape (a T: a band across the top, a stem down the middle) is drawn with walls
// along the shape's edge and nothing beyond it, its ends marked in the rooms nearest the
// corners; the command under it makes it again.
TEST(Worksheet, MazeInAShape) {
  Folder folder;
  const std::string mask = folder / "t.txt", pdf = folder / "sheet.pdf";
  {
    std::ofstream art(mask);
    for (int row = 0; row < 21; ++row) {
      for (int column = 0; column < 31; ++column) art << (row < 7 || (column >= 12 && column <= 18) ? '#' : '.');
      art << '\n';
    }
  }
  const ProgramRun run = run_program({program_path, "--generate", "21x31", "--mask", mask, "--seed",
                                      "4", "--worksheet", pdf, "--paper", "a4"}, "", {});
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  const TextMaze maze = parse_mazes(run.output)[0];
  // The ends, as the line on standard error gives them.
  int start_row = 0, start_column = 0, target_row = 0, target_column = 0;
  const size_t at = run.errors.find("--start ");
  ASSERT_NE(at, std::string::npos) << run.errors;
  ASSERT_EQ(std::sscanf(run.errors.c_str() + at, "--start %d,%d --target %d,%d", &start_row,
                        &start_column, &target_row, &target_column), 4) << run.errors;
  EXPECT_EQ(start_row, 1);
  EXPECT_EQ(start_column, 1);
  EXPECT_EQ(target_row, 21);
  EXPECT_EQ(target_column, 19);  // the stem's foot, its room nearest the corner
  EXPECT_NE(page_text(pdf, 1).find("--mask " + mask), std::string::npos);
  const Spot start = {start_row - 1, start_column - 1}, target = {target_row - 1, target_column - 1};
  ASSERT_FALSE(shortest_path(maze, start, target).empty());
  const std::vector<Image> pages = render(pdf, 150, folder);
  ASSERT_EQ(pages.size(), 2u);
  expect_one_maze_of_walls(pages, maze, start, target, 16, 11);
}

// The open cells of `maze` (rooms, drawn with walls, or cells, drawn as blocks) that paper
// reaches on `page`, whose maze lies in `frame`, described: the ends' cells inked over (so that
// their gaps lead nowhere), the paper flooded, side to side, from the page's corner. A cell is
// reached when the flood takes its middle pixel.
std::vector<std::string> reached_cells(Image page, const Frame& frame, const TextMaze& maze,
                                       bool walls, Spot start, Spot target) {
  const int step = walls ? 2 : 1;
  const auto box = [&](Spot cell) {  // the pixels of a cell's square: left, top, right, bottom
    const double x = frame.left + cell.second / step * frame.unit;
    const double y = frame.top + cell.first / step * frame.unit;
    return std::array<int, 4>{int(std::floor(x)), int(std::floor(y)), int(std::ceil(x + frame.unit)),
                              int(std::ceil(y + frame.unit))};
  };
  for (const Spot& end : {start, target}) {
    const auto [x0, y0, x1, y1] = box(end);
    for (int y = std::max(0, y0); y < std::min(page.height, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(page.width, x1); ++x) {
        unsigned char* p = &page.rgb[(static_cast<size_t>(y) * page.width + x) * 3];
        p[0] = p[1] = p[2] = 0;
      }
    }
  }
  const std::vector<uint8_t> reached =
      flood_from_corner(page.width, page.height, [&](int x, int y) { return !page.ink(x, y); });
  std::vector<std::string> cells;
  for (int row = 0; row < maze.rows; row += step) {
    for (int column = 0; column < maze.columns; column += step) {
      if (maze.blocked(row, column)) continue;
      const auto [x0, y0, x1, y1] = box({row, column});
      if (reached[static_cast<size_t>((y0 + y1) / 2) * page.width + (x0 + x1) / 2] && cells.size() < 5) {
        cells.push_back(std::to_string(row + 1) + "," + std::to_string(column + 1));
      }
    }
  }
  return cells;
}

// A maze in a shape that meets the grid's edge, drawn with walls or as blocks (with loops):
// its outline closed along the edge too, the paper round it reaching no open cell but through
// the ends. The grid lies where a maze of the same size without a shape has its frame.
TEST(Worksheet, ShapesClosedAtTheGridsEdge) {
  Folder folder;
  const int rows = 21, columns = 31, dpi = 100;
  const auto in_heart = [](double x, double y) {
    const double u = (x - 0.5) * 2.3, v = 1.24 - y * 2.26;
    return std::pow(u * u + v * v - 1, 3) - u * u * v * v * v <= 0;
  };
  const std::vector<std::pair<std::string, std::function<bool(double, double)>>> shapes = {
      {"disc", [](double x, double y) { return std::hypot(x - 0.5, y - 0.5) <= 0.5; }},
      {"heart", in_heart},
      {"dome", [](double x, double y) { return std::hypot(x - 0.5, y - 1) < 0.4; }}};
  for (const bool loops : {false, true}) {
    std::vector<std::string> options = {program_path, "--generate", "21x31", "--seed", "9",
                                        "--per-page", "1", "--paper", "a4"};
    if (loops) options.insert(options.end(), {"--loops", "30"});
    std::vector<std::string> plain = options;
    plain.insert(plain.end(), {"--worksheet", folder / "plain.pdf"});
    ASSERT_EQ(run_program(plain, "", {}).exit_status, 0);
    const double across = loops ? columns : (columns + 1) / 2, down = loops ? rows : (rows + 1) / 2;
    const std::vector<Frame> frames = find_frames(render(folder / "plain.pdf", dpi, folder)[0], across, down, dpi);
    ASSERT_EQ(frames.size(), 1u);
    for (const auto& [name, shape] : shapes) {
      const std::string mask = folder / (name + ".txt");
      {
        std::ofstream art(mask);
        for (int y = 0; y < 3 * rows; ++y) {
          for (int x = 0; x < 3 * columns; ++x) {
            art << (shape((x + 0.5) / (3 * columns), (y + 0.5) / (3 * rows)) ? '#' : '.');
          }
          art << '\n';
        }
      }
      std::vector<std::string> shaped = options;
      shaped.insert(shaped.end(), {"--mask", mask, "--worksheet", folder / "shaped.pdf"});
      const ProgramRun run = run_program(shaped, "", {});
      ASSERT_EQ(run.exit_status, 0) << name << ": " << run.errors;
      const TextMaze maze = parse_mazes(run.output)[0];
      Spot start = {0, 0}, target = {rows - 1, columns - 1};
      const size_t at = run.errors.find("--start ");
      if (at != std::string::npos) {
        ASSERT_EQ(std::sscanf(run.errors.c_str() + at, "--start %d,%d --target %d,%d", &start.first,
                              &start.second, &target.first, &target.second), 4) << run.errors;
        start = {start.first - 1, start.second - 1}, target = {target.first - 1, target.second - 1};
      }
      const Image page = render(folder / "shaped.pdf", dpi, folder)[0];
      EXPECT_EQ(reached_cells(page, frames[0], maze, !loops, start, target), std::vector<std::string>())
          << name << (loops ? " --loops 30" : "") << ": paper reaches these open cells";
    }
  }
}

// The Chinese words are drawn from the outlines the file carries: the header's and a caption's
// characters in order, each where the page has ink within its box.
TEST(Worksheet, ChineseFromOutlines) {
  Folder folder;
  const std::string pdf = folder / "sheet.pdf", plain = folder / "plain.pdf";
  ASSERT_EQ(run_program({program_path, "--generate", "9x9", "--seed", "1", "--worksheet", pdf,
                         "--paper", "a4"}, "", {}).exit_status, 0);
  tool({"qpdf", "--qdf", "--object-streams=disable", pdf, plain});
  const std::string bytes = read_file(plain);
  // 姓 名 班 级 日 期, then 第 题 under the maze.
  const std::vector<int> codes = {0x59d3, 0x540d, 0x73ed, 0x7ea7, 0x65e5, 0x671f, 0x7b2c, 0x9898};
  const size_t first_page = bytes.find("/G");
  size_t at = first_page;
  const Image page = render(pdf, 72, folder)[0];
  for (const int code : codes) {
    const std::string form = "/G" + std::to_string(code) + " Do";
    const size_t found = bytes.find(form, at);
    ASSERT_NE(found, std::string::npos) << std::hex << code;
    // "q s 0 0 s x y cm /G... Do": the glyph's place in points, which are pixels at 72 dpi.
    const size_t q = bytes.rfind("q ", found);
    std::istringstream ops(bytes.substr(q + 2, found - q - 2));
    double scale, zero1, zero2, same, x, y;
    ops >> scale >> zero1 >> zero2 >> same >> x >> y;
    // The form's box, in the font's units.
    // The resources name it "/G... N 0 R".
    int object = 0;
    for (size_t name = bytes.find(form.substr(0, form.size() - 3) + " "); name != std::string::npos && object == 0;
         name = bytes.find(form.substr(0, form.size() - 3) + " ", name + 1)) {
      std::istringstream reference(bytes.substr(name + form.size() - 2, 20));
      int number, generation;
      std::string r;
      if (reference >> number >> generation >> r && r == "R") object = number;
    }
    ASSERT_NE(object, 0);
    const size_t header = bytes.find("\n" + std::to_string(object) + " 0 obj");
    const size_t box = bytes.find("/BBox [", header);
    double left, bottom, right, top;
    std::istringstream(bytes.substr(box + 7)) >> left >> bottom >> right >> top;
    EXPECT_LT(left, right);
    EXPECT_LT(bottom, top);
    int inked = 0;
    for (double gx = left; gx <= right; gx += 4) {
      for (double gy = bottom; gy <= top; gy += 4) {
        const int px = static_cast<int>(x + gx * scale), py = static_cast<int>(page.height - (y + gy * scale));
        inked += page.ink(px, py);
      }
    }
    EXPECT_GT(inked, 0) << "no ink where U+" << std::hex << code << " is drawn";
    at = found + 1;
  }
}

// The same bytes every run and from the Windows program, dated by SOURCE_DATE_EPOCH alone.
TEST(Worksheet, SameBytesEverywhere) {
  Folder folder;
  const std::vector<std::string> options = {"--generate", "31x31", "--seed", "5", "--count", "4",
                                            "--per-page", "2", "--paper", "letter"};
  std::vector<std::string> native = {program_path};
  native.insert(native.end(), options.begin(), options.end());
  std::vector<std::string> first = native, second = native;
  first.insert(first.end(), {"--worksheet", folder / "1.pdf"});
  second.insert(second.end(), {"--worksheet", folder / "2.pdf"});
  ASSERT_EQ(run_program(first, "", {}).exit_status, 0);
  ASSERT_EQ(run_program(second, "", {"SOURCE_DATE_EPOCH=1700000000"}).exit_status, 0);
  const std::string undated = read_file(folder / "1.pdf"), dated = read_file(folder / "2.pdf");
  EXPECT_EQ(undated.find("CreationDate"), std::string::npos);
  EXPECT_NE(dated.find("/CreationDate (D:20231114221320Z)"), std::string::npos);
  ASSERT_EQ(run_program(first, "", {}).exit_status, 0);
  EXPECT_EQ(read_file(folder / "1.pdf"), undated);
  if (!std::filesystem::exists(windows_program_path)) GTEST_SKIP() << "no Windows program built";
  std::vector<std::string> windows = {"wine", windows_program_path};
  windows.insert(windows.end(), options.begin(), options.end());
  windows.insert(windows.end(), {"--worksheet", folder / "3.pdf"});
  const ProgramRun run = run_program(windows, "", {"SOURCE_DATE_EPOCH=1700000000"});
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  EXPECT_TRUE(read_file(folder / "3.pdf") == dated) << "the Windows program's worksheet differs";
}

// The paper the locale prints on, when --paper does not say.
TEST(Worksheet, PaperOfTheLocale) {
  struct Case {
    std::vector<std::string> environment;
    bool letter;
  };
  const Case cases[] = {
      {{}, false},
      {{"LANG=en_US.UTF-8"}, true},
      {{"LC_PAPER=es_MX.UTF-8", "LANG=de_DE.UTF-8"}, true},
      {{"LC_PAPER=fr_FR.UTF-8", "LANG=en_US.UTF-8"}, false},
      {{"LC_ALL=C", "LC_PAPER=en_US.UTF-8"}, false},
      {{"LC_ALL=en_CA@euro"}, true},
      {{"LANG=zh_CN.UTF-8"}, false},
      {{"LANG=en_PH"}, true},
  };
  Folder folder;
  for (const Case& c : cases) {
    const std::string pdf = folder / "sheet.pdf";
    const ProgramRun run =
        run_program({program_path, "--generate", "5x5", "--worksheet", pdf}, "", c.environment);
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    const std::string info = tool({"pdfinfo", pdf});
    EXPECT_NE(info.find(c.letter ? "612 x 792 pts" : "595.276 x 841.89 pts"), std::string::npos)
        << (c.environment.empty() ? "no locale" : c.environment[0]) << ": " << info;
  }
}

// Cells of a millimetre or less: the words at the target's arrow, at the bottom of the grid or
// at its side in the last row, hang below the arrows' room, and the captions begin under them,
// a row of paper between (the ASCII words of the first caption, "500 x 1", give its top).
TEST(Worksheet, CaptionsClearOfTheWordsAtTheArrows) {
  const std::vector<std::string> cases[] = {
      {"--generate", "1000x1"},
      {"--generate", "999x5", "--paper", "a5", "--per-page", "2"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(arguments[1]);
    Folder folder;
    const std::string pdf = folder / "sheet.pdf";
    std::vector<std::string> command = {program_path, "--seed", "1", "--worksheet", pdf};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const ProgramRun run = run_program(command, "", {});
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    const int dpi = 300;
    const std::vector<Image> pages = render(pdf, dpi, folder);
    ASSERT_FALSE(pages.empty());
    const Image& page = pages[0];
    std::optional<Word> x;
    for (const Word& word : page_words(pdf, 1)) {
      if (word.text == "x" && !x) x = word;
    }
    ASSERT_TRUE(x) << "no caption with the rooms";
    const int top = static_cast<int>(x->top * dpi / 72);
    const int line = static_cast<int>(1.4 * 10 * dpi / 72);
    bool clear = false;
    for (int y = top - 1; y > top - line && !clear; --y) {
      bool paper = true;
      for (int across = 0; across < page.width && paper; ++across) paper = !page.ink(across, y);
      clear = paper;
    }
    EXPECT_TRUE(clear) << "the words at an arrow run into the caption under the maze";
  }
}

// A worksheet that cannot be written says so, and the status says it.
TEST(Worksheet, FailuresSaid) {
  Folder folder;
  const ProgramRun missing = run_program(
      {program_path, "--generate", "5x5", "--worksheet", folder / "no/such/sheet.pdf"}, "", {});
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_NE(missing.errors.find("无法写入练习页：" + folder / "no/such/sheet.pdf"), std::string::npos)
      << missing.errors;
  const ProgramRun no_maze = run_program({program_path, "--worksheet", folder / "w.pdf"}, "x", {});
  EXPECT_EQ(no_maze.exit_status, 1);
  EXPECT_NE(no_maze.errors.find("没有迷宫，未写入练习页：" + folder / "w.pdf"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder / "w.pdf"));
}

}  // namespace

int main(int argc, char** argv) {
  if (!read_program_arguments(argc, argv, &program_path, &windows_program_path)) return 2;
  return RUN_ALL_TESTS();
}
