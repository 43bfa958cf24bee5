// --picture end to end: the PNG, decoded with libpng's reader, against the drawing of the same
// run, cell by cell; failures that leave what was at FILE as it was; and the Windows program's
// pixels against this one's.
//
//   picture_test --program=PATH [--windows-program=PATH]
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "program_runner.h"

namespace {

std::string program_path;
std::string windows_program_path;

// The colour of each drawing character, as the README and --help name them.
struct Colour {
  char symbol;
  png_byte red, green, blue;
};
const Colour kColours[] = {{'.', 0xff, 0xff, 0xff},
                           {'o', 0x56, 0xb4, 0xe9},
                           {'#', 0x00, 0x00, 0x00},
                           {'*', 0xd5, 0x5e, 0x00}};

struct Picture {
  bool read = false;
  png_uint_32 width = 0, height = 0;
  std::vector<png_byte> rgb;  // 3 bytes a pixel, row by row
};

Picture decode(const std::string& file) {
  Picture picture;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return picture;
  image.format = PNG_FORMAT_RGB;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return picture;
  picture.read = true;
  picture.width = image.width;
  picture.height = image.height;
  return picture;
}

void write_file(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A folder of its own for each test, removed afterwards.
class Folder {
 public:
  Folder() {
    char name[] = "/tmp/maze-picture-test-XXXXXX";
    path_ = mkdtemp(name);
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

std::string maze_input(int rows, int columns, double walls, std::mt19937& random) {
  std::bernoulli_distribution wall(walls);
  std::string input = std::to_string(rows) + " " + std::to_string(columns) + "\n";
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      input += wall(random) ? '1' : '0';
      input += c == columns ? '\n' : ' ';
    }
  }
  return input;
}

ProgramRun run(const std::string& input, const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {program_path};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return run_program(command, input, {"LC_ALL=C.UTF-8"});
}

// The last `rows` lines before the closing text.
std::vector<std::string> drawing_of(const std::string& output, int rows) {
  std::vector<std::string> lines;
  std::istringstream stream(output);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  if (static_cast<int>(lines.size()) < rows + 1) return {};
  return std::vector<std::string>(lines.end() - rows - 1, lines.end() - 1);
}

// Checks the picture against the drawing: its size from the scale, each cell one flat square
// in its class's colour.
void check_picture(const Picture& picture, const std::vector<std::string>& drawing, int rows,
                   int columns, const std::string& name) {
  ASSERT_TRUE(picture.read) << name;
  const int scale = std::max(1, std::min(32, 1024 / std::max(rows, columns)));
  ASSERT_EQ(picture.width, static_cast<png_uint_32>(columns * scale)) << name;
  ASSERT_EQ(picture.height, static_cast<png_uint_32>(rows * scale)) << name;
  ASSERT_EQ(drawing.size(), static_cast<size_t>(rows)) << name;
  for (int r = 0; r < rows; ++r) {
    ASSERT_EQ(drawing[r].size(), static_cast<size_t>(columns)) << name;
    for (int c = 0; c < columns; ++c) {
      const Colour* colour = nullptr;
      for (const Colour& candidate : kColours) {
        if (candidate.symbol == drawing[r][c]) colour = &candidate;
      }
      ASSERT_NE(colour, nullptr) << name << ": drawn as " << drawing[r][c];
      for (int y = r * scale; y < (r + 1) * scale; ++y) {
        for (int x = c * scale; x < (c + 1) * scale; ++x) {
          const png_byte* pixel = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
          if (pixel[0] != colour->red || pixel[1] != colour->green || pixel[2] != colour->blue) {
            FAIL() << name << ": cell (" << r + 1 << "," << c + 1 << "), drawn '" << colour->symbol
                   << "', has another colour at pixel " << x << "," << y;
          }
        }
      }
    }
  }
}

TEST(Picture, MatchesTheDrawingCellByCell) {
  struct Shape {
    int rows, columns;
    double walls;
  };
  // Every scale from 32 down to 1, wide and tall shapes, and full-size mazes: open (one long
  // path), 30% walls, and half walls (the start sealed off, or nearly).
  const Shape shapes[] = {{1, 1, 0.0},     {2, 2, 0.3},       {10, 10, 0.25},    {7, 40, 0.3},
                          {33, 5, 0.2},    {64, 64, 0.35},    {200, 3, 0.1},     {1, 1000, 0.0},
                          {513, 700, 0.3}, {1000, 1000, 0.0}, {1000, 1000, 0.3}, {1000, 1000, 0.5}};
  std::mt19937 random(7);
  Folder folder;
  const std::string file = folder / "maze.png";
  for (const Shape& shape : shapes) {
    const std::string name = std::to_string(shape.rows) + "x" + std::to_string(shape.columns);
    const std::string input = maze_input(shape.rows, shape.columns, shape.walls, random);
    const ProgramRun result = run(input, {"--draw", "--picture", file});
    ASSERT_EQ(result.exit_status, 0) << name << ": " << result.errors;
    // The picture changes nothing in the dialogue.
    EXPECT_EQ(result.output, run(input, {"--draw"}).output) << name;
    check_picture(decode(file), drawing_of(result.output, shape.rows), shape.rows, shape.columns,
                  name);
  }
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"maze.png"}) << "a file left behind";
}

// A picture that cannot be written leaves what was at FILE as it was, says why on standard
// error and gives status 1; the dialogue's output is the same as without the option.
TEST(Picture, FailuresLeaveTheFileAlone) {
  Folder folder;
  write_file(folder / "old.png", "an older picture");
  std::filesystem::create_directory(folder / "folder");
  write_file(folder / "folder/inside", "kept");
  struct Case {
    const char* name;
    std::string input;
    std::string file;
    std::string error;  // the start of the error line
  };
  const Case cases[] = {
      {"no such folder", "1 1\n0\n", folder / "missing/maze.png", "maze: 无法写入图片："},
      {"FILE a folder", "1 1\n0\n", folder / "folder", "maze: 无法写入图片："},
      {"no maze", "", folder / "old.png", "maze: 没有迷宫，未写入图片："},
      {"no cells", "-3 4\n", folder / "old.png", "maze: 没有迷宫，未写入图片："},
  };
  for (const Case& c : cases) {
    const ProgramRun result = run(c.input, {"--picture=" + c.file});
    EXPECT_EQ(result.exit_status, 1) << c.name;
    EXPECT_EQ(result.errors.rfind(c.error + c.file, 0), 0u) << c.name << ": " << result.errors;
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << c.name;
    EXPECT_EQ(result.output, run(c.input, {}).output) << c.name;
  }
  EXPECT_EQ(read_file(folder / "old.png"), "an older picture");
  EXPECT_EQ(read_file(folder / "folder/inside"), "kept");
  EXPECT_EQ(folder.entries(), (std::vector<std::string>{"folder", "old.png"}))
      << "a file left behind";
  // Written once it can be: the older file is replaced whole.
  EXPECT_EQ(run("1 1\n0\n", {"--picture", folder / "old.png"}).exit_status, 0);
  EXPECT_TRUE(decode(folder / "old.png").read);
}

TEST(Picture, WindowsProgramGivesTheSamePixels) {
  if (!std::filesystem::exists(windows_program_path)) GTEST_SKIP() << "no Windows program built";
  std::mt19937 random(11);
  Folder folder;
  for (auto [rows, columns] : {std::pair{9, 13}, std::pair{100, 37}, std::pair{1000, 1000}}) {
    const std::string name = std::to_string(rows) + "x" + std::to_string(columns);
    const std::string input = maze_input(rows, columns, 0.3, random);
    EXPECT_EQ(run(input, {"--picture", folder / "native.png"}).exit_status, 0) << name;
    const ProgramRun windows =
        run_program({"wine", windows_program_path, "--picture", folder / "windows.png"}, input, {});
    EXPECT_EQ(windows.exit_status, 0) << name << ": " << windows.errors;
    const Picture native = decode(folder / "native.png");
    const Picture other = decode(folder / "windows.png");
    ASSERT_TRUE(native.read && other.read) << name;
    EXPECT_EQ(other.width, native.width) << name;
    EXPECT_EQ(other.height, native.height) << name;
    EXPECT_TRUE(other.rgb == native.rgb) << name << ": the pixels differ";
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind("--program=", 0) == 0) program_path = argument.substr(10);
    if (argument.rfind("--windows-program=", 0) == 0) windows_program_path = argument.substr(18);
  }
  if (program_path.empty()) {
    std::fprintf(stderr, "usage: %s --program=PATH [--windows-program=PATH]\n", argv[0]);
    return 2;
  }
  return RUN_ALL_TESTS();
}
