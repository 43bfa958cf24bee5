// --gif end to end: the GIF decoded with giflib's reader, every frame composed as a viewer
// composes it and compared with the reference's frame after the same moves, the final frame
// with --picture's pixels, the delays and the loop; and --picture FILE.svg rendered with
// rsvg-convert against the PNG.
//
//   gif_test --program=PATH --reference=PATH [--windows-program=PATH]
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gif_frames.h"
#include "program_runner.h"

namespace {

std::string program_path;
std::string reference_path;
std::string windows_program_path;

struct Rgb {
  int red, green, blue;
  bool operator==(const Rgb& other) const {
    return red == other.red && green == other.green && blue == other.blue;
  }
};

// Each symbol's colour, as the README gives them.
const std::map<char, Rgb> kColours = {{'.', {0xff, 0xff, 0xff}}, {'o', {0x56, 0xb4, 0xe9}},
                                      {'#', {0x00, 0x00, 0x00}}, {'*', {0xd5, 0x5e, 0x00}},
                                      {'S', {0x00, 0x9e, 0x73}}, {'T', {0xf0, 0xe4, 0x42}},
                                      {'@', {0xcc, 0x79, 0xa7}}, {'+', {0xe6, 0x9f, 0x00}},
                                      // A walker, whichever way it faces, as the current cell.
                                      {'>', {0xcc, 0x79, 0xa7}}, {'<', {0xcc, 0x79, 0xa7}},
                                      {'^', {0xcc, 0x79, 0xa7}}, {'v', {0xcc, 0x79, 0xa7}}};

struct Picture {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
};

// A decoded GIF: each frame composed over the ones before it, with its delay.
struct Animation {
  std::vector<Picture> frames;
  std::vector<int> delays;
  bool loops = false;
};

Animation decode_gif(const std::string& path) {
  Animation animation;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) return animation;
  if (DGifSlurp(gif) != GIF_OK) {
    DGifCloseFile(gif, &error);
    return animation;
  }
  Picture canvas{gif->SWidth, gif->SHeight,
                 std::vector<Rgb>(static_cast<size_t>(gif->SWidth) * gif->SHeight)};
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    for (int block = 0; block < image.ExtensionBlockCount; ++block) {
      const ExtensionBlock& extension = image.ExtensionBlocks[block];
      if (extension.Function == APPLICATION_EXT_FUNC_CODE && extension.ByteCount == 11 &&
          std::string(reinterpret_cast<char*>(extension.Bytes), 11) == "NETSCAPE2.0" &&
          block + 1 < image.ExtensionBlockCount) {
        const ExtensionBlock& data = image.ExtensionBlocks[block + 1];
        animation.loops =
            data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0;
      }
    }
    const GraphicsControlBlock control = gif_frame_control(gif, i);
    const GifImageDesc& at = image.ImageDesc;
    // As a browser composes them: after its delay, a frame is left in place, cleared to the
    // page's background (a colour no frame has), or undone, as its disposal says.
    const Picture before = canvas;
    paint_gif_frame(gif, i, control.TransparentColor, [&](int x, int y, GifColorType colour) {
      canvas.pixels[static_cast<size_t>(y) * canvas.width + x] = {colour.Red, colour.Green,
                                                                  colour.Blue};
    });
    animation.frames.push_back(canvas);
    animation.delays.push_back(control.DelayTime);
    if (control.DisposalMode == DISPOSE_BACKGROUND) {
      for (int y = 0; y < at.Height; ++y) {
        for (int x = 0; x < at.Width; ++x) {
          canvas.pixels[static_cast<size_t>(at.Top + y) * canvas.width + at.Left + x] = {1, 2, 3};
        }
      }
    } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
      canvas = before;
    }
  }
  DGifCloseFile(gif, &error);
  return animation;
}

Picture decode_png(const std::string& path) {
  Picture picture;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    picture.pixels.push_back({rgb[i], rgb[i + 1], rgb[i + 2]});
  }
  return picture;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Checks that `picture` shows `symbols` (a line a row) in cells of `scale` pixels.
void check_frame(const Picture& picture, const std::vector<std::string>& symbols, int scale,
                 const std::string& name) {
  ASSERT_EQ(picture.height, static_cast<int>(symbols.size()) * scale) << name;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const char symbol = symbols[y / scale][x / scale];
      const Rgb& pixel = picture.pixels[static_cast<size_t>(y) * picture.width + x];
      if (!(pixel == kColours.at(symbol))) {
        FAIL() << name << ": cell (" << y / scale + 1 << "," << x / scale + 1 << ") shows "
               << pixel.red << "," << pixel.green << "," << pixel.blue << ", not '" << symbol
               << "'";
      }
    }
  }
}

std::string maze_input(int rows, int columns, double walls, std::mt19937& random) {
  std::bernoulli_distribution wall(walls);
  std::string input = std::to_string(rows) + " " + std::to_string(columns) + "\n";
  for (int cell = 0; cell < rows * columns; ++cell) {
    input += cell == 0 || cell == rows * columns - 1 || !wall(random) ? '0' : '1';
    input += (cell + 1) % columns == 0 ? '\n' : ' ';
  }
  return input;
}

// Every frame of every search's GIF on small mazes against the reference: frame i after
// floor(i M / F) moves, the last of them the drawing, then --picture's picture; the delays and
// the loop.
TEST(Gif, FramesAreTheAnimations) {
  std::mt19937 random(34);
  Folder folder;
  struct Shape {
    int rows, columns;
    double walls;
    int frames, delay;
  };
  const Shape shapes[] = {{1, 1, 0.0, 200, 4},
                          {5, 7, 0.3, 200, 4},
                          {9, 13, 0.35, 10, 7},
                          {12, 12, 0.2, 3, 1000},
                          {6, 30, 0.3, 1, 1}};
  for (const Shape& shape : shapes) {
    const std::string input = maze_input(shape.rows, shape.columns, shape.walls, random);
    write_file(folder / "maze.txt", input);
    for (const std::string search : {"dfs", "bfs", "astar", "greedy", "left-hand", "right-hand",
                                     "tremaux", "dead-end-filling"}) {
      const std::string name =
          search + " on " + std::to_string(shape.rows) + "x" + std::to_string(shape.columns);
      const ProgramRun run = run_program(
          {program_path, "--search", search, "--draw", "--gif", folder / "search.gif",
           "--gif-frames", std::to_string(shape.frames), "--gif-delay", std::to_string(shape.delay),
           "--picture", folder / "search.png", folder / "maze.txt"},
          "", {"LC_ALL=C.UTF-8"});
      ASSERT_EQ(run.exit_status, 0) << name << ": " << run.errors;
      const std::vector<std::string> output = lines_of(run.output);
      const std::vector<std::string> drawing(output.end() - shape.rows - 1, output.end() - 1);
      const long moves =
          std::stol(run_program({reference_path, search, "count"}, input, {}).output);
      const std::vector<std::string> every =
          lines_of(run_program({reference_path, search, "every"}, input, {}).output);
      const Animation animation = decode_gif(folder / "search.gif");
      const long frames = std::min<long>(moves, shape.frames);
      ASSERT_EQ(animation.frames.size(), static_cast<size_t>(frames + 2)) << name;
      EXPECT_TRUE(animation.loops) << name << ": no endless loop";
      const int scale = std::max(1, std::min(32, 1024 / std::max(shape.rows, shape.columns)));
      for (long i = 0; i <= frames; ++i) {
        const long made = frames == 0 ? 0 : i * moves / frames;
        // "every" gives, for each count of moves but the last, the frame and a figures line.
        std::vector<std::string> expected = drawing;
        if (made < moves) {
          const auto first = every.begin() + made * (shape.rows + 1);
          expected.assign(first, first + shape.rows);
        }
        check_frame(animation.frames[static_cast<size_t>(i)], expected, scale,
                    name + ", frame " + std::to_string(i) + " after " + std::to_string(made));
        EXPECT_EQ(animation.delays[static_cast<size_t>(i)], shape.delay) << name << ", frame " << i;
      }
      const Picture picture = decode_png(folder / "search.png");
      EXPECT_TRUE(animation.frames.back().pixels == picture.pixels) << name << ": final frame";
      EXPECT_EQ(animation.delays.back(), 300) << name;
    }
  }
}

// The start and the target marked in the frames but where the current cell is, and in the
// final frame as the drawing marks them.
TEST(Gif, MarksTheEnds) {
  Folder folder;
  write_file(folder / "maze.txt", "3 4\n0 0 0 0\n0 1 1 0\n0 0 0 0\n");
  const ProgramRun run = run_program({program_path, "--draw", "--gif", folder / "ends.gif",
                                      "--start", "2,4", "--target", "2,1", folder / "maze.txt"},
                                     "", {"LC_ALL=C.UTF-8"});
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  const std::vector<std::string> output = lines_of(run.output);
  const std::vector<std::string> drawing(output.end() - 4, output.end() - 1);
  const Animation animation = decode_gif(folder / "ends.gif");
  ASSERT_GE(animation.frames.size(), 3u);
  check_frame(animation.frames[0], {"....", "T##@", "...."}, 32, "frame 0");
  check_frame(animation.frames.back(), drawing, 32, "the final frame");
}

// A run without a maze writes no GIF and says so; a GIF that cannot be written says why; both
// with status 1 and the dialogue as without --gif.
TEST(Gif, Failures) {
  Folder folder;
  struct Case {
    std::string name, input, file, error;
  };
  const Case cases[] = {
      {"no maze", "", folder / "none.gif", "maze: 没有迷宫，未写入动图：" + folder / "none.gif"},
      {"no cells", "-2 3\n", folder / "none.gif",
       "maze: 没有迷宫，未写入动图：" + folder / "none.gif"},
      {"no folder", "2 2\n0 0\n0 0\n", folder / "missing/x.gif",
       "maze: 无法写入动图：" + folder / "missing/x.gif" + ": No such file or directory"},
  };
  for (const Case& c : cases) {
    const ProgramRun with = run_program({program_path, "--gif", c.file}, c.input, {});
    EXPECT_EQ(with.exit_status, 1) << c.name;
    EXPECT_EQ(with.errors, c.error + "\n") << c.name;
    EXPECT_EQ(with.output, run_program({program_path}, c.input, {}).output) << c.name;
  }
  EXPECT_EQ(folder.entries(), std::vector<std::string>{}) << "a file was left";
}

// Checks that the GIF `gif` reads as the maze text `text` does, with --draw: the same output,
// natively and (where it is built) by the Windows program.
void expect_gif_reads_as(const std::string& gif, const std::string& text, const std::string& name) {
  for (const bool windows : {false, true}) {
    if (windows && windows_program_path.empty()) continue;
    std::vector<std::string> command = {program_path};
    if (windows) command = {"wine", windows_program_path};
    command.insert(command.end(), {"--draw", text});
    const std::string from_text = run_program(command, "", {"WINEDEBUG=-all"}).output;
    command.back() = gif;
    const ProgramRun from_gif = run_program(command, "", {"WINEDEBUG=-all"});
    const std::string named = name + (windows ? ", Windows" : "");
    EXPECT_EQ(from_gif.exit_status, 0) << named << ": " << from_gif.errors;
    EXPECT_EQ(from_gif.output, from_text) << named;
  }
}

// The making of a maze: the first frame before any step (nothing carved, or recursive
// division's open field), the last the maze as standard output has it and as --picture draws
// it; a walk's head and its waiting cells in their colours where the algorithm has them.
TEST(Gif, MakingOfAMaze) {
  Folder folder;
  const int rows = 9, columns = 12;
  for (const std::string algorithm : {"wilson", "kruskal", "recursive-division"}) {
    const std::vector<std::string> recipe = {"--generate", "9x12", "--algorithm", algorithm,
                                             "--seed", "3"};
    std::vector<std::string> arguments = {program_path};
    arguments.insert(arguments.end(), recipe.begin(), recipe.end());
    const std::string maze = run_program(arguments, "", {}).output;
    arguments.insert(arguments.end(), {"--gif", folder / "making.gif", "--gif-frames", "10",
                                       "--gif-delay", "5", "--picture", folder / "maze.png"});
    const ProgramRun run = run_program(arguments, "", {});
    ASSERT_EQ(run.exit_status, 0) << algorithm << ": " << run.errors;
    EXPECT_EQ(run.output, maze) << algorithm;
    // The maze's rows as the picture's symbols.
    std::vector<std::string> last = lines_of(maze);
    last.erase(last.begin());
    for (std::string& line : last) {
      std::string symbols;
      for (size_t i = 0; i < line.size(); i += 2) symbols += line[i] == '1' ? '#' : '.';
      line = symbols;
    }
    std::vector<std::string> first(rows, std::string(columns, '#'));
    if (algorithm == "recursive-division") {
      for (int r = 0; r < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
          if (r % 2 == 0 || c % 2 == 0) first[r][c] = '.';
        }
      }
    }
    const Animation animation = decode_gif(folder / "making.gif");
    ASSERT_EQ(animation.frames.size(), 12u) << algorithm;
    EXPECT_TRUE(animation.loops) << algorithm;
    const int scale = 1024 / 12 > 32 ? 32 : 1024 / 12;
    check_frame(animation.frames.front(), first, scale, algorithm + ", first frame");
    check_frame(animation.frames.back(), last, scale, algorithm + ", last frame");
    EXPECT_TRUE(animation.frames.back().pixels == decode_png(folder / "maze.png").pixels)
        << algorithm;
    EXPECT_EQ(animation.delays, (std::vector<int>{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 300}))
        << algorithm;
    // Which colours the frames between show.
    std::map<char, int> shown;
    for (size_t i = 1; i + 1 < animation.frames.size(); ++i) {
      for (const Rgb& pixel : animation.frames[i].pixels) {
        for (const auto& [symbol, colour] : kColours) shown[symbol] += pixel == colour;
      }
    }
    EXPECT_EQ(shown['@'] > 0, algorithm == "wilson") << algorithm << ": the head";
    EXPECT_EQ(shown['+'] > 0, algorithm == "wilson") << algorithm << ": the waiting walk";
    EXPECT_EQ(shown['o'] + shown['*'] + shown['S'] + shown['T'], 0) << algorithm;
    // Read back, the GIF is the maze it made (its last frame), natively and by the Windows
    // program.
    write_file(folder / "maze.txt", maze);
    expect_gif_reads_as(folder / "making.gif", folder / "maze.txt", algorithm);
  }
}

// A GIF that says its maze is its last frame, laid as other encoders lay their frames: a first
// frame of junk that goes back to the background when the next comes, then the maze, its open
// cells see-through. Read as the maze (the junk showing through would block every open cell),
// natively and by the Windows program.
TEST(Gif, LastFrameComposedAsItsFramesSay) {
  Folder folder;
  const std::string maze = "3 3\n0 0 1\n1 0 1\n1 0 0\n";
  const int side = 10, width = 3 * side, height = 3 * side;
  int error = 0;
  const std::string file = folder / "last.gif";
  GifFileType* gif = EGifOpenFileName(file.c_str(), false, &error);
  ASSERT_NE(gif, nullptr);
  // White, black, red, and a fourth for the see-through cells.
  GifColorType colours[4] = {{255, 255, 255}, {0, 0, 0}, {220, 20, 20}, {0, 0, 0}};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  ASSERT_EQ(EGifPutScreenDesc(gif, width, height, 8, 0, map), GIF_OK);
  ASSERT_EQ(EGifPutComment(gif, "maze-size 3x3 last"), GIF_OK);
  const auto frame = [&](uint8_t disposal, int transparent, const auto& index_at) {
    const GifByteType control[4] = {static_cast<GifByteType>(disposal << 2 | (transparent >= 0)),
                                    10, 0, static_cast<GifByteType>(std::max(transparent, 0))};
    ASSERT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control), GIF_OK);
    ASSERT_EQ(EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr), GIF_OK);
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) line[static_cast<size_t>(x)] = index_at(x, y);
      ASSERT_EQ(EGifPutLine(gif, line.data(), width), GIF_OK);
    }
  };
  frame(2, -1, [](int, int) { return GifPixelType{2}; });
  frame(1, 3, [&](int x, int y) {
    const char cell = maze[static_cast<size_t>(4 + (y / side) * 6 + (x / side) * 2)];
    return GifPixelType{static_cast<GifPixelType>(cell == '1' ? 1 : 3)};
  });
  ASSERT_EQ(EGifCloseFile(gif, &error), GIF_OK);
  GifFreeMapObject(map);
  write_file(folder / "maze.txt", maze);
  expect_gif_reads_as(file, folder / "maze.txt", "composed GIF");
}

// The Windows program writes the same frames through WIC, or, where WIC lacks the GIF's
// metadata writers (Wine's encoder stubs them), says so with status 1 and leaves no file.
TEST(Gif, WindowsProgramWritesTheSameOrSaysWhy) {
  if (windows_program_path.empty()) GTEST_SKIP() << "no Windows program built";
  std::mt19937 random(3);
  Folder folder;
  write_file(folder / "maze.txt", maze_input(9, 13, 0.3, random));
  ASSERT_EQ(run_program({program_path, "--gif", folder / "native.gif", folder / "maze.txt"}, "", {})
                .exit_status,
            0);
  const ProgramRun windows = run_program(
      {"wine", windows_program_path, "--gif", folder / "windows.gif", folder / "maze.txt"}, "", {});
  if (windows.exit_status == 0) {
    const Animation native = decode_gif(folder / "native.gif");
    const Animation other = decode_gif(folder / "windows.gif");
    ASSERT_EQ(other.frames.size(), native.frames.size());
    for (size_t i = 0; i < native.frames.size(); ++i) {
      EXPECT_TRUE(other.frames[i].pixels == native.frames[i].pixels) << "frame " << i;
    }
    EXPECT_EQ(other.delays, native.delays);
    EXPECT_TRUE(other.loops);
  } else {
    EXPECT_EQ(windows.exit_status, 1);
    // GBK: "maze: 无法写入动图：" and the file's name, then the system's reason.
    EXPECT_EQ(
        windows.errors.rfind("maze: \xce\xde\xb7\xa8\xd0\xb4\xc8\xeb\xb6\xaf\xcd\xbc\xa3\xba", 0),
        0u)
        << windows.errors;
    EXPECT_FALSE(std::ifstream(folder / "windows.gif").good()) << "a file was left";
  }
}

TEST(Gif, SvgRendersAsThePng) {
  if (std::system("command -v rsvg-convert > /dev/null") != 0) {
    GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
  }
  std::mt19937 random(21);
  Folder folder;
  // The largest maze at its most broken up: half its cells blocked at random, so that few runs
  // of one colour merge.
  for (const auto& [rows, columns] :
       {std::pair{9, 13}, std::pair{40, 7}, std::pair{300, 333}, std::pair{1000, 1000}}) {
    const std::string name = std::to_string(rows) + "x" + std::to_string(columns);
    write_file(folder / "maze.txt", maze_input(rows, columns, rows == 1000 ? 0.5 : 0.3, random));
    for (const std::string& ends : {std::string(), std::string("--start=2,2")}) {
      std::vector<std::string> command = {program_path, "--picture", folder / "maze.SVG",
                                          folder / "maze.txt"};
      if (!ends.empty()) command.insert(command.begin() + 1, ends);
      ASSERT_EQ(run_program(command, "", {}).exit_status, 0) << name;
      command[command.size() - 2] = folder / "maze.png";
      ASSERT_EQ(run_program(command, "", {}).exit_status, 0) << name;
      const std::string svg = read_file(folder / "maze.SVG");
      EXPECT_LE(svg.size(), 8000000u) << name;
      EXPECT_NE(svg.find("<title>迷宫：" + std::to_string(rows) + " 行 " + std::to_string(columns) +
                         " 列，深度优先搜索</title>"),
                std::string::npos)
          << name;
      ASSERT_EQ(std::system(("rsvg-convert -o '" + folder / "rendered.png" + "' '" +
                             folder / "maze.SVG" + "'")
                                .c_str()),
                0)
          << name;
      const Picture rendered = decode_png(folder / "rendered.png");
      const Picture png = decode_png(folder / "maze.png");
      ASSERT_EQ(rendered.width, png.width) << name;
      ASSERT_EQ(rendered.height, png.height) << name;
      EXPECT_TRUE(rendered.pixels == png.pixels) << name << " " << ends << ": the pixels differ";
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  program_path = argument_value(argc, argv, "--program");
  reference_path = argument_value(argc, argv, "--reference");
  windows_program_path = argument_value(argc, argv, "--windows-program");
  if (program_path.empty() || reference_path.empty()) {
    std::fprintf(stderr, "usage: %s --program=PATH --reference=PATH [--windows-program=PATH]\n",
                 argv[0]);
    return 2;
  }
  return RUN_ALL_TESTS();
}
