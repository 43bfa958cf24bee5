// The outline of a maze in a shape closed in every picture, wherever the shape meets the edge of
// its grid: shapes that fill the grid (a rectangle, a disc, a heart) or touch one edge, perfect
// and with loops, odd and even sizes; the PNG (decoded with libpng), the SVG (rendered by
// rsvg-convert), the GIF's last frame (composed with giflib) and --draw's characters each laid
// on paper and flooded from the paper's corner. Each picture reads back as the maze.
//
//   outline_test --program=PATH
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "flood_fill.h"
#include "gif_frames.h"
#include "png_pixels.h"
#include "program_runner.h"
#include "text_maze.h"

namespace {

std::string program_path;

ProgramRun run(std::vector<std::string> arguments) {
  return run_in_utf8(program_path, std::move(arguments));
}

// The ends, from 1: those the line on standard error gives, else the corners.
struct Ends {
  int start_row, start_column, target_row, target_column;
};

Ends ends_of(const std::string& errors, const TextMaze& maze) {
  Ends ends = {1, 1, maze.rows, maze.columns};
  const size_t at = errors.find("--start ");
  if (at != std::string::npos) {
    EXPECT_EQ(std::sscanf(errors.c_str() + at, "--start %d,%d --target %d,%d", &ends.start_row,
                          &ends.start_column, &ends.target_row, &ends.target_column),
              4)
        << errors;
  }
  return ends;
}

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // Not the ink: paper, or a colour (the ends' marks) over a cell.
  bool light(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return std::max({p[0], p[1], p[2]}) >= 128;
  }
};

Image decode_png(const std::string& path) {
  Image decoded;
  decoded.rgb = read_png_rgb(path, decoded.width, decoded.height);
  return decoded;
}

// The GIF's last frame, each frame composed over the ones before it as a browser does (this
// program's frames are left in place).
Image last_frame(const std::string& path) {
  Image canvas;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) return canvas;
  if (DGifSlurp(gif) == GIF_OK) {
    canvas.width = gif->SWidth;
    canvas.height = gif->SHeight;
    canvas.rgb.assign(static_cast<size_t>(canvas.width) * canvas.height * 3, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
      const GraphicsControlBlock control = gif_frame_control(gif, i);
      EXPECT_NE(control.DisposalMode, DISPOSE_PREVIOUS) << path;
      paint_gif_frame(gif, i, control.TransparentColor, [&](int x, int y, GifColorType colour) {
        uint8_t* pixel = &canvas.rgb[(static_cast<size_t>(y) * canvas.width + x) * 3];
        pixel[0] = colour.Red;
        pixel[1] = colour.Green;
        pixel[2] = colour.Blue;
      });
    }
  }
  DGifCloseFile(gif, &error);
  return canvas;
}

using Spot = std::pair<int, int>;  // row, column from 1

// The open cells of `maze` that paper reaches in `picture` of it: the picture laid on a sheet
// of paper a pixel wider each way, the cells `inked` inked over, and the paper flooded, side to
// side, from the sheet's corner. A cell is reached when the flood takes its middle pixel. The
// picture's cells are squares, in a ring of one cell or not, as its size tells; `*fault` says
// when they are not.
std::set<Spot> reached_cells(Image picture, const TextMaze& maze, const std::vector<Spot>& inked,
                             std::string* fault) {
  int ring = 0, side = picture.width / (maze.columns + 2);
  if (side * (maze.columns + 2) == picture.width && side * (maze.rows + 2) == picture.height) {
    ring = 1;
  } else {
    side = picture.width / maze.columns;
  }
  if (side < 1 || side * (maze.columns + 2 * ring) != picture.width ||
      side * (maze.rows + 2 * ring) != picture.height) {
    *fault = "a picture of " + std::to_string(picture.width) + " x " +
             std::to_string(picture.height) + " pixels, no squares of the maze's cells";
    return {};
  }
  for (const auto& [row, column] : inked) {
    for (int y = (row - 1 + ring) * side; y < (row + ring) * side; ++y) {
      std::fill_n(
          &picture.rgb[(static_cast<size_t>(y) * picture.width + (column - 1 + ring) * side) * 3],
          side * 3, 0);
    }
  }
  // The sheet's pixel (x, y) is the picture's (x - 1, y - 1).
  const int width = picture.width + 2, height = picture.height + 2;
  const auto paper = [&](int x, int y) {
    return x == 0 || y == 0 || x == width - 1 || y == height - 1 || picture.light(x - 1, y - 1);
  };
  const std::vector<uint8_t> reached = flood_from_corner(width, height, paper);
  std::set<Spot> cells;
  for (int row = 0; row < maze.rows; ++row) {
    for (int column = 0; column < maze.columns; ++column) {
      if (maze.cells[static_cast<size_t>(row) * maze.columns + column] != 0) continue;
      const int x = (column + ring) * side + side / 2 + 1, y = (row + ring) * side + side / 2 + 1;
      if (reached[static_cast<size_t>(y) * width + x]) cells.insert({row + 1, column + 1});
    }
  }
  return cells;
}

// A few of `cells`, described.
std::string described(const std::set<Spot>& cells) {
  std::string text;
  int shown = 0;
  for (const auto& [row, column] : cells) {
    if (shown++ == 5) return text + " ...";
    text += " " + std::to_string(row) + "," + std::to_string(column);
  }
  return text;
}

// Checks `picture` of `maze`: with its two ends' cells inked over (so that their doors lead
// nowhere), paper reaches no open cell, since every open cell lies in the maze and the outline
// is closed but at the ends; with nothing inked, it reaches each end on the grid's edge through
// its door.
void expect_closed_but_at_the_ends(const Image& picture, const TextMaze& maze, const Ends& ends,
                                   const std::string& name) {
  const Spot start = {ends.start_row, ends.start_column},
             target = {ends.target_row, ends.target_column};
  std::string fault;
  const std::set<Spot> leaks = reached_cells(picture, maze, {start, target}, &fault);
  EXPECT_EQ(fault, "") << name;
  EXPECT_TRUE(leaks.empty()) << name << ": paper reaches the open cells" << described(leaks);
  const std::set<Spot> doors = reached_cells(picture, maze, {}, &fault);
  for (const Spot& end : {start, target}) {
    const bool edge =
        end.first == 1 || end.second == 1 || end.first == maze.rows || end.second == maze.columns;
    if (edge) {
      EXPECT_EQ(doors.count(end), 1u)
          << name << ": no door beside the end " << end.first << "," << end.second;
    }
  }
}

// The same for --draw's `output` of `maze`: its drawing's lines (a character a cell, in a ring
// of one or not, as their number tells) laid on a sheet of spaces, the ends' characters made '#',
// and the sheet's spaces and open cells flooded from its corner: the open cells reached.
std::vector<std::string> reached_characters(const std::string& output, const TextMaze& maze,
                                            const Ends& ends) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.find_first_not_of(" #.o*ST") == std::string::npos)
      lines.push_back(line);
  }
  const int ring = static_cast<int>(lines.size()) == maze.rows + 2 ? 1 : 0;
  if (static_cast<int>(lines.size()) != maze.rows + 2 * ring) {
    return {std::to_string(lines.size()) + " lines drawn"};
  }
  const int width = maze.columns + 2 * ring + 2, height = maze.rows + 2 * ring + 2;
  std::vector<std::string> sheet(height, std::string(width, ' '));
  for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
    if (static_cast<int>(lines[row].size()) != maze.columns + 2 * ring)
      return {"line " + lines[row]};
    sheet[row + 1].replace(1, lines[row].size(), lines[row]);
  }
  sheet[ends.start_row + ring][ends.start_column + ring] = '#';
  sheet[ends.target_row + ring][ends.target_column + ring] = '#';
  std::vector<std::pair<int, int>> stack = {{0, 0}};
  std::vector<std::string> cells;
  sheet[0][0] = 'x';  // reached
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    stack.pop_back();
    for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
      if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
      char& cell = sheet[ny][nx];
      if (cell == '#' || cell == 'x') continue;
      if (cell != ' ' && cells.size() < 5) {
        cells.push_back(std::to_string(ny - ring) + "," + std::to_string(nx - ring));
      }
      cell = 'x';
      stack.push_back({nx, ny});
    }
  }
  return cells;
}

// A shape on [0, 1) x [0, 1): whether the point (x, y), y downwards, is in it.
using Shape = std::function<bool(double, double)>;

bool in_heart(double x, double y) {
  // The curve (X² + Y² - 1)³ = X² Y³ spans X in [-1.14, 1.14] and Y in [-1, 1.23]: stretched to
  // fill the square.
  const double u = (x - 0.5) * 2.3, v = 1.24 - y * 2.26;
  return std::pow(u * u + v * v - 1, 3) - u * u * v * v * v <= 0;
}

struct Case {
  const char* name;
  Shape shape;
};

const Case kShapes[] = {
    {"rectangle", [](double, double) { return true; }},
    {"disc", [](double x, double y) { return std::hypot(x - 0.5, y - 0.5) <= 0.5; }},
    {"heart", in_heart},
    // A dome on the bottom edge, clear of the others.
    {"dome", [](double x, double y) { return std::hypot(x - 0.5, y - 1) < 0.4; }},
};

// Every shape, odd and even sizes, perfect and with loops: the picture, the SVG, the GIF's last
// frame and --draw let no paper in but at the ends, and each picture reads back as the maze.
TEST(Outlines, ClosedInEveryPicture) {
  const bool renderer = std::system("command -v rsvg-convert > /dev/null") == 0;
  Folder folder;
  for (const Case& shape : kShapes) {
    for (const auto& [rows, columns] : {std::pair{21, 31}, std::pair{20, 24}}) {
      // Text art of the shape, three characters a cell, so that every cell's middle is one.
      const std::string art = folder / (std::string(shape.name) + ".txt");
      {
        std::ofstream out(art);
        for (int y = 0; y < 3 * rows; ++y) {
          for (int x = 0; x < 3 * columns; ++x) {
            out << (shape.shape((x + 0.5) / (3 * columns), (y + 0.5) / (3 * rows)) ? '#' : '.');
          }
          out << '\n';
        }
      }
      for (const char* loops : {"", "30"}) {
        const std::string name = std::string(shape.name) + " " + std::to_string(rows) + "x" +
                                 std::to_string(columns) + (*loops ? " --loops 30" : "");
        std::vector<std::string> options = {
            "--generate", std::to_string(rows) + "x" + std::to_string(columns),
            "--seed",     "9",
            "--mask",     art};
        if (*loops) options.insert(options.end(), {"--loops", loops});
        std::vector<std::string> pictures = options;
        pictures.insert(pictures.end(), {"--picture", folder / "m.png", "--gif", folder / "m.gif"});
        const ProgramRun made = run(pictures);
        ASSERT_EQ(made.exit_status, 0) << name << ": " << made.errors;
        options.insert(options.end(), {"--picture", folder / "m.svg"});
        ASSERT_EQ(run(options).output, made.output) << name;
        const TextMaze maze = parse_maze(made.output);
        const Ends ends = ends_of(made.errors, maze);
        std::vector<std::pair<std::string, Image>> views = {{"PNG", decode_png(folder / "m.png")},
                                                            {"GIF", last_frame(folder / "m.gif")}};
        if (renderer) {
          ASSERT_EQ(std::system(
                        ("rsvg-convert -o '" + folder / "svg.png" + "' '" + folder / "m.svg" + "'")
                            .c_str()),
                    0);
          views.push_back({"SVG", decode_png(folder / "svg.png")});
        }
        for (const auto& [view, image] : views) {
          ASSERT_GT(image.width, 0) << name << ", " << view;
          expect_closed_but_at_the_ends(image, maze, ends, name + ", " + view);
        }
        // Each reads back as the maze between its ends.
        std::ofstream(folder / "m.txt") << made.output;
        std::vector<std::string> draw = {"--draw", folder / "m.txt"};
        if (made.errors.find("--start ") != std::string::npos) {
          draw.insert(
              draw.end(),
              {"--start", std::to_string(ends.start_row) + "," + std::to_string(ends.start_column),
               "--target",
               std::to_string(ends.target_row) + "," + std::to_string(ends.target_column)});
        }
        const ProgramRun drawn = run(draw);
        // A maze text holds cells alone: a shape that fills the grid leaves nothing in it to
        // tell the maze from one without a shape, which --draw draws as ever.
        if (std::string(shape.name) != "rectangle") {
          EXPECT_EQ(reached_characters(drawn.output, maze, ends), std::vector<std::string>())
              << name << ", --draw: paper reaches these open cells";
        }
        for (const char* file : {"m.png", "m.svg", "m.gif"}) {
          const ProgramRun read = run({"--draw", folder / file});
          EXPECT_EQ(read.exit_status, 0) << name << ", " << file << ": " << read.errors;
          EXPECT_EQ(read.output, drawn.output) << name << ", " << file;
        }
      }
    }
  }
  if (!renderer)
    GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed: the SVGs were read back only";
}

}  // namespace

int main(int argc, char** argv) {
  if (!read_program_arguments(argc, argv, &program_path)) return 2;
  return RUN_ALL_TESTS();
}
