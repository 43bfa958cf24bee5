// --mask and --ends end to end: shapes drawn here as other programs draw silhouettes (a
// coloured star antialiased on a transparent PNG, a disc on a shaded background, a JPEG, text
// art) give mazes inside them; the outside drawn as paper in the picture, the SVG, the GIF and
// --draw, each reading back as the maze; the ends farthest apart; the refusals; the same bytes
// from the Windows program.
//
//   mask_test --program=PATH [--windows-program=PATH]
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "png_pixels.h"
#include "program_runner.h"
#include "text_maze.h"

namespace {

std::string program_path;
std::string windows_program_path;

ProgramRun run(std::vector<std::string> arguments) {
  return run_in_utf8(program_path, std::move(arguments));
}

// The ends the line on standard error gives: start row, column, target row, column.
std::vector<int> ends_said(const std::string& errors) {
  const size_t at = errors.find("--start ");
  int values[4] = {};
  if (at == std::string::npos ||
      std::sscanf(errors.c_str() + at, "--start %d,%d --target %d,%d", &values[0], &values[1],
                  &values[2], &values[3]) != 4) {
    return {};
  }
  return {values[0], values[1], values[2], values[3]};
}

// A silhouette as a function of the point (x, y) in [0, 1) x [0, 1): whether it is inside.
using Silhouette = std::function<bool(double, double)>;

// A five-pointed star, and a disc.
bool in_star(double x, double y) {
  const double dx = x - 0.5, dy = y - 0.52, radius = std::hypot(dx, dy);
  double angle = std::atan2(dy, dx) + M_PI / 2;
  const double sector = 2 * M_PI / 5;
  angle = std::fmod(std::fmod(angle, sector) + sector, sector) - sector / 2;
  // The edge between an outer point (0.48) and an inner corner (0.2), in polar form.
  const double outer = 0.48, inner = 0.24, half = sector / 2;
  const double px = outer, qx = inner * std::cos(half), qy = inner * std::sin(half);
  const double ux = radius * std::cos(std::abs(angle)), uy = radius * std::sin(std::abs(angle));
  return (qx - px) * uy - qy * (ux - px) >= 0;
}
bool in_disc(double x, double y) { return std::hypot(x - 0.5, y - 0.5) < 0.42; }

// Draws `shape` on `size` x `size` pixels, 4 x 4 samples a pixel for its edge, in `ink` over
// `paper(x, y)`; with `transparent`, the paper has no alpha.
std::vector<uint8_t> draw_rgba(const Silhouette& shape, int size, const uint8_t ink[3],
                               const std::function<int(int, int)>& paper, bool transparent) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int covered = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) covered += shape((x + (sx + 0.5) / 4) / size, (y + (sy + 0.5) / 4) / size);
      }
      const double share = covered / 16.0;
      uint8_t* pixel = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      const int light = paper(x, y);
      for (int k = 0; k < 3; ++k) {
        pixel[k] = transparent ? ink[k] : static_cast<uint8_t>(std::lround(ink[k] * share + light * (1 - share)));
      }
      pixel[3] = transparent ? static_cast<uint8_t>(std::lround(255 * share)) : 255;
    }
  }
  return rgba;
}

void write_png(const std::string& path, int size, const std::vector<uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) << image.message;
}

void write_jpeg(const std::string& path, int size, const std::vector<uint8_t>& rgba, int quality) {
  std::vector<uint8_t> rgb;
  for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), &rgba[i], &rgba[i + 3]);
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  jpeg_compress_struct encoder{};
  jpeg_error_mgr errors{};
  encoder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&encoder);
  jpeg_stdio_dest(&encoder, file);
  encoder.image_width = encoder.image_height = static_cast<JDIMENSION>(size);
  encoder.input_components = 3;
  encoder.in_color_space = JCS_RGB;
  jpeg_set_defaults(&encoder);
  jpeg_set_quality(&encoder, quality, TRUE);
  jpeg_start_compress(&encoder, TRUE);
  for (int y = 0; y < size; ++y) {
    JSAMPROW row[1] = {&rgb[static_cast<size_t>(y) * size * 3]};
    jpeg_write_scanlines(&encoder, row, 1);
  }
  jpeg_finish_compress(&encoder);
  jpeg_destroy_compress(&encoder);
  std::fclose(file);
}

// Checks that `maze` lies in `shape`: each cell whose block lies wholly inside the shape (by
// samples over it) and is a room is open; each whose block lies wholly outside is blocked.
void expect_in_shape(const TextMaze& maze, const Silhouette& shape, const std::string& name) {
  int inside_rooms = 0;
  for (int row = 0; row < maze.rows; ++row) {
    for (int column = 0; column < maze.columns; ++column) {
      int covered = 0;
      for (int sy = 0; sy <= 4; ++sy) {
        for (int sx = 0; sx <= 4; ++sx) {
          covered += shape((column + sx / 4.0) / maze.columns, (row + sy / 4.0) / maze.rows);
        }
      }
      const bool room = row % 2 == 0 && column % 2 == 0;
      if (covered == 25 && room) {
        ++inside_rooms;
        EXPECT_EQ(maze.at(row, column), 0) << name << ": room " << row + 1 << "," << column + 1 << " inside";
      }
      if (covered == 0) {
        EXPECT_EQ(maze.at(row, column), 1) << name << ": " << row + 1 << "," << column + 1 << " outside";
      }
    }
  }
  EXPECT_GT(inside_rooms, 20) << name;
}

// Silhouettes as people bring them: a red star antialiased on a transparent PNG, a dark blue
// disc on a paper shaded from white to light grey, the same as a JPEG, and text art; each
// gives a maze inside its shape, its ends given on standard error.
TEST(Masks, SilhouettesDrawnElsewhere) {
  Folder folder;
  const uint8_t red[3] = {210, 30, 45}, blue[3] = {20, 40, 120};
  const auto white = [](int, int) { return 255; };
  const auto shaded = [](int x, int y) { return 255 - (x + y) * 40 / 600; };
  write_png(folder / "star.png", 300, draw_rgba(in_star, 300, red, white, true));
  write_png(folder / "disc.png", 300, draw_rgba(in_disc, 300, blue, shaded, false));
  write_jpeg(folder / "disc.jpg", 300, draw_rgba(in_disc, 300, blue, shaded, false), 70);
  {
    std::ofstream art(folder / "star.txt");
    for (int row = 0; row < 40; ++row) {
      for (int column = 0; column < 40; ++column) art << (in_star((column + 0.5) / 40, (row + 0.5) / 40) ? '#' : '.');
      art << '\n';
    }
  }
  const struct {
    std::string file;
    Silhouette shape;
    std::string size;
  } cases[] = {{"star.png", in_star, "41x41"},
               {"disc.png", in_disc, "35x51"},
               {"disc.jpg", in_disc, "51x35"},
               {"star.txt", in_star, "40x40"}};
  for (const auto& test : cases) {
    for (const std::string algorithm : {"wilson", "hunt-and-kill", "prim"}) {
      const std::string name = test.file + " " + algorithm;
      const ProgramRun made = run({"--generate", test.size, "--algorithm", algorithm, "--seed", "9",
                                   "--mask", folder / test.file});
      ASSERT_EQ(made.exit_status, 0) << name << ": " << made.errors;
      const TextMaze maze = parse_maze(made.output);
      expect_in_shape(maze, test.shape, name);
      // The ends: rooms of the maze, and the dialogue finds its way between them.
      const std::vector<int> ends = ends_said(made.errors);
      ASSERT_EQ(ends.size(), 4u) << name << ": " << made.errors;
      EXPECT_EQ(maze.at(ends[0] - 1, ends[1] - 1), 0) << name;
      EXPECT_EQ(maze.at(ends[2] - 1, ends[3] - 1), 0) << name;
      write_file(folder / "maze.txt", made.output);
      const ProgramRun solved = run({"--start", std::to_string(ends[0]) + "," + std::to_string(ends[1]),
                                     "--target", std::to_string(ends[2]) + "," + std::to_string(ends[3]),
                                     folder / "maze.txt"});
      EXPECT_NE(solved.output.find("->"), std::string::npos) << name;
    }
  }
}

// What lies outside a maze: a blocked cell with no open cell round it, in a stretch of such
// cells that holds a post, counted here plainly.
std::vector<int> outside_of(const TextMaze& maze) {
  std::vector<int> walled(maze.cells.size(), 0), outside(maze.cells.size(), 0);
  for (int row = 0; row < maze.rows; ++row) {
    for (int column = 0; column < maze.columns; ++column) {
      bool all = true;
      for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = column - 1; c <= column + 1; ++c) all = all && maze.at(r, c) == 1;
      }
      walled[static_cast<size_t>(row) * maze.columns + column] = all;
    }
  }
  std::deque<int> queue;
  for (int i = 0; i < static_cast<int>(walled.size()); ++i) {
    if (walled[i] && (i / maze.columns) % 2 == 1 && (i % maze.columns) % 2 == 1) {
      outside[i] = 1;
      queue.push_back(i);
    }
  }
  while (!queue.empty()) {
    const int cell = queue.front();
    queue.pop_front();
    for (int r = cell / maze.columns - 1; r <= cell / maze.columns + 1; ++r) {
      for (int c = cell % maze.columns - 1; c <= cell % maze.columns + 1; ++c) {
        if (r < 0 || c < 0 || r >= maze.rows || c >= maze.columns) continue;
        const int next = r * maze.columns + c;
        if (walled[next] && !outside[next]) outside[next] = 1, queue.push_back(next);
      }
    }
  }
  return outside;
}

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

Pixels decode_png(const std::string& path) {
  Pixels pixels;
  pixels.rgb = read_png_rgb(path, pixels.width, pixels.height);
  return pixels;
}

// Each cell of the maze takes the shape at its middle: text art of three characters a cell
// whose middle one alone says whether the cell is in the shape.
TEST(Masks, EachCellTakesTheShapeAtItsMiddle) {
  Folder folder;
  const int rows = 11, columns = 13;
  const auto wanted = [&](int row, int column) {  // a blob with a notch
    return std::hypot(row - 5, (column - 6) * 0.8) < 5.2 && !(row < 4 && column == 6);
  };
  {
    std::ofstream art(folder / "blob.txt");
    for (int y = 0; y < 3 * rows; ++y) {
      for (int x = 0; x < 3 * columns; ++x) {
        const bool middle = y % 3 == 1 && x % 3 == 1;
        art << (wanted(y / 3, x / 3) == middle ? '#' : '.');
      }
      art << '\n';
    }
  }
  const ProgramRun made = run({"--generate", std::to_string(rows) + "x" + std::to_string(columns),
                               "--seed", "2", "--mask", folder / "blob.txt"});
  ASSERT_EQ(made.exit_status, 0) << made.errors;
  const TextMaze maze = parse_maze(made.output);
  for (int row = 0; row < rows; row += 2) {
    for (int column = 0; column < columns; column += 2) {
      EXPECT_EQ(maze.at(row, column), wanted(row, column) ? 0 : 1) << row + 1 << "," << column + 1;
    }
  }
}

// The first frame of a GIF, as colours of its cells' middles (`scale` pixels a cell).
std::vector<int> first_frame(const std::string& path, int rows, int columns, int scale) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  std::vector<int> colours;
  if (gif == nullptr) return colours;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
    const SavedImage& image = gif->SavedImages[0];
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        const int x = column * scale + scale / 2 - image.ImageDesc.Left;
        const int y = row * scale + scale / 2 - image.ImageDesc.Top;
        const GifColorType c = map->Colors[image.RasterBits[static_cast<size_t>(y) * image.ImageDesc.Width + x]];
        colours.push_back(c.Red << 16 | c.Green << 8 | c.Blue);
      }
    }
  }
  DGifCloseFile(gif, &error);
  return colours;
}

// A heart's text art, the outside of the maze drawn as paper in every view: the picture's
// pixels (outside white, blocked black, the ends in their colours), --draw's spaces, and the
// PNG, the SVG and the making's GIF each read back as the maze between its ends.
TEST(Masks, OutsideIsPaperInEveryView) {
  Folder folder;
  {
    std::ofstream art(folder / "heart.txt");
    for (int row = 0; row < 54; ++row) {
      for (int column = 0; column < 60; ++column) {
        const double x = (column - 29.5) / 30 * 1.3, y = -(row - 26.5) / 27 * 1.3 + 0.2;
        art << (std::pow(x * x + y * y - 1, 3) - x * x * y * y * y <= 0 ? '#' : '.');
      }
      art << '\n';
    }
  }
  const ProgramRun made = run({"--generate", "27x31", "--seed", "5", "--mask", folder / "heart.txt",
                               "--picture", folder / "m.png", "--gif", folder / "m.gif"});
  ASSERT_EQ(made.exit_status, 0) << made.errors;
  ASSERT_EQ(run({"--generate", "27x31", "--seed", "5", "--mask", folder / "heart.txt", "--picture",
                 folder / "m.svg"}).output, made.output);
  const TextMaze maze = parse_maze(made.output);
  const std::vector<int> outside = outside_of(maze);
  const std::vector<int> ends = ends_said(made.errors);
  ASSERT_EQ(ends.size(), 4u) << made.errors;
  ASSERT_GT(std::count(outside.begin(), outside.end(), 1), 100);
  // The picture, a cell a square of 32 pixels.
  const Pixels picture = decode_png(folder / "m.png");
  ASSERT_EQ(picture.width, 31 * 32);
  for (int row = 0; row < maze.rows; ++row) {
    for (int column = 0; column < maze.columns; ++column) {
      const uint8_t* middle =
          &picture.rgb[((static_cast<size_t>(row) * 32 + 16) * picture.width + column * 32 + 16) * 3];
      const size_t at = static_cast<size_t>(row) * maze.columns + column;
      const bool start = row + 1 == ends[0] && column + 1 == ends[1];
      const bool target = row + 1 == ends[2] && column + 1 == ends[3];
      const int expected = start ? 0x009e73 : target ? 0xf0e442
                           : outside[at] || maze.cells[at] == 0 ? 0xffffff : 0x000000;
      EXPECT_EQ(middle[0] << 16 | middle[1] << 8 | middle[2], expected) << row + 1 << "," << column + 1;
    }
  }
  // --draw of the maze text between its ends: outside a space, every other cell as ever.
  write_file(folder / "m.txt", made.output);
  const std::string start = std::to_string(ends[0]) + "," + std::to_string(ends[1]);
  const std::string target = std::to_string(ends[2]) + "," + std::to_string(ends[3]);
  const ProgramRun drawn = run({"--draw", "--start", start, "--target", target, folder / "m.txt"});
  ASSERT_EQ(drawn.exit_status, 0) << drawn.errors;
  std::istringstream lines(drawn.output);
  std::string line;
  std::vector<std::string> drawing;
  while (std::getline(lines, line)) {
    if (line.size() == static_cast<size_t>(maze.columns) && line.find_first_not_of(" #.o*ST") == std::string::npos) {
      drawing.push_back(line);
    }
  }
  ASSERT_EQ(static_cast<int>(drawing.size()), maze.rows) << drawn.output;
  for (int row = 0; row < maze.rows; ++row) {
    for (int column = 0; column < maze.columns; ++column) {
      const size_t at = static_cast<size_t>(row) * maze.columns + column;
      const char symbol = drawing[row][column];
      if (outside[at]) EXPECT_EQ(symbol, ' ') << row + 1 << "," << column + 1;
      else if (maze.cells[at]) EXPECT_EQ(symbol, '#') << row + 1 << "," << column + 1;
      else EXPECT_NE(std::string(" #").find(symbol), 0u) << row + 1 << "," << column + 1;
    }
  }
  // The making's first frame: nothing carved yet, and the outside paper already.
  const std::vector<int> frame = first_frame(folder / "m.gif", maze.rows, maze.columns, 32);
  ASSERT_EQ(frame.size(), maze.cells.size());
  for (size_t at = 0; at < frame.size(); ++at) {
    EXPECT_EQ(frame[at], outside[at] ? 0xffffff : 0x000000) << "GIF's first frame, cell " << at;
  }
  // Each picture reads back as the maze, its ends from its marks.
  for (const std::string file : {"m.png", "m.svg", "m.gif"}) {
    const ProgramRun read = run({"--draw", folder / file});
    EXPECT_EQ(read.exit_status, 0) << file << ": " << read.errors;
    EXPECT_EQ(read.output, drawn.output) << file;
  }
}

// Two rooms farthest apart along the maze, by a search from every room.
int diameter(const TextMaze& maze, int* distance_of_ends, const std::vector<int>& ends) {
  int longest = 0;
  for (int from = 0; from < maze.rows * maze.columns; ++from) {
    if (maze.cells[from] != 0 || (from / maze.columns) % 2 || (from % maze.columns) % 2) continue;
    std::vector<int> distance(maze.cells.size(), -1);
    std::deque<int> queue = {from};
    distance[from] = 0;
    while (!queue.empty()) {
      const int cell = queue.front();
      queue.pop_front();
      const int r = cell / maze.columns, c = cell % maze.columns;
      if (r % 2 == 0 && c % 2 == 0) longest = std::max(longest, distance[cell]);
      for (const auto& [nr, nc] : {std::pair{r, c + 1}, {r, c - 1}, {r - 1, c}, {r + 1, c}}) {
        if (maze.at(nr, nc) != 0) continue;
        const int next = nr * maze.columns + nc;
        if (distance[next] < 0) distance[next] = distance[cell] + 1, queue.push_back(next);
      }
    }
    if (from == (ends[0] - 1) * maze.columns + ends[1] - 1) {
      *distance_of_ends = distance[(ends[2] - 1) * maze.columns + ends[3] - 1];
    }
  }
  return longest;
}

// --ends farthest: the line on standard error gives two rooms as far apart as any two, the
// picture marks them, and the dialogue's path between them is that long.
TEST(Masks, FarthestEnds) {
  Folder folder;
  for (const std::string size : {"21x21", "30x41"}) {
    const ProgramRun made = run({"--generate", size, "--seed", "8", "--ends", "farthest",
                                 "--picture", folder / "f.png"});
    ASSERT_EQ(made.exit_status, 0) << made.errors;
    const TextMaze maze = parse_maze(made.output);
    const std::vector<int> ends = ends_said(made.errors);
    ASSERT_EQ(ends.size(), 4u) << made.errors;
    int between = -1;
    EXPECT_EQ(diameter(maze, &between, ends), between) << size;
    const Pixels picture = decode_png(folder / "f.png");
    const int scale = picture.width / maze.columns;
    const auto colour = [&](int row, int column) {
      const uint8_t* p = &picture.rgb[((static_cast<size_t>(row - 1) * scale + scale / 2) * picture.width +
                                       (column - 1) * scale + scale / 2) * 3];
      return p[0] << 16 | p[1] << 8 | p[2];
    };
    EXPECT_EQ(colour(ends[0], ends[1]), 0x009e73) << size;
    EXPECT_EQ(colour(ends[2], ends[3]), 0xf0e442) << size;
  }
}

// A picture of one tone has no paper to tell its ink by: dark, below 30 % (a grey of 76 of
// 255 and darker), it is all shape, the same maze as text art that is all shape; lighter, it
// holds no shape and is refused.
TEST(Masks, PicturesOfOneTone) {
  Folder folder;
  write_file(folder / "all.txt", "####\n####\n####\n");
  const ProgramRun whole = run({"--generate", "9x11", "--seed", "6", "--mask", folder / "all.txt"});
  ASSERT_EQ(whole.exit_status, 0) << whole.errors;
  const uint8_t none[3] = {0, 0, 0};
  for (const int level : {0, 30, 60, 76, 77, 128, 255}) {
    const std::string file = folder / ("tone" + std::to_string(level) + ".png");
    const auto nothing = [](double, double) { return false; };
    const auto tone = [level](int, int) { return level; };
    write_png(file, 60, draw_rgba(nothing, 60, none, tone, false));
    const ProgramRun made = run({"--generate", "9x11", "--seed", "6", "--mask", file});
    if (level <= 76) {
      EXPECT_EQ(made.exit_status, 0) << level << ": " << made.errors;
      EXPECT_EQ(made.output, whole.output) << level;
    } else {
      EXPECT_EQ(made.exit_status, 1) << level;
      EXPECT_NE(made.errors.find("放不下两个房间"), std::string::npos)
          << level << ": " << made.errors;
      EXPECT_EQ(made.output, "") << level;
    }
  }
}

// What cannot be made: each refused with its one line and its status, nothing on standard
// output.
TEST(Masks, Refusals) {
  Folder folder;
  write_file(folder / "two.txt", "##...##\n##...##\n");
  write_file(folder / "speck.txt", ".....\n..#..\n.....\n");
  write_file(folder / "blob.txt", "###\n###\n###\n");
  write_file(folder / "broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + "not a picture");
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string says;
  } cases[] = {
      {{"--generate", "9x9", "--mask", folder / "blob.txt", "--algorithm", "eller"}, 2, "按形状生成迷宫只能用"},
      {{"--generate", "9x9", "--mask", folder / "blob.txt", "--algorithm", "recursive-division"}, 2, "recursive-division"},
      {{"--generate", "9x9", "--algorithm", "binary-tree", "--mask", folder / "blob.txt"}, 2, "binary-tree"},
      {{"--generate", "9x9", "--mask", folder / "blob.txt", "--walls", "20"}, 2, "--walls"},
      {{"--mask", folder / "blob.txt"}, 2, "此选项只能与 --generate 同用"},
      {{"--ends", "farthest"}, 2, "此选项只能与 --generate 同用"},
      {{"--generate", "9x9", "--ends", "middle"}, 2, "两端应为 corners"},
      {{"--generate", "9x9", "--mask"}, 2, "--mask"},
      {{"--generate", "9x21", "--mask", folder / "two.txt"}, 1, "形状分成了 2 块"},
      {{"--generate", "9x9", "--mask", folder / "speck.txt"}, 1, "放不下两个房间"},
      {{"--generate", "9x9", "--mask", folder / "none.txt"}, 1, "none.txt"},
      {{"--generate", "9x9", "--mask", folder / "broken.png"}, 1, "broken.png"},
      {{"--generate", "9x9", "--mask", folder / "blob.txt", "--picture", folder / "blob.txt"}, 2, "blob.txt"},
  };
  for (const auto& test : cases) {
    std::string name;
    for (const std::string& argument : test.arguments) name += argument + " ";
    const ProgramRun result = run(test.arguments);
    EXPECT_EQ(result.exit_status, test.status) << name << result.errors;
    EXPECT_NE(result.errors.find(test.says), std::string::npos) << name << result.errors;
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << name << result.errors;
    EXPECT_EQ(result.output, "") << name;
  }
  // The shape's file is left as it was.
  std::ifstream blob(folder / "blob.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(blob), {}), "###\n###\n###\n");
}

// The Windows program makes the same maze of the same shape, and says the same ends.
TEST(Masks, SameFromTheWindowsProgram) {
  if (!std::filesystem::exists(windows_program_path)) GTEST_SKIP() << "no Windows program built";
  Folder folder;
  const uint8_t red[3] = {210, 30, 45};
  write_png(folder / "star.png", 200, draw_rgba(in_star, 200, red, [](int, int) { return 255; }, true));
  for (const std::string algorithm : {"wilson", "aldous-broder", "growing-tree", "kruskal"}) {
    const std::vector<std::string> options = {"--generate", "45x39", "--algorithm", algorithm,
                                              "--seed", "77", "--loops", "10", "--ends", "farthest",
                                              "--mask", folder / "star.png"};
    const ProgramRun native = run(options);
    std::vector<std::string> windows = {"wine", windows_program_path};
    windows.insert(windows.end(), options.begin(), options.end());
    const ProgramRun other = run_program(windows, "", {});
    ASSERT_EQ(native.exit_status, 0) << native.errors;
    EXPECT_EQ(other.exit_status, 0) << other.errors;
    std::string output = other.output;
    output.erase(std::remove(output.begin(), output.end(), '\r'), output.end());
    EXPECT_EQ(output, native.output) << algorithm;
    EXPECT_EQ(ends_said(other.errors), ends_said(native.errors)) << algorithm;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!read_program_arguments(argc, argv, &program_path, &windows_program_path)) return 2;
  return RUN_ALL_TESTS();
}
