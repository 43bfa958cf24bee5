// The built program, end to end: stored dialogues (an input and the expected output, side by
// side in tests/cases), the character set chosen from the locale, and full-size mazes.
//
//   dialogue_test --program=PATH --cases=DIR [--windows]
//
// --windows runs PATH (maze.exe) under Wine and expects the GBK bytes with CR LF line breaks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program_runner.h"

extern char** environ;

namespace {

std::string program_path;
std::string cases_directory;
bool windows = false;

std::string read_file(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return bytes.str();
}

// The GBK bytes of UTF-8 text, by the C library's converter.
std::string to_gbk(const std::string& utf8) {
  iconv_t converter = iconv_open("GBK", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "this C library cannot convert to GBK";
    return utf8;
  }
  std::string gbk(utf8.size(), '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char* out = gbk.data();
  size_t out_left = gbk.size();
  if (iconv(converter, &in, &in_left, &out, &out_left) == static_cast<size_t>(-1)) {
    ADD_FAILURE() << "cannot convert to GBK: " << utf8;
  }
  iconv_close(converter);
  gbk.resize(gbk.size() - out_left);
  return gbk;
}

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Runs the program and returns its output in UTF-8 with LF line breaks, whatever the
// platform, after checking what only the platform decides.
std::string run(const std::string& input, const std::vector<std::string>& environment = {}) {
  ProgramRun run;
  if (windows) {
    run = run_program({"wine", program_path}, input, {"WINEDEBUG=-all"});
  } else {
    std::vector<std::string> with_locale = {"LC_ALL=C.UTF-8"};
    if (!environment.empty()) with_locale = environment;
    run = run_program({program_path}, input, with_locale);
  }
  EXPECT_EQ(run.exit_status, 0);
  if (!windows) return run.output;
  // The Windows program writes every line break as CR LF and every text in GBK.
  const std::string output = replace_all(run.output, "\r\n", "\n");
  EXPECT_EQ(output.find('\r'), std::string::npos) << "a line break that is not CR LF";
  return output;
}

std::string expected_output(const std::string& utf8) { return windows ? to_gbk(utf8) : utf8; }

TEST(Dialogue, StoredCases) {
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(cases_directory)) {
    if (entry.path().extension() == ".in") inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty()) << "no cases in " << cases_directory;
  for (const auto& input : inputs) {
    std::filesystem::path output = input;
    output.replace_extension(".out");
    EXPECT_EQ(run(read_file(input)), expected_output(read_file(output))) << input.stem();
  }
}

TEST(Dialogue, CharsetFollowsLocale) {
  if (windows) GTEST_SKIP() << "the Windows program always writes GBK";
  const std::string input = "1 1\n0\n";
  const std::string utf8 =
      "请输入：迷宫长、宽：输入迷宫（0可走，1不可走）：\n(1,1)\n按任意键退出程序...";
  struct Case {
    std::vector<std::string> environment;
    bool gbk;
  };
  const Case cases[] = {
      {{}, false},
      {{"LANG=zh_CN.GBK"}, true},
      {{"LC_CTYPE=zh_CN.gb2312"}, true},
      {{"LC_ALL=zh_CN.GB18030"}, true},
      {{"LANG=zh_CN.gbk@stroke"}, true},
      {{"LC_ALL=", "LC_CTYPE=", "LANG=zh_CN.GBK"}, true},
      {{"LC_ALL=C.UTF-8", "LANG=zh_CN.GBK"}, false},
      {{"LC_CTYPE=zh_CN.UTF-8", "LANG=zh_CN.GBK"}, false},
      {{"LANG=zh_TW.BIG5"}, false},
      {{"LANG=C"}, false},
      {{"LANG=GBK"}, false},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const std::string& entry : c.environment) name += entry + " ";
    // An empty list would get the default locale of run(); "X=" stands for no locale at all.
    std::vector<std::string> environment = c.environment;
    if (environment.empty()) environment.push_back("X=");
    EXPECT_EQ(run(input, environment), c.gbk ? to_gbk(utf8) : utf8) << name;
  }
}

// A locale named without a character set: only the C library can tell that it uses GB2312.
TEST(Dialogue, CharsetFromTheCLibrary) {
  if (windows) GTEST_SKIP() << "the Windows program always writes GBK";
  char directory[] = "/tmp/maze-locales-XXXXXX";
  ASSERT_NE(mkdtemp(directory), nullptr);
  const std::string command =
      std::string("localedef -i zh_CN -f GB2312 ") + directory + "/chinese >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    std::filesystem::remove_all(directory);
    GTEST_SKIP() << "localedef cannot build zh_CN with GB2312 (package locales missing)";
  }
  EXPECT_EQ(run("1 1\n0\n", {std::string("LOCPATH=") + directory, "LANG=chinese"}),
            to_gbk("请输入：迷宫长、宽：输入迷宫（0可走，1不可走）：\n(1,1)\n按任意键退出程序..."));
  std::filesystem::remove_all(directory);
}

std::string open_maze(int rows, int columns, bool target_blocked) {
  std::string input = std::to_string(rows) + " " + std::to_string(columns) + "\n";
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      input += r == rows && c == columns && target_blocked ? "1" : "0";
      input += c == columns ? '\n' : ' ';
    }
  }
  return input;
}

const char kMazeHead[] = "请输入：迷宫长、宽：输入迷宫（0可走，1不可走）：\n";
const char kClosing[] = "按任意键退出程序...";

// The deepest search there is: the path winds through every row but the last, about a million
// cells, which no per-cell recursion survives.
TEST(Dialogue, OpenFullSizeMaze) {
  std::string report;
  for (int r = 1; r < 1000; ++r) {
    for (int i = 1; i <= 1000; ++i) {
      const int c = r % 2 == 1 ? i : 1001 - i;
      report += "(" + std::to_string(r) + "," + std::to_string(c) + ")->";
    }
  }
  report += "(1000,1000)";
  const std::string output = run(open_maze(1000, 1000, false));
  EXPECT_EQ(output.size(), expected_output(kMazeHead + report + "\n" + kClosing).size());
  EXPECT_TRUE(output == expected_output(kMazeHead + report + "\n" + kClosing))
      << "the report differs from the row-by-row sweep";
}

// Without a target to reach, the search must still visit each of the million cells only once.
TEST(Dialogue, FullSizeMazeWithTargetBlocked) {
  EXPECT_EQ(run(open_maze(1000, 1000, true)),
            expected_output(std::string(kMazeHead) + "没有可走的路径!\n\n" + kClosing));
}

// Wine boots its system processes (services, explorer) for the first program it runs and
// stops them after the last one ends: seconds per run, and the processes it boots inherit that
// run's output pipe, so reading it to the end waits for them too. A cmd.exe that reads a pipe
// which closes only when this test ends keeps them up, booted outside any run, throughout.
void keep_wine_up() {
  int keeper_input[2];
  if (pipe2(keeper_input, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, keeper_input[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char wine[] = "wine", cmd[] = "cmd.exe";
  char* argv[] = {wine, cmd, nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, wine, &actions, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "cannot start wine\n");
  }
  posix_spawn_file_actions_destroy(&actions);
  close(keeper_input[0]);
  // keeper_input[1] stays open until this process ends. Wait until the boot is over.
  run_program({"wine", "cmd.exe", "/c", "exit"}, "", {});
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind("--program=", 0) == 0) program_path = argument.substr(10);
    if (argument.rfind("--cases=", 0) == 0) cases_directory = argument.substr(8);
    if (argument == "--windows") windows = true;
  }
  if (program_path.empty() || cases_directory.empty()) {
    std::fprintf(stderr, "usage: %s --program=PATH --cases=DIR [--windows]\n", argv[0]);
    return 2;
  }
  if (windows) keep_wine_up();
  return RUN_ALL_TESTS();
}
