// maze FILE with a picture or text art, end to end: each read back as the maze it was made
// from (the same report and drawing as the maze text with the same cells, start and target),
// through --picture and --draw, pictures scaled by whole factors with noisy edges and alpha,
// text art in its spellings, the doors on the border, and the refusals.
//
//   maze_file_test --program=PATH [--windows-program=PATH]
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "png_pixels.h"
#include "program_runner.h"
#include "reference_search.h"

namespace {

std::string program_path;
std::string windows_program_path;

// Random walls, the corners open: a file's ends (its doors, else the corners) on a wall are
// refused, as ends not found.
Maze random_maze(int rows, int columns, double walls, std::mt19937& random) {
  std::bernoulli_distribution wall(walls);
  Maze maze{rows, columns, std::vector<bool>(static_cast<size_t>(rows) * columns)};
  for (size_t cell = 0; cell < maze.blocked.size(); ++cell) maze.blocked[cell] = wall(random);
  maze.blocked.front() = maze.blocked.back() = false;
  return maze;
}

// Walls all round but for two doors, the first in reading order on the top or left.
void wall_in(Maze& maze, std::mt19937& random) {
  for (int row = 1; row <= maze.rows; ++row) {
    for (int column = 1; column <= maze.columns; ++column) {
      if (row == 1 || row == maze.rows || column == 1 || column == maze.columns) {
        maze.blocked[(row - 1) * maze.columns + column - 1] = true;
      }
    }
  }
  maze.blocked[random() % maze.columns] = false;  // on the top row
  maze.blocked[(maze.rows - 1) * maze.columns + random() % maze.columns] = false;
}

// The doors: exactly two open cells on the border, the first in reading order the start.
std::vector<std::string> door_options(const Maze& maze) {
  std::vector<std::string> doors;
  for (int row = 1; row <= maze.rows; ++row) {
    for (int column = 1; column <= maze.columns; ++column) {
      const bool border = row == 1 || row == maze.rows || column == 1 || column == maze.columns;
      if (border && !maze.at(row, column)) {
        doors.push_back(std::to_string(row) + "," + std::to_string(column));
      }
    }
  }
  if (doors.size() != 2) return {};
  return {"--start", doors[0], "--target", doors[1]};
}

ProgramRun run(std::vector<std::string> arguments) {
  return run_in_utf8(program_path, std::move(arguments));
}

// The maze's report and drawing from its maze text, with `ends` as options.
std::string expected_output(const Maze& maze, const std::vector<std::string>& ends,
                            const Folder& folder) {
  write_file(folder / "maze.txt", maze_input(maze));
  std::vector<std::string> arguments = {"--draw"};
  arguments.insert(arguments.end(), ends.begin(), ends.end());
  arguments.push_back(folder / "maze.txt");
  const ProgramRun expected = run(arguments);
  EXPECT_EQ(expected.exit_status, 0) << expected.errors;
  return expected.output;
}

// Checks that `file` reads as `maze` with `ends`: the same output with --draw.
void check_reads_as(const std::string& file, const Maze& maze, const std::vector<std::string>& ends,
                    const Folder& folder, const std::string& name) {
  const ProgramRun result = run({"--draw", file});
  EXPECT_EQ(result.exit_status, 0) << name << ": " << result.errors;
  EXPECT_EQ(result.output, expected_output(maze, ends, folder)) << name;
}

// Writes an RGBA picture with libpng.
void write_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr))
      << image.message;
}

TEST(MazeFiles, PictureReadsBackAsItsMaze) {
  struct Shape {
    int rows, columns;
    double walls;
    bool doors;
  };
  const Shape shapes[] = {{1, 1, 0.0, false},    {2, 2, 0.3, false},     {9, 13, 0.3, true},
                          {7, 40, 0.2, false},   {33, 5, 0.3, true},     {64, 64, 0.35, false},
                          {1, 1000, 0.1, false}, {1000, 1000, 0.3, true}};
  std::mt19937 random(35);
  Folder folder;
  for (const Shape& shape : shapes) {
    Maze maze = random_maze(shape.rows, shape.columns, shape.walls, random);
    if (shape.doors) wall_in(maze, random);
    // Rows each of one kind: only the changes down the picture tell the cells' size.
    if (shape.rows == 2) {
      maze = {6, 4, std::vector<bool>(24)};
      for (int cell = 4; cell < 16; cell += 8)
        maze.blocked[cell] = maze.blocked[cell + 1] = maze.blocked[cell + 2] =
            maze.blocked[cell + 3] = true;
    }
    const std::string name = std::to_string(shape.rows) + "x" + std::to_string(shape.columns);
    write_file(folder / "maze.txt", maze_input(maze));
    // The picture of a search: path, reached cells and all read as open. It is the program's
    // own: its ends are the maze text's, the corners, whatever doors its border has.
    const ProgramRun made = run({"--picture", folder / "maze.png", folder / "maze.txt"});
    ASSERT_EQ(made.exit_status, 0) << name << ": " << made.errors;
    check_reads_as(folder / "maze.png", maze, {}, folder, name);
  }
}

// A picture as a scanner or another program makes it: k pixels a cell, dark and light greys
// with noise, edges between the two (on the right side of the threshold), and open pixels that
// are partly or wholly transparent (read on white).
TEST(MazeFiles, ScaledNoisyPictures) {
  std::mt19937 random(53);
  Folder folder;
  for (const int scale : {1, 2, 3, 5, 8}) {
    Maze maze = random_maze(5 + scale, 17 - scale, 0.35, random);
    if (scale % 2 == 1) wall_in(maze, random);
    const int width = maze.columns * scale, height = maze.rows * scale;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        uint8_t* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        const bool edge = x % scale == 0 || y % scale == 0;
        if (maze.at(y / scale + 1, x / scale + 1)) {
          // Luminance below 30 % of 255 (76.5) whatever the channels: each at most 70.
          for (int channel = 0; channel < 3; ++channel)
            pixel[channel] = random() % (edge ? 71 : 40);
          pixel[3] = 255;
        } else {
          // At least 85 in every channel: a luminance of 85 or more.
          for (int channel = 0; channel < 3; ++channel) {
            pixel[channel] = static_cast<uint8_t>(edge ? 85 + random() % 60 : 150 + random() % 106);
          }
          pixel[3] = random() % 4 == 0 ? 0 : static_cast<uint8_t>(128 + random() % 128);
        }
      }
    }
    const std::string file = folder / ("scaled" + std::to_string(scale) + ".png");
    write_png(file, width, height, rgba);
    if (scale < 3) {
      // Squares of a pixel or two in colours of noise: no pixel of them can be trusted.
      const ProgramRun result = run_program({program_path, "--draw", file}, "", {});
      EXPECT_EQ(result.exit_status, 1) << "scale " << scale;
      EXPECT_EQ(result.errors, "maze: 不是迷宫文件：" + file + "：无法找出迷宫的格子\n") << "scale " << scale;
      continue;
    }
    check_reads_as(file, maze, door_options(maze), folder, "scale " + std::to_string(scale));
  }
}

// The ASCII lines of a run's output, line ends made LF: the report and the drawing, which the
// Windows program writes as this one does (its Chinese lines are in the console's encoding).
std::string ascii_lines(const std::string& output) {
  std::string lines, line;
  std::istringstream stream(output);
  while (std::getline(stream, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    bool ascii = true;
    for (const char c : line) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) lines += line + "\n";
  }
  return lines;
}

// Every picture this program writes reads back as the maze it shows, at every size, even where
// its cells repeat in larger squares (an open maze with a path through every cell): the PNG and
// the SVG of --picture, the first frame of --gif; the start and the target it paints read back
// as the ends. Natively, and the Windows program reading the same files.
TEST(MazeFiles, OwnPicturesReadBackExactly) {
  std::mt19937 random(83);
  Folder folder;
  struct Shape {
    int rows, columns;
    double walls;
  };
  const Shape shapes[] = {{1, 1, 0}, {1, 7, 0}, {3, 4, 0}, {6, 6, 0}, {9, 13, 0.3},
                          {20, 3, 0.2}, {40, 61, 0.3}, {100, 100, 0}, {60, 257, 0.3}};
  const auto draw = [&](std::vector<std::string> options, const std::string& file) {
    options.insert(options.begin(), "--draw");
    options.push_back(file);
    return run(options);
  };
  for (const Shape& shape : shapes) {
    Maze maze = random_maze(shape.rows, shape.columns, shape.walls, random);
    // The ends that the pictures with marks paint, open; and the top-left corner, where a GIF's
    // first frame shows the current cell whatever was typed there.
    const int start = (shape.rows - 1) * shape.columns, target = shape.columns - 1;
    maze.blocked[start] = maze.blocked[target] = maze.blocked[0] = false;
    // Its first row and its first column open, where the marks lie: without a margin there,
    // the dark pixels begin a whole cell in from the picture's edge.
    if (shape.walls > 0) {
      for (int row = 0; row < shape.rows; ++row) maze.blocked[row * shape.columns] = false;
      for (int column = 0; column < shape.columns; ++column) maze.blocked[column] = false;
    }
    write_file(folder / "maze.txt", maze_input(maze));
    const std::vector<std::string> ends = {"--start", std::to_string(shape.rows) + ",1",
                                           "--target", "1," + std::to_string(shape.columns)};
    const std::string name = std::to_string(shape.rows) + "x" + std::to_string(shape.columns);
    std::vector<std::string> pictures;
    for (const bool marked : {false, true}) {
      for (const std::string kind : {"png", "svg"}) {
        const std::string file = folder / ((marked ? "marked." : "plain.") + kind);
        std::vector<std::string> write = {"--picture", file};
        if (marked) write.insert(write.end(), ends.begin(), ends.end());
        write.push_back(folder / "maze.txt");
        ASSERT_EQ(run(write).exit_status, 0) << name << ", " << file;
        pictures.push_back(file);
      }
    }
    // The marked picture in a light margin of no whole number of cells, as a screenshot crops
    // it (and without the size it carried): the marks found where the maze lies, and its open
    // rows and columns at the edges, out to the marks in the corners, no part of the margin;
    // and cropped to the maze on its left and top, margins on the other two sides alone.
    for (const auto& [left, top] : {std::pair{5, 7}, std::pair{0, 0}}) {
      if (shape.walls == 0) break;
      int width = 0, height = 0;
      const std::vector<uint8_t> rgb = read_png_rgb(folder / "marked.png", width, height);
      ASSERT_FALSE(rgb.empty()) << name;
      const int wide = width + left + 6, high = height + top + 4;
      std::vector<uint8_t> rgba(static_cast<size_t>(wide) * high * 4, 255);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          for (int k = 0; k < 3; ++k) {
            rgba[(static_cast<size_t>(y + top) * wide + x + left) * 4 + k] =
                rgb[(static_cast<size_t>(y) * width + x) * 3 + k];
          }
        }
      }
      const std::string file =
          folder / ("marked-margin-" + std::to_string(left) + "-" + std::to_string(top) + ".png");
      write_png(file, wide, high, rgba);
      pictures.push_back(file);
    }
    // A GIF's first frame shows the current cell on the start: its ends are read as those of a
    // picture without marks are.
    ASSERT_EQ(run({"--gif", folder / "plain.gif", folder / "maze.txt"}).exit_status, 0) << name;
    pictures.push_back(folder / "plain.gif");
    // Without marks, the corners are the ends, as for the maze text: the program's own
    // pictures have no doors.
    const std::string plain = draw({}, folder / "maze.txt").output;
    const std::string marked = draw(ends, folder / "maze.txt").output;
    for (const std::string& file : pictures) {
      const ProgramRun result = draw({}, file);
      EXPECT_EQ(result.exit_status, 0) << name << ", " << file << ": " << result.errors;
      const std::string& wanted = file.find("marked") != std::string::npos ? marked : plain;
      size_t differ = 0;
      while (differ < wanted.size() && differ < result.output.size() &&
             wanted[differ] == result.output[differ]) {
        ++differ;
      }
      EXPECT_EQ(result.output, wanted)
          << name << ", " << file << ": first difference at byte " << differ << ": "
          << result.output.substr(differ, 40) << " instead of " << wanted.substr(differ, 40);
    }
    if (windows_program_path.empty() || shape.rows != 3) continue;
    for (const std::string& file : pictures) {
      const ProgramRun windows =
          run_program({"wine", windows_program_path, "--draw", file}, "", {});
      EXPECT_EQ(windows.exit_status, 0) << name << ", " << file << ": " << windows.errors;
      EXPECT_EQ(ascii_lines(windows.output), ascii_lines(draw({}, file).output))
          << name << ", " << file;
    }
  }
}

// A picture of this program's own answers as the maze text it was drawn from, whatever its
// corners: a start typed blocked is searched from all the same, a target typed blocked gives
// "no path", and the open cells of a border walled in but for two doors are no ends. The PNG,
// the SVG and the GIF, each run's whole output, errors and status against the maze text's.
TEST(MazeFiles, OwnPicturesWithBlockedCornersAnswerAsTheirText) {
  std::mt19937 random(29);
  Folder folder;
  struct Case {
    const char* name;
    int rows, columns;
    bool start_blocked, target_blocked, doors;
  };
  const Case cases[] = {
      {"3 x 3 diagonal", 3, 3, true, true, false}, {"start", 7, 9, true, false, false},
      {"target", 9, 7, false, true, false},        {"both", 12, 30, true, true, false},
      {"one row", 1, 6, true, false, false},       {"doors", 8, 11, true, true, true},
      {"large, start", 60, 61, true, false, false}};
  for (const Case& c : cases) {
    // Doors into an open room, which join them.
    Maze maze = random_maze(c.rows, c.columns, c.doors ? 0 : 0.25, random);
    if (c.doors) wall_in(maze, random);
    if (std::string(c.name) == "3 x 3 diagonal") {
      maze.blocked = {true, false, false, false, true, false, false, false, true};
    }
    maze.blocked.front() = c.start_blocked;
    maze.blocked.back() = c.target_blocked;
    write_file(folder / "maze.txt", maze_input(maze));
    const ProgramRun wanted = run({folder / "maze.txt"});
    ASSERT_EQ(wanted.exit_status, 0) << c.name;
    for (const std::string kind : {"png", "svg", "gif"}) {
      const std::string file = folder / ("own." + kind);
      const std::string option = kind == "gif" ? "--gif" : "--picture";
      ASSERT_EQ(run({option, file, folder / "maze.txt"}).exit_status, 0) << c.name << ", " << kind;
      const ProgramRun result = run({file});
      EXPECT_EQ(result.exit_status, wanted.exit_status) << c.name << ", " << kind;
      EXPECT_EQ(result.errors, wanted.errors) << c.name << ", " << kind;
      EXPECT_EQ(result.output, wanted.output) << c.name << ", " << kind;
    }
  }
}

// The wall text of `maze` (a block maze as random_wall_maze makes): cells `width` characters
// wide, `S` and `T` in the first and last cells; in ASCII, or box drawing in UTF-8 or GBK.
// With `symbols` (a line a row of blocks, as --draw draws the block maze), each cell and each
// gap in a wall shows its block's symbol in the middle instead, as the answer is drawn.
std::string wall_text(const Maze& maze, int width, const std::string& line_end, int style,
                      const std::vector<std::string>* symbols = nullptr) {
  const auto middle = [&](int r, int c, int span) {
    std::string piece(static_cast<size_t>(span), ' ');
    const char symbol = (*symbols)[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)];
    if (symbol != '.') piece[static_cast<size_t>((span - 1) / 2)] = symbol;
    return piece;
  };
  const auto wall = [&](int r, int c) {
    return r >= 1 && r <= maze.rows && c >= 1 && c <= maze.columns && maze.at(r, c);
  };
  // Box drawing's characters in UTF-8 and in GBK, by the walls that meet: up, right, down, left.
  const auto box = [&](bool up, bool right, bool down, bool left) -> std::string {
    const int key = up * 8 + right * 4 + down * 2 + left;
    static const char* const kUtf8[16] = {" ", "╴", "╷", "┐", "╶", "─", "┌", "┬",
                                          "╵", "┘", "│", "┤", "└", "┴", "├", "┼"};
    static const char* const kGbk[16] = {" ", "\xa9\xa4", "\xa9\xa6", "\xa9\xb4", "\xa9\xa4",
                                         "\xa9\xa4", "\xa9\xb0", "\xa9\xd0", "\xa9\xa6",
                                         "\xa9\xbc", "\xa9\xa6", "\xa9\xc8", "\xa9\xb8",
                                         "\xa9\xd8", "\xa9\xc0", "\xa9\xe0"};
    return style == 1 ? kUtf8[key] : kGbk[key];
  };
  const std::string horizontal = style == 0 ? "-" : style == 1 ? "─" : "\xa9\xa4";
  const std::string vertical = style == 0 ? "|" : style == 1 ? "│" : "\xa9\xa6";
  std::string text;
  for (int r = 1; r <= maze.rows; ++r) {
    std::string line;
    for (int c = 1; c <= maze.columns; ++c) {
      const int span = c % 2 == 1 ? 1 : width;
      if (r % 2 == 1 && c % 2 == 1) {
        line += style == 0 ? "+"
                           : box(wall(r - 1, c), wall(r, c + 1), wall(r + 1, c), wall(r, c - 1));
      } else if (r % 2 == 1) {
        if (!maze.at(r, c) && symbols != nullptr) {
          line += middle(r, c, span);
          continue;
        }
        for (int k = 0; k < span; ++k) line += maze.at(r, c) ? horizontal : " ";
      } else if (c % 2 == 1) {
        line += maze.at(r, c) ? vertical : symbols != nullptr ? middle(r, c, 1) : " ";
      } else if (symbols != nullptr) {
        line += middle(r, c, width);
      } else {
        std::string inside(static_cast<size_t>(width), ' ');
        if (r == 2 && c == 2) inside[0] = 'S';
        if (r == maze.rows - 1 && c == maze.columns - 1) inside[static_cast<size_t>(width) - 1] = 'T';
        line += inside;
      }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + line_end;
  }
  return text;
}

// Wall text in ASCII at several cell widths with either line end, and in box drawing in
// UTF-8 and GBK, reads as its block maze with the marked cells as the ends.
TEST(MazeFiles, WallTextReadsAsItsBlockMaze) {
  std::mt19937 random(97);
  Folder folder;
  const std::pair<int, int> sizes[] = {{1, 1}, {1, 5}, {4, 1}, {3, 3}, {7, 11}, {16, 9}};
  int style_turn = 0;
  for (const auto& [rows, columns] : sizes) {
    const Maze maze = random_wall_maze(rows, columns, random);
    write_file(folder / "blocks.txt", maze_input(maze));
    const std::vector<std::string> ends = {
        "--start", "2,2", "--target",
        std::to_string(maze.rows - 1) + "," + std::to_string(maze.columns - 1)};
    std::vector<std::string> expected_run = {"--draw"};
    expected_run.insert(expected_run.end(), ends.begin(), ends.end());
    expected_run.push_back(folder / "blocks.txt");
    const std::string expected = run(expected_run).output;
    for (const int width : {1, 2, 3, 5}) {
      const int style = style_turn++ % 3;
      const std::string line_end = width % 2 == 0 ? "\r\n" : "\n";
      const std::string name = std::to_string(rows) + "x" + std::to_string(columns) +
                               ", width " + std::to_string(width) + ", style " +
                               std::to_string(style);
      write_file(folder / "walls.txt", wall_text(maze, width, line_end, style));
      const ProgramRun result = run({"--draw", folder / "walls.txt"});
      EXPECT_EQ(result.exit_status, 0) << name << ": " << result.errors;
      EXPECT_EQ(result.errors, "") << name;
      // The same run but for the drawing, which is drawn as the file was (box drawing in this
      // run's UTF-8), its cells and gaps showing the block drawing's symbols.
      std::vector<std::string> lines;
      std::istringstream stream(expected);
      for (std::string line; std::getline(stream, line);) lines.push_back(line);
      const size_t first = lines.size() - 1 - static_cast<size_t>(maze.rows);
      const std::vector<std::string> blocks(lines.begin() + static_cast<long>(first),
                                            lines.end() - 1);
      std::string wanted;
      for (size_t i = 0; i < first; ++i) wanted += lines[i] + "\n";
      wanted += wall_text(maze, width, "\n", style == 0 ? 0 : 1, &blocks) + lines.back();
      EXPECT_EQ(result.output, wanted) << name << "\n" << wall_text(maze, width, "\n", style);
    }
  }
  // Without marks: the top-left cell to the bottom-right one; several targets: the first, said.
  write_file(folder / "walls.txt", "+--+--+\n|  |G |\n+  +  +\n|   G |\n+--+--+\n");
  ProgramRun result = run({folder / "walls.txt"});
  EXPECT_EQ(result.errors, "maze: 有 2 个终点标记，用第一个：2,4\n");
  EXPECT_NE(result.output.find("(2,2)->(3,2)->(4,2)->(4,3)->(4,4)->(3,4)->(2,4)\n"),
            std::string::npos) << result.output;
  // A goal of four cells: --draw keeps the three marks that the answer does not reach.
  write_file(folder / "walls.txt", "+--+--+--+\n|S  T  T |\n+--+  +  +\n|   T  T |\n+--+--+--+\n");
  result = run({"--draw", folder / "walls.txt"});
  EXPECT_EQ(result.errors, "maze: 有 4 个终点标记，用第一个：2,4\n");
  EXPECT_NE(result.output.find("+--+--+--+\n|S *T  T |\n+--+  +  +\n|   T  T |\n+--+--+--+\n"),
            std::string::npos) << result.output;
  // Lines of spaces and carriage returns after the last line of walls (a fuzzer's find: they
  // were read as lines of cells past the maze's end, into memory past its cells).
  write_file(folder / "walls.txt", "o-o-o\n\no-o-o\n\n\n\n\r\r\r \r\r \r\r\r");
  result = run({folder / "walls.txt"});
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_NE(result.output.find("(2,1)->(2,2)->(2,3)->(2,4)->(2,5)\n"), std::string::npos)
      << result.output << result.errors;
  write_file(folder / "walls.txt", "\n\n+--+--+\n|     |\n+--+  +\n|     |\n+--+--+\n");
  result = run({folder / "walls.txt"});
  EXPECT_NE(result.output.find("(2,2)->(2,3)->(2,4)->(3,4)->(4,4)\n"), std::string::npos)
      << result.output;
}

// Wall text drawn with `o` posts and a goal of four `G` cells, at the corners or the middles of
// the sides, the start in the middle: --draw shows each mark as the block maze's drawing of the
// same search shows its cell, `*` on the path and else `T`; never the `o` of a cell entered
// (which in this file reads as a post).
TEST(MazeFiles, WallTextDrawingKeepsEveryTargetMark) {
  std::mt19937 random(211);
  Folder folder;
  const struct {
    int rows, columns;
    bool sides;  // the marks in the middles of the sides, else in the corners
  } cases[] = {{3, 3, false}, {5, 5, false}, {4, 7, true}, {6, 4, false}, {7, 9, true}};
  int entered = 0;  // marks in cells the search entered off its path
  for (const auto& c : cases) {
    const Maze maze = random_wall_maze(c.rows, c.columns, random);
    const int bottom = maze.rows - 1, right = maze.columns - 1;
    const int middle_row = c.rows / 2 * 2 + 2, middle_column = c.columns / 2 * 2 + 2;
    using Place = std::pair<int, int>;
    const std::vector<Place> marks =
        c.sides ? std::vector<Place>{{2, middle_column},
                                     {middle_row, 2},
                                     {middle_row, right},
                                     {bottom, middle_column}}
                : std::vector<Place>{{2, 2}, {2, right}, {bottom, 2}, {bottom, right}};
    // Cells three characters wide, a mark in the middle of its cell.
    std::string text;
    for (int r = 1; r <= maze.rows; ++r) {
      for (int k = 1; k <= maze.columns; ++k) {
        const bool goal = std::find(marks.begin(), marks.end(), Place{r, k}) != marks.end();
        if (r % 2 == 1) {
          text += k % 2 == 1 ? "o" : maze.at(r, k) ? "---" : "   ";
        } else if (k % 2 == 1) {
          text += maze.at(r, k) ? "|" : " ";
        } else {
          text += goal ? " G " : r == middle_row && k == middle_column ? " S " : "   ";
        }
      }
      text += "\n";
    }
    write_file(folder / "goal.txt", text);
    write_file(folder / "blocks.txt", maze_input(maze));
    // The last lines of a run's drawing, a line a row of the block maze.
    const auto drawing = [&](const ProgramRun& result) {
      std::vector<std::string> lines;
      std::istringstream stream(result.output);
      for (std::string line; std::getline(stream, line);) lines.push_back(line);
      if (lines.size() <= static_cast<size_t>(maze.rows)) return std::vector<std::string>{};
      return std::vector<std::string>(lines.end() - 1 - maze.rows, lines.end() - 1);
    };
    // The first mark in reading order is the target.
    const Place target = *std::min_element(marks.begin(), marks.end());
    for (const std::string search : {"dfs", "bfs", "right-hand"}) {
      const std::string name = std::to_string(c.rows) + "x" + std::to_string(c.columns) +
                               (c.sides ? " sides" : " corners") + ", " + search;
      const std::vector<std::string> walls =
          drawing(run({"--draw", "--search=" + search, folder / "goal.txt"}));
      const std::vector<std::string> blocks =
          drawing(run({"--draw", "--search=" + search, "--start",
                       std::to_string(middle_row) + "," + std::to_string(middle_column), "--target",
                       std::to_string(target.first) + "," + std::to_string(target.second),
                       folder / "blocks.txt"}));
      ASSERT_EQ(walls.size(), static_cast<size_t>(maze.rows)) << name;
      ASSERT_EQ(blocks.size(), static_cast<size_t>(maze.rows)) << name;
      for (const auto& [r, k] : marks) {
        const std::string& line = walls[static_cast<size_t>(r - 1)];
        const size_t at = static_cast<size_t>(k / 2 - 1) * 4 + 2;  // the cell's middle
        const char shown = at < line.size() ? line[at] : ' ';
        const char block = blocks[static_cast<size_t>(r - 1)][static_cast<size_t>(k - 1)];
        EXPECT_EQ(shown, block == '*' ? '*' : 'T')
            << name << ", the mark at " << r << "," << k << "\n"
            << text;
        entered += block == 'o';
      }
    }
  }
  EXPECT_GT(entered, 0);  // the searches enter marks off their paths
}

// --overlay: the picture read, pixel for pixel, but for the path's line through the middles of
// its cells, a third of a cell wide, and the ends' squares, two thirds of a cell, drawn as the
// rules say here; natively and by the Windows program. Some pictures have a white margin of
// no whole number of cells, which is read as no part of the maze and stays as it is.
TEST(MazeFiles, OverlayDrawsTheAnswerAlone) {
  std::mt19937 random(71);
  Folder folder;
  for (const int scale : {1, 2, 3, 4, 7, 9}) {
    Maze maze = random_maze(9, 13, 0.25, random);
    if (scale % 2 == 0) wall_in(maze, random);
    // The margin left, top, right and bottom: on walled-in mazes alone, whose edges are dark.
    const int left = scale == 2 ? 3 : scale == 4 ? 5 : 0, top = scale == 2 ? 1 : scale == 4 ? 6 : 0;
    const int right = scale == 4 ? 2 : 0, bottom = scale == 2 ? 5 : 0;
    const int width = left + maze.columns * scale + right, height = top + maze.rows * scale + bottom;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
    for (int y = top; y < height - bottom; ++y) {
      for (int x = left; x < width - right; ++x) {
        uint8_t* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        const bool blocked = maze.at((y - top) / scale + 1, (x - left) / scale + 1);
        // Squares of a pixel or two are read only in a few exact colours: noise from 3 on.
        for (int channel = 0; channel < 3; ++channel) {
          pixel[channel] = static_cast<uint8_t>(scale < 3 ? (blocked ? 0 : 255)
                                                : blocked   ? random() % 40
                                                            : 150 + random() % 106);
        }
      }
    }
    const std::string picture = folder / "noisy.png";
    write_png(picture, width, height, rgba);
    std::vector<std::string> programs = {program_path};
    if (!windows_program_path.empty() && scale == 3) programs.push_back(windows_program_path);
    for (const std::string& program : programs) {
      const std::string name = "scale " + std::to_string(scale) + ", " + program;
      const std::string overlay = folder / "overlay.png";
      std::remove(overlay.c_str());
      std::vector<std::string> command = {program, "--overlay", overlay, picture};
      if (program != program_path) command.insert(command.begin(), "wine");
      const ProgramRun result = run_program(command, "", {"LC_ALL=C.UTF-8"});
      ASSERT_EQ(result.exit_status, 0) << name << ": " << result.errors;
      // The path from the report; without one, the ends from the doors or the corners.
      std::vector<std::pair<int, int>> cells;
      const size_t report = result.output.find('(');
      if (report != std::string::npos) {
        std::istringstream line(result.output.substr(report));
        int row, column;
        char open, comma, close;
        while (line >> open >> row >> comma >> column >> close) {
          cells.push_back({row, column});
          if (line.peek() != '-') break;
          line.ignore(2);
        }
      }
      const std::vector<std::string> doors = door_options(maze);
      const auto end = [&](size_t which, std::pair<int, int> corner) {
        if (doors.size() == 4) {
          const std::string& at = doors[which * 2 + 1];
          return std::pair<int, int>{std::stoi(at), std::stoi(at.substr(at.find(',') + 1))};
        }
        return corner;
      };
      const std::pair<int, int> start = cells.empty() ? end(0, {1, 1}) : cells.front();
      const std::pair<int, int> target =
          cells.empty() ? end(1, {maze.rows, maze.columns}) : cells.back();
      // The expected picture: the input, then the line, then the squares.
      std::vector<uint8_t> expected(static_cast<size_t>(width) * height * 3);
      for (size_t pixel = 0; pixel < expected.size() / 3; ++pixel) {
        std::memcpy(&expected[pixel * 3], &rgba[pixel * 4], 3);
      }
      const auto paint = [&](int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b) {
        for (int y = y0; y < y1; ++y) {
          for (int x = x0; x < x1; ++x) {
            uint8_t* rgb = &expected[(static_cast<size_t>(y) * width + x) * 3];
            rgb[0] = r;
            rgb[1] = g;
            rgb[2] = b;
          }
        }
      };
      const int line = std::max(1, scale / 3), from = (scale - line) / 2;
      for (size_t i = 0; i < cells.size(); ++i) {
        const auto [row, column] = cells[i];
        const auto [row0, column0] = i == 0 ? cells[i] : cells[i - 1];
        const int x = left + (std::min(column, column0) - 1) * scale + from;
        const int y = top + (std::min(row, row0) - 1) * scale + from;
        paint(x, y, left + (std::max(column, column0) - 1) * scale + from + line,
              top + (std::max(row, row0) - 1) * scale + from + line, 0xd5, 0x5e, 0x00);
      }
      const int mark = std::max(line, scale * 2 / 3), mark_from = (scale - mark) / 2;
      for (const auto& [cell, colour] : {std::pair{start, 0}, std::pair{target, 1}}) {
        const int x = left + (cell.second - 1) * scale + mark_from;
        const int y = top + (cell.first - 1) * scale + mark_from;
        if (colour == 0) paint(x, y, x + mark, y + mark, 0x00, 0x9e, 0x73);
        else paint(x, y, x + mark, y + mark, 0xf0, 0xe4, 0x42);
      }
      int shown_width = 0, shown_height = 0;
      const std::vector<uint8_t> shown = read_png_rgb(overlay, shown_width, shown_height);
      ASSERT_EQ(shown_width, width) << name;
      ASSERT_EQ(shown_height, height) << name;
      size_t differing = 0;
      for (size_t i = 0; i < shown.size(); ++i) differing += shown[i] != expected[i];
      EXPECT_EQ(differing, 0u) << name << ", " << cells.size() << " path cells";
    }
  }
}

// The drawing that --draw prints, as text art in its spellings, reads back as its maze: with
// LF or CR LF, the full block for '#' in UTF-8 or GBK, spaces for '.' (trailing ones, and so
// short lines), a trailing empty line; the marks S and T give the ends.
TEST(MazeFiles, DrawingReadsBackAsTextArt) {
  std::mt19937 random(7);
  Folder folder;
  for (int trial = 0; trial < 12; ++trial) {
    Maze maze = random_maze(1 + random() % 12, 1 + random() % 30, 0.3, random);
    if (trial % 3 == 0 && maze.rows > 2 && maze.columns > 2) wall_in(maze, random);
    std::vector<std::string> ends;
    if (trial % 4 == 1) {
      // Open cells: the marks S and T stand for open cells.
      const int start_column = 1 + static_cast<int>(random() % maze.columns);
      maze.blocked[start_column - 1] = false;
      maze.blocked[(maze.rows - 1) * maze.columns] = false;
      ends = {"--start", "1," + std::to_string(start_column), "--target",
              std::to_string(maze.rows) + ",1"};
    }
    std::vector<std::string> arguments = {"--draw"};
    arguments.insert(arguments.end(), ends.begin(), ends.end());
    write_file(folder / "maze.txt", maze_input(maze));
    arguments.push_back(folder / "maze.txt");
    const std::string output = run(arguments).output;
    // The drawing: the lines before the closing text.
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    lines.erase(lines.begin(), lines.end() - maze.rows - 1);
    lines.pop_back();
    const std::string spellings[] = {"LF", "CR LF", "UTF-8 block", "GBK block", "spaces"};
    for (const std::string& spelling : spellings) {
      // Open cells as spaces: a last row all open would be empty lines after the art.
      if (spelling == "spaces" && lines.back().find_first_not_of(".o*ST") == std::string::npos) {
        continue;
      }
      std::string art;
      for (std::string line : lines) {
        for (size_t at = 0; at < line.size(); ++at) {
          if (line[at] == '#' && spelling == "UTF-8 block") line.replace(at, 1, "\xe2\x96\x88");
          if (line[at] == '#' && spelling == "GBK block") line.replace(at, 1, "\xa8\x80");
          if (line[at] == '.' && spelling == "spaces") line[at] = ' ';
        }
        art += line + (spelling == "CR LF" ? "\r\n" : "\n");
      }
      if (spelling == "LF") art += "\n";
      write_file(folder / "art.txt", art);
      const std::vector<std::string> read_ends = ends.empty() ? door_options(maze) : ends;
      check_reads_as(folder / "art.txt", maze, read_ends, folder,
                     spelling + " " + std::to_string(trial));
    }
  }
}

TEST(MazeFiles, Refusals) {
  Folder folder;
  const std::string file = folder / "maze";
  // A PNG signature, then nothing a decoder takes.
  const std::string broken_png = std::string("\x89PNG\r\n\x1a\n", 8) + "garbage";
  struct Case {
    std::string name;
    std::string bytes;
    std::string error;  // standard error's line without "maze: " and the line break
  };
  const std::string not_maze = "不是迷宫文件：" + file;
  const Case cases[] = {
      {"tab", "#.\t#\n", not_maze + "：第 1 行第 3 列的字符不是迷宫的一格"},
      {"letter", "#.#\n.a.\n", not_maze + "：第 2 行第 2 列的字符不是迷宫的一格"},
      {"after a block", "\xe2\x96\x88?\n", not_maze + "：第 1 行第 2 列的字符不是迷宫的一格"},
      {"lower case start", ".s.\n", not_maze + "：第 1 行第 2 列的字符不是迷宫的一格"},
      {"second start", "S.\n.S\n", not_maze + "：第 2 行第 2 列是第二个起点或终点"},
      {"second target", "E.T\n", not_maze + "：第 1 行第 3 列是第二个起点或终点"},
      {"1001 columns", std::string(1001, '#') + "\n", not_maze + "：超过 1000 行或 1000 列"},
      // Refused at the first cell too many: a bad character after it is never reached.
      {"1001 columns, then a letter", std::string(1001, '#') + "a\n",
       not_maze + "：超过 1000 行或 1000 列"},
      {"1001 lines",
       [] {
         std::string art;
         for (int line = 0; line < 1001; ++line) art += ".\n";
         return art;
       }(),
       not_maze + "：超过 1000 行或 1000 列"},
      // Empty lines after the 1000th are the art's tail, until a line that is not.
      {"1000 lines, empty ones, a cell",
       [] {
         std::string art;
         for (int line = 0; line < 1000; ++line) art += ".\n";
         return art + std::string(3000, '\n') + "#\n";
       }(),
       not_maze + "：超过 1000 行或 1000 列"},
  };
  // Wall text out of place: the line, the column and the character.
  const Case walls[] = {
      {"a tab", "+--+\n|\t |\n+--+\n", not_maze + "：第 2 行第 2 列的 U+0009 不合墙式迷宫的格局"},
      {"a half wall", "+--+--+\n|     |\n+- +--+\n|     |\n+--+--+\n",
       not_maze + "：第 3 行第 3 列的 U+0020 不合墙式迷宫的格局"},
      {"a letter", "+--+\n| x|\n+--+\n", not_maze + "：第 2 行第 3 列的 “x” 不合墙式迷宫的格局"},
      {"past the right wall", "+--+\n|  | #\n+--+\n",
       not_maze + "：第 2 行第 6 列的 “#” 不合墙式迷宫的格局"},
      {"two starts", "+--+--+\n|S  S |\n+--+--+\n", not_maze + "：第 2 行第 5 列是第二个起点或终点"},
      // One style throughout (a fuzzer's find: a mixture was written back in one and read no
      // more).
      {"ASCII in box drawing", "\u2514 +-+\n\n\u2514", not_maze + "：第 1 行第 3 列的 “+” 不合墙式迷宫的格局"},
      {"box drawing in ASCII", "+--+\n|  \u2502\n+--+\n",
       not_maze + "：第 2 行第 4 列的 U+2502 不合墙式迷宫的格局"},
      {"no last wall", "+--+\n|  |\n", not_maze + "：墙式迷宫应以一行墙结束"},
      // Empty lines before the maze count for the line named.
      {"after empty lines", "\r\n\n+--+\n|\t |\n+--+\n",
       not_maze + "：第 4 行第 2 列的 U+0009 不合墙式迷宫的格局"},
      {"500 columns", [] {
         std::string top = "+";
         for (int i = 0; i < 500; ++i) top += "-+";
         return top + "\n";
       }(),
       "迷宫太大：" + file + "（0 行 500 列的墙式迷宫，最多 499 行 499 列）"},
  };
  for (const Case& c : walls) {
    write_file(file, c.bytes);
    const ProgramRun result = run({"--draw", file});
    EXPECT_EQ(result.exit_status, 1) << c.name;
    EXPECT_EQ(result.errors, "maze: " + c.error + "\n") << c.name;
  }
  for (const Case& c : cases) {
    write_file(file, c.bytes);
    const ProgramRun result = run({"--draw", file});
    EXPECT_EQ(result.exit_status, 1) << c.name;
    EXPECT_EQ(result.output, "") << c.name;
    EXPECT_EQ(result.errors, "maze: " + c.error + "\n") << c.name;
  }
  // A broken picture: the decoder's reason follows the name.
  write_file(file, broken_png);
  ProgramRun result = run({file});
  EXPECT_EQ(result.exit_status, 1);
  // In the program's words, the decoder's name after them.
  EXPECT_EQ(result.errors,
            "maze: " + not_maze + "：图片无法解码：文件在图片数据结束前就断了（libpng）\n");
  // The same for a GIF whose image data is cut off.
  write_file(file, std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13));
  result = run({file});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.errors,
            "maze: " + not_maze + "：图片无法解码：文件在图片数据结束前就断了（giflib）\n");
  write_file(file, broken_png);
  result = run({file});
  // A picture of more cells than 1000 a side: alternate pixels, one pixel a cell.
  std::vector<uint8_t> rgba(1001 * 4, 255);
  for (int x = 0; x < 1001; x += 2) rgba[x * 4] = rgba[x * 4 + 1] = rgba[x * 4 + 2] = 0;
  write_png(file, 1001, 1, rgba);
  result = run({file});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.errors, "maze: 图片太大：" + file + "（1 行 1001 列，最多 1000）\n");
  // More pixels than 8192 x 8192 are refused before they are decoded (an all-white picture,
  // small as a file: a 1-bit grey PNG whose rows are all filtered alike).
  {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 8193;
    image.height = 8192;
    image.format = PNG_FORMAT_GRAY;
    std::vector<uint8_t> white(static_cast<size_t>(8193) * 8192, 255);
    ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, white.data(), 0, nullptr));
  }
  // And from the header alone, before a pixel's data: a GIF's screen, a JPEG's frame header
  // and its scan's (libjpeg reads the header up to the first scan), on both platforms (the
  // Windows Imaging Component decodes a GIF or a JPEG whole before it gives the size).
  const std::string gif = folder / "maze.gif", jpeg = folder / "maze.jpg";
  write_file(gif, std::string("GIF89a\x01\x20\x00\x20\x00\x00\x00", 13));
  write_file(jpeg, std::string("\xff\xd8\xff\xc0\x00\x0b\x08\x20\x00\x20\x01\x01\x01\x11\x00"
                               "\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00",
                               25));
  for (const std::string& picture : {file, gif, jpeg}) {
    const std::string line =
        "maze: 图片太大：" + picture + "（8193 × 8192 像素，最多读 8192 × 8192 像素）\n";
    result = run({picture});
    EXPECT_EQ(result.exit_status, 1) << picture;
    EXPECT_EQ(result.errors, line) << picture;
    if (windows_program_path.empty()) continue;
    const ProgramRun windows = run_program({"wine", windows_program_path, picture}, "", {});
    EXPECT_EQ(windows.exit_status, 1) << picture;
    // Its line, after whatever Wine says of itself.
    const std::string errors = from_gbk(windows.errors);
    EXPECT_EQ(errors.substr(std::min(errors.size(), errors.rfind("maze: "))), line) << errors;
  }
  // The start of a signature cut short is no such file: the dialogue's input, as any text.
  write_file(file, "RIFF\xa9<");
  result = run({file});
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  // A maze text stays the dialogue's input, whatever follows its first number.
  write_file(file, "2 2 0 0 1 x");
  result = run({file});
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_NE(result.output.find("输入不合法！"), std::string::npos) << result.output;
}

// Files of kinds that hold no maze read here, told by their first bytes: one line naming the
// kind, status 1, no dialogue.
TEST(MazeFiles, OtherKindsRefusedByTheirSignature) {
  Folder folder;
  const std::string file = folder / "maze";
  const std::pair<std::string, std::string> cases[] = {
      {std::string("BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00", 14), "BMP 图片"},
      {std::string("RIFF\x24\x00\x00\x00WEBPVP8 ", 16), "WebP 图片"},
      {std::string("II*\x00\x08\x00\x00\x00", 8), "TIFF 图片"},
      {std::string("MM\x00*\x00\x00\x00\x08", 8), "TIFF 图片"},
      {std::string("\xff\xfe" "2\x00 \x002\x00", 8), "UTF-16 编码的文字"},
      {std::string("\xfe\xff\x00" "2", 4), "UTF-16 编码的文字"},
      {std::string("\xff\xfe\x00\x00" "2\x00\x00\x00", 8), "UTF-32 编码的文字"},
      {"%PDF-1.7\n", "PDF 文档"},
      {"\n  <svg xmlns=\"http://www.w3.org/2000/svg\"/>", "SVG 图片"},
      {"<?xml version=\"1.0\"?>\n<svg/>", "SVG 图片"},
      {"\xef\xbb\xbf<?xml version=\"1.0\"?>\n<root/>", "XML 文件"},
  };
  for (const auto& [bytes, kind] : cases) {
    write_file(file, bytes);
    for (const bool edit : {false, true}) {
      const ProgramRun result = edit ? run({"--edit", file}) : run({"--draw", file});
      EXPECT_EQ(result.exit_status, edit ? result.exit_status : 1) << kind;
      if (edit) continue;  // --edit wants a terminal: what it says of the file is below
      EXPECT_EQ(result.output, "") << kind;
      EXPECT_EQ(result.errors, "maze: 不是迷宫文件：" + file + "：这是 " + kind +
                                   "，能读的是迷宫文字、文字画、PNG、JPEG 图片和本程序写的 GIF、SVG 图片\n")
          << kind;
    }
  }
}

// A byte-order mark before the maze text or the art is no part of the maze; the art's ends:
// one mark and one door make the two; an end on a blocked cell is named.
TEST(MazeFiles, ByteOrderMarkAndEnds) {
  Folder folder;
  const std::string file = folder / "maze";
  const std::string bom = "\xef\xbb\xbf";
  struct Case {
    std::string bytes;
    std::vector<std::string> options;
    std::string same_as;  // a maze text and the options that give the same run
    std::vector<std::string> same_options;
    std::string errors;  // "@" stands for the file's name
    int status = 0;      // 1: refused, nothing on standard output
  };
  const std::string lost = "maze: 不是迷宫文件：@：读出的";
  const Case cases[] = {
      {bom + "2 3\n0 0 1\n1 0 0\n", {}, "2 3\n0 0 1\n1 0 0\n", {}, ""},
      {bom + "S.#\r\n#.T\r\n", {}, "2 3\n0 0 1\n1 0 0\n",
       {"--start", "1,1", "--target", "2,3"}, ""},
      // One end marked; the one other open cell on the border, the other end.
      {"###\n#S#\n#.#\n#.#\n", {}, "4 3\n1 1 1\n1 0 1\n1 0 1\n1 0 1\n",
       {"--start", "2,2", "--target", "4,2"}, ""},
      {"#T#\n#.#\n#.#\n", {}, "3 3\n1 0 1\n1 0 1\n1 0 1\n",
       {"--start", "3,2", "--target", "1,2"}, ""},
      // Two doors besides the mark: neither is taken; the target stays the corner, blocked:
      // not found, and refused with the option that gives it.
      {".S#\n..#\n#.#\n", {}, "", {},
       lost + "终点 3,3 不可走，终点没有找到（用 --target 行,列 给出）\n", 1},
      {".S#\n..#\n#.#\n", {"--target", "3,2"}, "3 3\n0 0 1\n0 0 1\n1 0 1\n",
       {"--start", "1,2", "--target", "3,2"}, ""},
      // No marks, no two doors: the corners, the start blocked; or both.
      {"#.\n..\n", {}, "", {}, lost + "起点 1,1 不可走，起点没有找到（用 --start 行,列 给出）\n", 1},
      {"#.#\n...\n#.#\n", {}, "", {},
       lost + "起点 1,1 和终点 3,3 都不可走，两端没有找到（用 --start 行,列 --target 行,列 给出）\n", 1},
      // Ends given on the command line are the user's: a blocked one is named and searched as
      // the dialogue does.
      {"#.\n..\n", {"--start", "1,2", "--target", "1,1"}, "2 2\n1 0\n0 0\n",
       {"--start", "1,2", "--target", "1,1"}, "maze: 终点 1,1 不可走\n"},
  };
  for (const Case& c : cases) {
    write_file(file, c.bytes);
    std::vector<std::string> arguments = {"--draw"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(file);
    const ProgramRun result = run(arguments);
    std::string errors = c.errors;
    if (errors.find('@') != std::string::npos) errors.replace(errors.find('@'), 1, file);
    if (c.status != 0) {
      EXPECT_EQ(result.exit_status, c.status) << c.bytes;
      EXPECT_EQ(result.output, "") << c.bytes;
      EXPECT_EQ(result.errors, errors) << c.bytes;
      continue;
    }
    write_file(folder / "same.txt", c.same_as);
    std::vector<std::string> same = {"--draw"};
    same.insert(same.end(), c.same_options.begin(), c.same_options.end());
    same.push_back(folder / "same.txt");
    const ProgramRun expected = run(same);
    EXPECT_EQ(result.exit_status, 0) << c.bytes;
    EXPECT_EQ(result.output, expected.output) << c.bytes;
    EXPECT_EQ(result.errors, c.errors) << c.bytes;
  }
}

// The doors of pictures and text art on every edge, the right one too: walls all round a random
// inside but for two doors, as a picture and as art, read as the maze text with the doors given
// as the start and the target.
TEST(MazeFiles, DoorsOnEveryEdge) {
  std::mt19937 random(11);
  Folder folder;
  // Each door as an edge (0 top, 1 right, 2 bottom, 3 left) and a place along it.
  const std::pair<int, int> doors[][2] = {
      {{1, 2}, {3, 3}}, {{3, 4}, {1, 1}}, {{0, 2}, {1, 3}}, {{1, 1}, {2, 2}}, {{1, 2}, {1, 4}}};
  for (const auto& pair : doors) {
    Maze maze = random_maze(6, 7, 0.3, random);
    for (int row = 1; row <= maze.rows; ++row) {
      for (int column = 1; column <= maze.columns; ++column) {
        if (row == 1 || row == maze.rows || column == 1 || column == maze.columns) {
          maze.blocked[(row - 1) * maze.columns + column - 1] = true;
        }
      }
    }
    std::string name;
    for (const auto& [edge, along] : pair) {
      const int row = edge == 0 ? 1 : edge == 2 ? maze.rows : 1 + along;
      const int column = edge == 3 ? 1 : edge == 1 ? maze.columns : 1 + along;
      maze.blocked[(row - 1) * maze.columns + column - 1] = false;
      name += std::to_string(row) + "," + std::to_string(column) + " ";
    }
    const std::vector<std::string> ends = door_options(maze);
    ASSERT_EQ(ends.size(), 4u) << name;
    std::string art;
    std::vector<uint8_t> rgba;
    for (int row = 1; row <= maze.rows; ++row) {
      for (int column = 1; column <= maze.columns; ++column) {
        const bool blocked = maze.at(row, column);
        art += blocked ? '#' : '.';
        const uint8_t grey = blocked ? 0 : 255;
        rgba.insert(rgba.end(), {grey, grey, grey, 255});
      }
      art += '\n';
    }
    write_file(folder / "doors.txt", art);
    check_reads_as(folder / "doors.txt", maze, ends, folder, "art, doors " + name);
    write_png(folder / "doors.png", maze.columns, maze.rows, rgba);
    check_reads_as(folder / "doors.png", maze, ends, folder, "picture, doors " + name);
    // Wall text of 3 x 4 cells open to one another, its doors gaps in the outer wall beside the
    // cells (the right edge's after a line's last cell), in ASCII, whose posts say the cells'
    // width however few walls there are: the path between the doors (the drawing is drawn as
    // the file was, so only the report is compared).
    Maze walls = random_wall_maze(3, 4, random);
    for (int r = 2; r < walls.rows; ++r) {
      for (int c = 2; c < walls.columns; ++c) {
        if ((r + c) % 2 == 1) walls.blocked[(r - 1) * walls.columns + c - 1] = false;
      }
    }
    std::string wall_name;
    for (const auto& [edge, along] : pair) {
      const int cell = 1 + along % (edge % 2 == 0 ? 4 : 3);
      const int row = edge == 0 ? 1 : edge == 2 ? walls.rows : 2 * cell;
      const int column = edge == 3 ? 1 : edge == 1 ? walls.columns : 2 * cell;
      walls.blocked[(row - 1) * walls.columns + column - 1] = false;
      wall_name += std::to_string(row) + "," + std::to_string(column) + " ";
    }
    const std::vector<std::string> wall_ends = door_options(walls);
    ASSERT_EQ(wall_ends.size(), 4u) << wall_name;
    write_file(folder / "maze.txt", maze_input(walls));
    std::vector<std::string> arguments = wall_ends;
    arguments.push_back(folder / "maze.txt");
    const std::string expected = run(arguments).output;
    // Without marks, so that the doors are the ends.
    const std::vector<std::string> unmarked(static_cast<size_t>(walls.rows),
                                            std::string(static_cast<size_t>(walls.columns), '.'));
    write_file(folder / "walls.txt", wall_text(walls, 3, "\n", 0, &unmarked));
    const ProgramRun result = run({folder / "walls.txt"});
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    EXPECT_EQ(result.output, expected) << "wall text, doors " << wall_name;
  }
}

// The Windows program reads pictures (through WIC) and text art as this one does: the same
// report and drawing, the ASCII lines of its output.
TEST(MazeFiles, WindowsProgramReadsThemAlike) {
  if (windows_program_path.empty()) GTEST_SKIP() << "no Windows program built";
  std::mt19937 random(5);
  Folder folder;
  Maze maze = random_maze(21, 33, 0.3, random);
  wall_in(maze, random);
  write_file(folder / "maze.txt", maze_input(maze));
  ASSERT_EQ(run({"--picture", folder / "maze.png", folder / "maze.txt"}).exit_status, 0);
  write_file(folder / "art.txt", "#S#\r\n\xa8\x80.E\r\n");
  // The maze text after a byte-order mark, which the dialogue reads from after it.
  write_file(folder / "marked.txt", "\xef\xbb\xbf" + maze_input(maze));
  // Wall text in GBK's box drawing.
  write_file(folder / "walls.txt", wall_text(random_wall_maze(6, 8, random), 2, "\r\n", 2));
  for (const std::string name : {"maze.png", "art.txt", "marked.txt", "walls.txt"}) {
    const ProgramRun native = run({"--draw", folder / name});
    const ProgramRun windows =
        run_program({"wine", windows_program_path, "--draw", folder / name}, "", {});
    EXPECT_EQ(windows.exit_status, 0) << name << ": " << windows.errors;
    EXPECT_EQ(ascii_lines(windows.output), ascii_lines(native.output)) << name;
    EXPECT_NE(ascii_lines(native.output), "") << name;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!read_program_arguments(argc, argv, &program_path, &windows_program_path)) return 2;
  return RUN_ALL_TESTS();
}
