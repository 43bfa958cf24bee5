// --picture end to end: the PNG, decoded with libpng's reader, against the drawing of the same
// run, cell by cell; failures that leave what was at FILE as it was; and the Windows program's
// pixels against this one's.
//
//   picture_test --program=PATH [--windows-program=PATH]
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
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
const Colour kColours[] = {{'.', 0xff, 0xff, 0xff}, {'o', 0x56, 0xb4, 0xe9},
                           {'#', 0x00, 0x00, 0x00}, {'*', 0xd5, 0x5e, 0x00},
                           {'S', 0x00, 0x9e, 0x73}, {'T', 0xf0, 0xe4, 0x42}};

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

// With a start and a target given, they have colours of their own, over whatever the cell
// would show; the rest is as the drawing says. Odd widths pack two pixels a byte unevenly.
TEST(Picture, MarksTheStartAndTheTarget) {
  struct Shape {
    int rows, columns;
    double walls;
  };
  const Shape shapes[] = {{1, 1, 0.0}, {9, 13, 0.3}, {33, 5, 0.2}, {7, 41, 0.1}, {1000, 999, 0.3}};
  std::mt19937 random(33);
  Folder folder;
  const std::string file = folder / "maze.png";
  for (const Shape& shape : shapes) {
    const std::string input = maze_input(shape.rows, shape.columns, shape.walls, random);
    const auto any = [&](int side) { return std::to_string(random() % side + 1); };
    const std::string start = any(shape.rows) + "," + any(shape.columns);
    const std::string target = any(shape.rows) + "," + any(shape.columns);
    const std::string name = std::to_string(shape.rows) + "x" + std::to_string(shape.columns) +
                             " from " + start + " to " + target;
    const ProgramRun result =
        run(input, {"--draw", "--start", start, "--target", target, "--picture", file});
    ASSERT_EQ(result.exit_status, 0) << name << ": " << result.errors;
    check_picture(decode(file), drawing_of(result.output, shape.rows), shape.rows, shape.columns,
                  name);
  }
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

// What is at a name: its kind, its bytes when it is a regular file, its permission bits and
// its number of names.
struct Found {
  char kind = '-';  // '-' none, 'f' regular, 'l' symbolic link, 'c' device, 'p' FIFO, 'd' folder
  std::string bytes;
  mode_t mode = 0;
  nlink_t links = 0;
  ino_t inode = 0;
  uid_t owner = 0;
  std::string attributes;  // the names of its extended attributes (ACLs among them)
};

Found found_at(const std::string& path) {
  Found found;
  struct stat status;
  if (lstat(path.c_str(), &status) != 0) return found;
  found.mode = status.st_mode & 07777;
  found.links = status.st_nlink;
  found.inode = status.st_ino;
  found.owner = status.st_uid;
  char names[1024];
  const ssize_t size = llistxattr(path.c_str(), names, sizeof names);
  if (size > 0) found.attributes.assign(names, static_cast<size_t>(size));
  found.kind = S_ISREG(status.st_mode)    ? 'f'
               : S_ISLNK(status.st_mode)  ? 'l'
               : S_ISCHR(status.st_mode)  ? 'c'
               : S_ISFIFO(status.st_mode) ? 'p'
               : S_ISDIR(status.st_mode)  ? 'd'
                                          : '?';
  if (found.kind == 'f') found.bytes = read_file(path);
  return found;
}

bool is_png(const std::string& bytes) { return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0; }

// Whether the last bytes are a PNG's end chunk, which a reader stops at, ignoring what follows.
bool ends_with_png_end(const std::string& bytes) {
  const std::string end("IEND\xae\x42\x60\x82", 8);
  return bytes.size() >= end.size() &&
         bytes.compare(bytes.size() - end.size(), end.size(), end) == 0;
}

// Whether rows may run as root and as the unprivileged user nobody (uid and gid 65534).
bool can_be_nobody() {
  return geteuid() == 0 && std::system("command -v setpriv >/dev/null 2>&1") == 0;
}

// --picture FILE against every kind of thing that FILE can name: what should be replaced is
// replaced whole, everything else is written into or refused, and nothing else changes.
TEST(Picture, EveryKindOfTarget) {
  const std::string input = "2 2\n0 0\n1 0\n";
  struct Case {
    const char* name;
    bool needs_root;  // runs as nobody, or makes devices
    bool as_nobody;   // the program runs as nobody
    std::function<void(const Folder&)> setup;
    std::string file;  // in the folder, unless absolute
    int status;
    std::string reason;  // the error line's reason after "FILE: ", when status is 1
    std::function<void(const Folder&, const std::string& name)> check;
    // What became of the regular file at FILE (its target, for a link): 'r' replaced by a new
    // file, 'k' kept and written in place, ' ' neither to check.
    char identity = ' ';
  };
  auto chown_nobody = [](const std::string& path) {
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0) << path;
  };
  auto make_device = [](const std::string& path, int minor) {
    ASSERT_EQ(mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)), 0) << path;
  };
  // A plain file of `mode`: replaced whole, its mode kept.
  auto plain_file = [](const char* name, mode_t mode) {
    return Case{name,
                false,
                false,
                [mode](const Folder& f) {
                  write_file(f / "old.png", "old");
                  chmod((f / "old.png").c_str(), mode);
                },
                "old.png",
                0,
                "",
                [mode](const Folder& f, const std::string& name) {
                  const Found found = found_at(f / "old.png");
                  EXPECT_TRUE(found.kind == 'f' && is_png(found.bytes)) << name;
                  EXPECT_EQ(found.mode, mode) << name;
                },
                'r'};
  };
  const Case cases[] = {
      {"absent", false, false, [](const Folder&) {}, "new.png", 0, "",
       [](const Folder& f, const std::string& name) {
         const Found found = found_at(f / "new.png");
         const mode_t mask = umask(0);
         umask(mask);
         EXPECT_TRUE(found.kind == 'f' && is_png(found.bytes)) << name;
         EXPECT_EQ(found.mode, 0666 & ~mask) << name;
       }},
      plain_file("regular, mode 644", 0644),
      plain_file("regular, mode 600", 0600),
      {"with an extended attribute", false, false,
       [](const Folder& f) {
         write_file(f / "old.png", "old");
         ASSERT_EQ(setxattr((f / "old.png").c_str(), "user.note", "kept", 4, 0), 0);
       },
       "old.png", 0, "",
       [](const Folder& f, const std::string& name) {
         char value[16] = {};
         EXPECT_EQ(getxattr((f / "old.png").c_str(), "user.note", value, sizeof value), 4) << name;
         EXPECT_STREQ(value, "kept") << name;
         EXPECT_TRUE(is_png(found_at(f / "old.png").bytes)) << name;
       },
       'k'},
      {"with an ACL", false, false,
       [](const Folder& f) {
         write_file(f / "old.png", "old");
         chmod((f / "old.png").c_str(), 0640);
         ASSERT_EQ(run_program({"setfacl", "-m", "u:nobody:rw", f / "old.png"}, "", {}).exit_status,
                   0);
       },
       "old.png", 0, "",
       [](const Folder& f, const std::string& name) {
         const ProgramRun acl = run_program({"getfacl", "-c", f / "old.png"}, "", {});
         EXPECT_NE(acl.output.find("user:nobody:rw-"), std::string::npos) << name << acl.output;
         EXPECT_TRUE(is_png(found_at(f / "old.png").bytes)) << name;
       },
       'k'},
      {"another's writable file in a sticky folder, as nobody", true, true,
       [&](const Folder& f) {
         chmod(f.path().c_str(), 01777);
         write_file(f / "old.png", "old");
         chmod((f / "old.png").c_str(), 0666);
       },
       "old.png", 0, "",
       [](const Folder& f, const std::string& name) {
         const Found found = found_at(f / "old.png");
         EXPECT_TRUE(is_png(found.bytes)) << name;
         EXPECT_EQ(found.owner, 0u) << name;
         EXPECT_EQ(found.mode, 0666u) << name;
       },
       'k'},
      {"another's writable file in my folder, as nobody", true, true,
       [&](const Folder& f) {
         chown_nobody(f.path());
         write_file(f / "old.png", "old");
         chmod((f / "old.png").c_str(), 0666);
       },
       "old.png", 0, "",
       [](const Folder& f, const std::string& name) {
         const Found found = found_at(f / "old.png");
         EXPECT_TRUE(is_png(found.bytes)) << name;
         EXPECT_EQ(found.owner, 0u) << name << ": given away";
       },
       'k'},
      {"symbolic link", false, false,
       [](const Folder& f) {
         write_file(f / "target.png", "old");
         std::filesystem::create_symlink("target.png", f / "link.png");
       },
       "link.png", 0, "",
       [](const Folder& f, const std::string& name) {
         EXPECT_EQ(found_at(f / "link.png").kind, 'l') << name;
         EXPECT_EQ(std::filesystem::read_symlink(f / "link.png"), "target.png") << name;
         EXPECT_TRUE(is_png(found_at(f / "target.png").bytes)) << name;
       },
       'r'},
      {"dangling link", false, false,
       [](const Folder& f) { std::filesystem::create_symlink("nothing.png", f / "link.png"); },
       "link.png", 1, "",
       [](const Folder& f, const std::string& name) {
         EXPECT_EQ(found_at(f / "link.png").kind, 'l') << name;
         EXPECT_EQ(found_at(f / "nothing.png").kind, '-') << name;
       }},
      {"hard link", false, false,
       [](const Folder& f) {
         write_file(f / "one.png", "old");
         std::filesystem::create_hard_link(f / "one.png", f / "two.png");
       },
       "one.png", 0, "",
       [](const Folder& f, const std::string& name) {
         const Found one = found_at(f / "one.png");
         EXPECT_TRUE(is_png(one.bytes)) << name;
         EXPECT_EQ(one.links, 2u) << name;
         EXPECT_EQ(found_at(f / "two.png").bytes, one.bytes) << name;
       }},
      {"write-protected, as nobody", true, true,
       [&](const Folder& f) {
         chown_nobody(f.path());
         write_file(f / "old.png", "old");
         chmod((f / "old.png").c_str(), 0444);
         chown_nobody(f / "old.png");
       },
       "old.png", 1, "Permission denied",
       [](const Folder& f, const std::string& name) {
         const Found found = found_at(f / "old.png");
         EXPECT_EQ(found.bytes, "old") << name;
         EXPECT_EQ(found.mode, 0444u) << name;
       }},
      {"writable file in a closed folder, as nobody", true, true,
       [&](const Folder& f) {
         write_file(f / "old.png", std::string(4096, 'x'));
         chown_nobody(f / "old.png");
       },
       "old.png", 0, "",
       [](const Folder& f, const std::string& name) {
         const Found found = found_at(f / "old.png");
         EXPECT_TRUE(found.kind == 'f' && is_png(found.bytes)) << name;
         EXPECT_TRUE(ends_with_png_end(found.bytes)) << name << ": not cut to the picture's size";
       }},
      {"null device", true, false, [&](const Folder& f) { make_device(f / "null", 3); }, "null", 0,
       "",
       [](const Folder& f, const std::string& name) {
         EXPECT_EQ(found_at(f / "null").kind, 'c') << name;
       }},
      {"full device", true, false, [&](const Folder& f) { make_device(f / "full", 7); }, "full", 1,
       "No space left on device",
       [](const Folder& f, const std::string& name) {
         EXPECT_EQ(found_at(f / "full").kind, 'c') << name;
       }},
      {"a folder", false, false,
       [](const Folder& f) { std::filesystem::create_directory(f / "folder"); }, "folder", 1,
       "Is a directory",
       [](const Folder& f, const std::string& name) {
         EXPECT_EQ(found_at(f / "folder").kind, 'd') << name;
       }},
      {"/proc/version", false, false, [](const Folder&) {}, "/proc/version", 1, "",
       [](const Folder&, const std::string& name) {
         EXPECT_EQ(found_at("/proc/version").kind, 'f') << name;
       }},
  };
  const bool privileged = can_be_nobody();
  for (const Case& c : cases) {
    if (c.needs_root && !privileged) {
      std::printf("skipped '%s': needs root and setpriv\n", c.name);
      continue;
    }
    Folder folder;
    chmod(folder.path().c_str(), 0755);
    c.setup(folder);
    if (testing::Test::HasFatalFailure()) return;
    const std::vector<std::string> before = folder.entries();
    const std::string file = c.file[0] == '/' ? c.file : folder / c.file;
    const std::string target = c.file == "link.png" ? folder / "target.png" : file;
    const Found old = found_at(target);
    std::vector<std::string> command = {program_path, "--picture", file};
    if (c.as_nobody) {
      command.insert(command.begin(),
                     {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    const ProgramRun result = run_program(command, input, {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(result.exit_status, c.status) << c.name << ": " << result.errors;
    if (c.status == 0) {
      EXPECT_EQ(result.errors, "") << c.name;
    } else if (c.reason.empty() && found_at(file).kind == 'l') {
      EXPECT_EQ(result.errors, "maze: 无法写入图片，符号链接指向的文件不存在：" + file + "\n");
    } else {
      const std::string line = "maze: 无法写入图片：" + file + ": ";
      EXPECT_EQ(result.errors.rfind(line, 0), 0u) << c.name << ": " << result.errors;
      if (!c.reason.empty()) {
        EXPECT_EQ(result.errors, line + c.reason + "\n") << c.name;
      }
    }
    c.check(folder, c.name);
    if (c.identity != ' ') {
      EXPECT_EQ(found_at(target).inode == old.inode, c.identity == 'k')
          << c.name << (c.identity == 'k' ? ": replaced" : ": not replaced");
      EXPECT_EQ(found_at(target).attributes, old.attributes) << c.name;
    }
    std::vector<std::string> after = folder.entries();
    if (c.file == "new.png") after.erase(std::find(after.begin(), after.end(), "new.png"));
    EXPECT_EQ(after, before) << c.name << ": a file left behind or gone";
  }
}

// The texts of the PNG `file` as libpng reads them, which (as other programs do) drops a text
// chunk whose CRC is wrong, with a warning; key and text.
std::vector<std::pair<std::string, std::string>> png_texts(const std::string& file) {
  std::vector<std::pair<std::string, std::string>> texts;
  FILE* stream = std::fopen(file.c_str(), "rb");
  if (stream == nullptr) return texts;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr,
                                           [](png_structp, png_const_charp) {});
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, stream);
    png_read_info(png, info);
    png_textp text = nullptr;
    const int count = png_get_text(png, info, &text, nullptr);
    for (int i = 0; i < count; ++i) texts.emplace_back(text[i].key, text[i].text);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(stream);
  return texts;
}

// The size a picture carries is a text chunk that other programs keep (its CRC theirs), and it
// reads back whole at the largest size: an open 1000 x 1000 maze, whose picture is all light
// but its ends, reads as that maze.
TEST(Picture, SizeCarriedToTheLargest) {
  Folder folder;
  std::string open = "1000 1000\n";
  for (int row = 0; row < 1000; ++row) {
    for (int column = 0; column < 1000; ++column) open += column ? " 0" : "0";
    open += "\n";
  }
  write_file(folder / "open.txt", open);
  ASSERT_EQ(run("", {"--picture", folder / "open.png", folder / "open.txt"}).exit_status, 0);
  const auto texts = png_texts(folder / "open.png");
  EXPECT_EQ(texts, (std::vector<std::pair<std::string, std::string>>{{"maze-size", "1000x1000"}}));
  const ProgramRun from_text = run("", {folder / "open.txt"});
  const ProgramRun from_picture = run("", {folder / "open.png"});
  EXPECT_EQ(from_picture.exit_status, 0) << from_picture.errors;
  EXPECT_TRUE(from_picture.output == from_text.output) << from_picture.output.substr(0, 200);
}

// A FIFO gets the picture as its reader reads it, and stays a FIFO.
TEST(Picture, FifoFeedsItsReader) {
  Folder folder;
  const std::string fifo = folder / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = read_file(fifo); });
  const ProgramRun result = run({"1 1\n0\n"}, {"--picture", fifo});
  reader.join();
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_TRUE(is_png(received)) << received.size() << " bytes";
  EXPECT_EQ(found_at(fifo).kind, 'p');
}

// /dev/stdout names the output pipe through a link to no path: the picture goes into it, after
// the drawing and before the closing text.
TEST(Picture, IntoStandardOutput) {
  const ProgramRun result = run("1 1\n0\n", {"--draw", "--picture", "/dev/stdout"});
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  const std::string before = "(1,1)\n*\n";
  const size_t png = result.output.find("\x89PNG");
  ASSERT_NE(png, std::string::npos) << result.output;
  EXPECT_EQ(result.output.compare(png - before.size(), before.size(), before), 0);
  EXPECT_TRUE(ends_with_png_end(
      result.output.substr(0, result.output.size() - std::string("按任意键退出程序...").size())));
}

// A name for one of the program's own descriptors is written into that descriptor where it
// stands, with its flags: a redirected file keeps what it held, and the picture comes after the
// report and before the closing text. Through every name that leads there.
TEST(Picture, IntoItsOwnDescriptors) {
  const std::string input = "2 2\n0 0\n1 0\n";
  const std::string closing = "按任意键退出程序...";
  const std::string plain = run(input, {}).output;
  const std::string report = plain.substr(0, plain.size() - closing.size());
  struct Case {
    const char* name;
    std::string file;  // --picture FILE; "link" is a symbolic link to /dev/stdout
    bool errors;       // the descriptor is standard error, else standard output
    bool append;       // opened with O_APPEND after what it held; else truncated
  };
  const Case cases[] = {
      {"/dev/stdout, appended to", "/dev/stdout", false, true},
      {"/dev/stdout, truncated", "/dev/stdout", false, false},
      {"/proc/self/fd/1", "/proc/self/fd/1", false, true},
      {"/dev/fd/1", "/dev/fd/1", false, true},
      {"a link to /dev/stdout", "link", false, true},
      {"/dev/stderr, appended to", "/dev/stderr", true, true},
  };
  for (const Case& c : cases) {
    Folder folder;
    const std::string log = folder / "log";
    write_file(log, "precious\n");
    std::filesystem::create_symlink("/dev/stdout", folder / "link");
    const std::string file = c.file == "link" ? folder / "link" : c.file;
    const int fd = open(log.c_str(), O_WRONLY | O_CLOEXEC | (c.append ? O_APPEND : O_TRUNC));
    ASSERT_GE(fd, 0);
    Streams streams;
    (c.errors ? streams.errors : streams.output) = fd;
    const ProgramRun result =
        run_program({program_path, "--picture", file}, input, {"LC_ALL=C.UTF-8"}, streams);
    close(fd);
    EXPECT_EQ(result.exit_status, 0) << c.name << ": " << result.errors;
    const std::string held = c.append ? "precious\n" : "";
    const std::string bytes = read_file(log);
    const std::string before = held + (c.errors ? "" : report);
    const std::string after = c.errors ? "" : closing;
    ASSERT_GE(bytes.size(), before.size() + after.size()) << c.name;
    EXPECT_EQ(bytes.substr(0, before.size()), before) << c.name;
    EXPECT_EQ(bytes.substr(bytes.size() - after.size()), after) << c.name;
    const std::string png =
        bytes.substr(before.size(), bytes.size() - before.size() - after.size());
    EXPECT_TRUE(is_png(png) && ends_with_png_end(png)) << c.name << ": no whole picture between";
    if (c.errors) {
      EXPECT_EQ(result.output, plain) << c.name;
    }
    EXPECT_EQ(found_at(log).kind, 'f') << c.name;
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"link", "log"})) << c.name;
  }
}

// A write that fails half way (here at a file size limit) leaves FILE as it was and no new
// file behind.
TEST(Picture, FailedWriteLeavesNothing) {
  std::mt19937 random(3);
  const std::string input = maze_input(300, 300, 0.3, random);
  Folder folder;
  write_file(folder / "old.png", "old");
  // Beyond the limit a write fails with EFBIG once SIGXFSZ, which would end the program, is
  // ignored; an ignored signal stays ignored in the program.
  for (const std::string name : {"old.png", "new.png"}) {
    const ProgramRun result =
        run_program({"sh", "-c", "trap '' XFSZ; ulimit -f 4; exec \"$0\" --picture \"$1\"",
                     program_path, folder / name},
                    input, {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(result.exit_status, 1) << name << ": " << result.errors;
    EXPECT_EQ(result.errors, "maze: 无法写入图片：" + folder / name + ": File too large\n");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"old.png"}) << name;
    EXPECT_EQ(read_file(folder / "old.png"), "old");
  }
}

// A file written in place (here one with two names) on a full disk: the space is reserved
// first, so the old content stays and the line gives the reason. A write that fails after the
// reservation (here at a file size limit) says that the file is now incomplete.
TEST(Picture, InPlaceWriteOnAFullDisk) {
  std::mt19937 random(8);
  const std::string input = maze_input(300, 300, 0.3, random);
  Folder folder;
  const std::string small = folder / "small";
  std::filesystem::create_directory(small);
  if (std::system(("mount -t tmpfs -o size=128k tmpfs '" + small + "' 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "cannot mount a small file system here (not root?)";
  }
  struct Unmount {
    std::string path;
    ~Unmount() {
      if (std::system(("umount '" + path + "'").c_str()) != 0) std::perror("umount");
    }
  } unmount{small};
  const std::string file = small + "/one.png";
  write_file(file, std::string(1000, 'o'));
  std::filesystem::create_hard_link(file, small + "/two.png");
  // Fill what is left.
  {
    std::ofstream filler(small + "/filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }
  const ProgramRun full = run(input, {"--picture", file});
  EXPECT_EQ(full.exit_status, 1) << full.errors;
  EXPECT_EQ(full.errors, "maze: 无法写入图片：" + file + ": No space left on device\n");
  EXPECT_EQ(read_file(file), std::string(1000, 'o')) << "the old content was touched";

  const std::string limited = folder / "limited.png";
  write_file(limited, std::string(1000, 'o'));
  std::filesystem::create_hard_link(limited, folder / "limited2.png");
  const ProgramRun half =
      run_program({"sh", "-c", "trap '' XFSZ; ulimit -f 4; exec \"$0\" --picture \"$1\"",
                   program_path, limited},
                  input, {"LC_ALL=C.UTF-8"});
  EXPECT_EQ(half.exit_status, 1);
  EXPECT_EQ(half.errors, "maze: 无法写入图片：" + limited +
                             ": File too large（写到一半失败，文件现在不完整）\n");
}

// A file that cannot be renamed over (a bind mount: "Device or resource busy") is written in
// place.
TEST(Picture, BindMountedFileWrittenInPlace) {
  Folder folder;
  const std::string source = folder / "source.png", file = folder / "mounted.png";
  write_file(source, "old");
  write_file(file, "");
  if (std::system(("mount --bind '" + source + "' '" + file + "' 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "cannot bind-mount here (not root?)";
  }
  const ProgramRun result = run("2 2\n0 0\n1 0\n", {"--picture", file});
  const std::string written = read_file(source);
  EXPECT_EQ(std::system(("umount '" + file + "'").c_str()), 0);
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_TRUE(is_png(written) && ends_with_png_end(written)) << "not written in place";
  EXPECT_EQ(folder.entries(), (std::vector<std::string>{"mounted.png", "source.png"}));
}

// The new file's data reaches the disk before its name replaces the old one, or a crash
// between the two could leave an empty file where the old one was: its descriptor synced
// between its opening and the rename, as the system calls show.
TEST(Picture, NewFileSyncedBeforeItsRename) {
  if (std::system("strace -o /dev/null true 2>/dev/null") != 0) GTEST_SKIP() << "no strace";
  Folder folder;
  write_file(folder / "old.png", "old");
  const ProgramRun result =
      run_program({"strace", "-f", "-o", folder / "calls", "-e", "trace=openat,fsync,rename",
                   program_path, "--picture", folder / "old.png"},
                  // LeakSanitizer, in a sanitized build, cannot work under ptrace.
                  "2 2\n0 0\n1 0\n", {"LC_ALL=C.UTF-8", "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(result.exit_status, 0) << result.errors;
  const std::string calls = read_file(folder / "calls");
  const size_t opened = calls.find("/.maze-picture-");
  ASSERT_NE(opened, std::string::npos) << calls;
  const size_t equals = calls.find(") = ", opened);
  ASSERT_NE(equals, std::string::npos) << calls;
  const std::string fd = std::to_string(std::atoi(calls.c_str() + equals + 4));
  const size_t synced = calls.find("fsync(" + fd + ")", equals);
  const size_t renamed = calls.find("rename(", equals);
  EXPECT_NE(renamed, std::string::npos) << calls;
  EXPECT_LT(synced, renamed) << calls;
}

// A file system that cannot reserve space (fallocate refused as unsupported, as on some network
// and FUSE file systems) is written in place without the reservation, not refused: the refusal
// made up under strace.
TEST(Picture, InPlaceWriteWhereSpaceCannotBeReserved) {
  if (std::system("strace -o /dev/null true 2>/dev/null") != 0) GTEST_SKIP() << "no strace";
  for (const char* error : {"EOPNOTSUPP", "ENOSYS"}) {
    Folder folder;
    write_file(folder / "one.png", "old");
    std::filesystem::create_hard_link(folder / "one.png", folder / "two.png");
    const ProgramRun result = run_program(
        {"strace", "-f", "-o", "/dev/null", "-e", "trace=fallocate", "-e",
         std::string("inject=fallocate:error=") + error, program_path, "--picture",
         folder / "one.png"},
        "2 2\n0 0\n1 0\n", {"LC_ALL=C.UTF-8", "ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(result.exit_status, 0) << error << ": " << result.errors;
    const std::string written = read_file(folder / "two.png");
    EXPECT_TRUE(is_png(written) && ends_with_png_end(written)) << error << ": not written in place";
  }
}

// An interrupt while the picture is being written leaves neither the new file nor a changed
// old one. The program is stopped as soon as its new file appears; if that was too late (the
// file already renamed), it is let go and the run repeated. The file is looked at only once
// the stop has taken effect: SIGSTOP is sent at once but acts later (at the end of the system
// call the program is in, a rename say), and a look before then may see a file that is
// renamed a moment after.
TEST(Picture, InterruptRemovesTheNewFile) {
  std::mt19937 random(5);
  const std::string input = maze_input(1000, 1000, 0.3, random);
  Folder folder;
  const std::string file = folder / "maze.png";
  bool caught = false;
  for (int attempt = 0; attempt < 100 && !caught; ++attempt) {
    write_file(file, "old");
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, folder.path().c_str(), IN_CREATE), 0);
    std::atomic<pid_t> pid{0};
    ProgramRun result;
    std::thread runner([&] {
      result = run_program({program_path, "--picture", file}, input, {"LC_ALL=C.UTF-8"}, {},
                           [&](pid_t started) { pid = started; });
    });
    alignas(inotify_event) char events[4096];
    std::string created;
    while (created.empty()) {
      const ssize_t size = read(watch, events, sizeof events);
      ASSERT_GT(size, 0);
      const auto* event = reinterpret_cast<const inotify_event*>(events);
      if (event->len > 0) created = event->name;
    }
    while (pid == 0) std::this_thread::yield();
    kill(pid, SIGSTOP);
    // Stopped, or ended first (then its file is renamed); left for the runner to collect.
    siginfo_t state{};
    const bool halted = waitid(P_PID, pid, &state, WSTOPPED | WEXITED | WNOWAIT) == 0 &&
                        state.si_code == CLD_STOPPED;
    const bool still_there = halted && found_at(folder / created).kind == 'f';
    if (still_there) kill(pid, SIGINT);
    kill(pid, SIGCONT);
    runner.join();
    close(watch);
    if (!still_there) continue;
    caught = true;
    EXPECT_EQ(result.signal, SIGINT) << result.errors;
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"maze.png"}) << "the new file stayed";
    const std::string now = read_file(file);
    EXPECT_TRUE(now == "old") << "the old file became " << now.size() << " other bytes";
  }
  EXPECT_TRUE(caught) << "never stopped the program while its new file existed";
}

TEST(Picture, WindowsProgramGivesTheSamePixels) {
  if (!std::filesystem::exists(windows_program_path)) GTEST_SKIP() << "no Windows program built";
  std::mt19937 random(11);
  Folder folder;
  // The last with a start and a target: six colours.
  struct Case {
    int rows, columns;
    std::vector<std::string> ends;
  };
  const Case cases[] = {
      {9, 13, {}}, {100, 37, {}}, {1000, 1000, {}}, {9, 13, {"--start", "5,7", "--target", "1,1"}}};
  for (const auto& [rows, columns, ends] : cases) {
    const std::string name = std::to_string(rows) + "x" + std::to_string(columns);
    const std::string input = maze_input(rows, columns, 0.3, random);
    std::vector<std::string> native_arguments = ends;
    native_arguments.insert(native_arguments.end(), {"--picture", folder / "native.png"});
    EXPECT_EQ(run(input, native_arguments).exit_status, 0) << name;
    std::vector<std::string> windows_command = {"wine", windows_program_path};
    windows_command.insert(windows_command.end(), ends.begin(), ends.end());
    windows_command.insert(windows_command.end(), {"--picture", folder / "windows.png"});
    const ProgramRun windows = run_program(windows_command, input, {});
    EXPECT_EQ(windows.exit_status, 0) << name << ": " << windows.errors;
    const Picture native = decode(folder / "native.png");
    const Picture other = decode(folder / "windows.png");
    ASSERT_TRUE(native.read && other.read) << name;
    EXPECT_EQ(other.width, native.width) << name;
    EXPECT_EQ(other.height, native.height) << name;
    EXPECT_TRUE(other.rgb == native.rgb) << name << ": the pixels differ";
  }
}

// The Windows program keeps what is there as the POSIX one does: a hidden file stays hidden, a
// file of mode 600 keeps its mode (written in place), a plain file is replaced whole, and a
// folder path longer than MAX_PATH is written with nothing left behind.
TEST(Picture, WindowsKeepsWhatIsThere) {
  if (!std::filesystem::exists(windows_program_path)) GTEST_SKIP() << "no Windows program built";
  struct Case {
    const char* name;
    std::function<std::string(const Folder&)> setup;  // returns FILE
    std::function<void(const std::string& file, const Found& old)> check;
  };
  const Case cases[] = {
      {"hidden",
       [](const Folder& f) {
         write_file(f / "hidden.png", "old");
         // Where Wine keeps the DOS attributes: 0x2 is hidden.
         EXPECT_EQ(setxattr((f / "hidden.png").c_str(), "user.DOSATTRIB", "0x2", 3, 0), 0);
         return f / "hidden.png";
       },
       [](const std::string& file, const Found&) {
         char value[32] = {};
         ASSERT_GT(getxattr(file.c_str(), "user.DOSATTRIB", value, sizeof value - 1), 0);
         EXPECT_TRUE(std::strtoul(value, nullptr, 16) & 0x2) << "no longer hidden: " << value;
       }},
      {"mode 600",
       [](const Folder& f) {
         write_file(f / "private.png", "old");
         chmod((f / "private.png").c_str(), 0600);
         return f / "private.png";
       },
       [](const std::string& file, const Found&) { EXPECT_EQ(found_at(file).mode, 0600u); }},
      {"plain",
       [](const Folder& f) {
         write_file(f / "plain.png", "old");
         chmod((f / "plain.png").c_str(), 0644);
         return f / "plain.png";
       },
       [](const std::string& file, const Found& old) {
         EXPECT_NE(found_at(file).inode, old.inode) << "not replaced whole";
       }},
      {"a folder path past MAX_PATH",
       [](const Folder& f) {
         const std::string part(100, 'd');
         std::filesystem::create_directories(f / (part + "/" + part + "/" + part));
         return f / (part + "/" + part + "/" + part + "/long.png");
       },
       [](const std::string& file, const Found&) {
         EXPECT_EQ(std::distance(std::filesystem::directory_iterator(
                                     std::filesystem::path(file).parent_path()),
                                 std::filesystem::directory_iterator()),
                   1)
             << "a file left beside it";
       }},
  };
  for (const Case& c : cases) {
    Folder folder;
    const std::string file = c.setup(folder);
    const Found old = found_at(file);
    const ProgramRun result = run_program({"wine", windows_program_path, "--picture", file},
                                          "2 2\n0 0\n1 0\n", {"WINEDEBUG=-all"});
    EXPECT_EQ(result.exit_status, 0) << c.name << ": " << result.errors;
    EXPECT_TRUE(is_png(found_at(file).bytes)) << c.name;
    c.check(file, old);
    EXPECT_EQ(folder.entries().size(), 1u) << c.name << ": a file left behind";
  }
  // A read-only file is refused, as on POSIX, though Wine as root could write it.
  Folder folder;
  const std::string file = folder / "read-only.png";
  write_file(file, "old");
  EXPECT_EQ(setxattr(file.c_str(), "user.DOSATTRIB", "0x1", 3, 0), 0);
  chmod(file.c_str(), 0444);
  const ProgramRun result = run_program({"wine", windows_program_path, "--picture", file},
                                        "2 2\n0 0\n1 0\n", {"WINEDEBUG=-all"});
  EXPECT_EQ(result.exit_status, 1) << result.errors;
  EXPECT_NE(result.errors.find("Permission denied"), std::string::npos) << result.errors;
  EXPECT_EQ(read_file(file), "old");
  // A folder that is not there: the reason POSIX gives.
  const ProgramRun missing =
      run_program({"wine", windows_program_path, "--picture", folder / "missing/new.png"},
                  "2 2\n0 0\n1 0\n", {"WINEDEBUG=-all"});
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_EQ(missing.errors.substr(missing.errors.find(": ", 6)),
            ": No such file or directory\r\n")
      << missing.errors;
}

// Names that Windows makes full against the current drive or its current folder: the
// temporary file goes beside the full path ("\\name" in the drive's root, where a temporary
// name after "\\" would read as a network path), and the picture lands there.
TEST(Picture, WindowsNamesRelativeToADrive) {
  if (!std::filesystem::exists(windows_program_path)) GTEST_SKIP() << "no Windows program built";
  if (access("/", W_OK) != 0) GTEST_SKIP() << "the root folder is not writable here";
  const std::string tag = std::to_string(getpid());
  // Under Wine, Z: is the POSIX root and the current folder.
  const std::pair<std::string, std::filesystem::path> names[] = {
      {"\\maze-root-" + tag + ".png", "/maze-root-" + tag + ".png"},
      {"Z:maze-drive-" + tag + ".png",
       std::filesystem::current_path() / ("maze-drive-" + tag + ".png")}};
  for (const auto& [name, where] : names) {
    const ProgramRun result = run_program({"wine", windows_program_path, "--picture", name},
                                          "2 2\n0 0\n1 0\n", {"WINEDEBUG=-all"});
    EXPECT_EQ(result.exit_status, 0) << name << ": " << result.errors;
    EXPECT_TRUE(is_png(read_file(where))) << name;
    std::filesystem::remove(where);
    for (const auto& entry : std::filesystem::directory_iterator(where.parent_path())) {
      EXPECT_EQ(entry.path().filename().string().rfind(".maze-", 0), std::string::npos)
          << name << ": left " << entry.path();
    }
  }
}

// An output that is the maze file being read, or both outputs one file, whatever names lead
// there: refused before anything is read or written, the files as they were.
TEST(Picture, OutputThatIsTheInputRefused) {
  const std::string maze = "2 2\n0 0\n1 0\n";
  const std::string same = " 是同一个文件：输出不能写在读入的文件上，两个输出也不能写在同一个文件上"
                           "（用法见 maze --help）";
  struct Case {
    std::vector<std::string> arguments;  // "@" before a name: in the test's folder
    bool from_standard_input;            // maze.txt is standard input rather than FILE
    std::string error;                   // "" when the run is not refused
    bool posix_only = false;             // a FIFO, which Wine shows as no file of Windows
  };
  const Case cases[] = {
      {{"--picture", "@maze.txt", "@maze.txt"}, false, "--picture @maze.txt 与 @maze.txt" + same},
      {{"--gif", "@maze.txt", "@maze.txt"}, false, "--gif @maze.txt 与 @maze.txt" + same},
      {{"--picture", "@link.png", "@maze.txt"}, false, "--picture @link.png 与 @maze.txt" + same},
      {{"--gif", "@hard.gif", "@link.txt"}, false, "--gif @hard.gif 与 @link.txt" + same},
      {{"--picture", "@maze.txt"}, true,
       "--picture @maze.txt 是标准输入读入的文件，输出不能写在上面（用法见 maze --help）"},
      {{"--picture", "@new", "--gif", "@sub/../new", "@maze.txt"}, false,
       "--picture @new 与 --gif @sub/../new" + same},
      {{"--picture", "@old.png", "--gif", "@hard.out", "@copy.txt"}, false,
       "--picture @old.png 与 --gif @hard.out" + same},
      // A FIFO is read once: as FILE and an output, or as two outputs, it would wait on itself
      // or lose one of them.
      {{"--picture", "@fifo", "@fifo"}, false, "--picture @fifo 与 @fifo" + same, true},
      {{"--picture", "@fifo", "--gif", "@fifo", "@maze.txt"}, false,
       "--picture @fifo 与 --gif @fifo" + same, true},
      {{"--generate", "3x3", "--picture", "@fifo", "--gif", "@fifo"}, false,
       "--picture @fifo 与 --gif @fifo" + same, true},
      // A copy is another file.
      {{"--picture", "@copy.txt", "@maze.txt"}, false, ""},
  };
  for (const bool on_windows : {false, true}) {
    if (on_windows && !std::filesystem::exists(windows_program_path)) continue;
    for (const Case& c : cases) {
      // Wine gives no identity for a standard input that is a POSIX file; Windows does.
      if (on_windows && (c.from_standard_input || c.posix_only)) continue;
      Folder folder;
      write_file(folder / "maze.txt", maze);
      write_file(folder / "copy.txt", maze);
      write_file(folder / "old.png", "old");
      std::filesystem::create_directory(folder / "sub");
      std::filesystem::create_symlink(folder / "maze.txt", folder / "link.png");
      std::filesystem::create_symlink("maze.txt", folder / "link.txt");
      std::filesystem::create_hard_link(folder / "maze.txt", folder / "hard.gif");
      std::filesystem::create_hard_link(folder / "old.png", folder / "hard.out");
      ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
      const auto in_folder = [&](std::string text) {
        for (size_t at; (at = text.find('@')) != std::string::npos;) {
          text.replace(at, 1, folder.path().string() + "/");
        }
        return text;
      };
      std::vector<std::string> command = {program_path};
      if (on_windows) command = {"wine", windows_program_path};
      for (const std::string& argument : c.arguments) command.push_back(in_folder(argument));
      std::string name = on_windows ? "Windows:" : "";
      for (const std::string& argument : c.arguments) name += " " + argument;
      Streams streams;
      const int input = open((folder / "maze.txt").c_str(), O_RDONLY | O_CLOEXEC);
      if (c.from_standard_input) streams.input = input;
      const ProgramRun result =
          run_program(command, maze, {"LC_ALL=C.UTF-8", "WINEDEBUG=-all"}, streams);
      close(input);
      if (c.error.empty()) {
        EXPECT_EQ(result.exit_status, 0) << name << ": " << result.errors;
        EXPECT_TRUE(is_png(read_file(folder / "copy.txt"))) << name;
        continue;
      }
      EXPECT_EQ(result.exit_status, 2) << name << ": " << result.errors;
      EXPECT_EQ(result.output, "") << name;
      if (!on_windows) {
        EXPECT_EQ(result.errors, "maze: " + in_folder(c.error) + "\n") << name;
      }
      EXPECT_EQ(read_file(folder / "maze.txt"), maze) << name;
      EXPECT_EQ(read_file(folder / "old.png"), "old") << name;
      EXPECT_FALSE(std::filesystem::exists(folder / "new")) << name;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!read_program_arguments(argc, argv, &program_path, &windows_program_path)) return 2;
  return RUN_ALL_TESTS();
}
