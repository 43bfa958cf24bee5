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
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "program_runner.h"

extern char** environ;

namespace {

std::string program_path;
std::string cases_directory;
bool windows = false;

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

// Text as the platform writes it to a file or pipe, from UTF-8 with LF line breaks: the
// Windows program writes every line break as CR LF and every text in GBK.
std::string expected_output(const std::string& utf8) { return windows ? to_gbk(utf8) : utf8; }

// Undoes the Windows program's CR LF, checking that no other CR is there.
std::string with_lf(const std::string& output) {
  if (!windows) return output;
  const std::string lf = replace_all(output, "\r\n", "\n");
  EXPECT_EQ(lf.find('\r'), std::string::npos) << "a line break that is not CR LF";
  return lf;
}

// Runs the program (under Wine for the Windows one) with `arguments`, with `environment` or
// else a UTF-8 locale, `input` as standard input unless `streams` gives other streams.
ProgramRun run_full(const std::string& input, const std::vector<std::string>& environment = {},
                    const Streams& streams = {}, const std::vector<std::string>& arguments = {}) {
  std::vector<std::string> command = {program_path};
  if (windows) command.insert(command.begin(), "wine");
  command.insert(command.end(), arguments.begin(), arguments.end());
  // Wine reads the arguments from the Unix side in the locale's character set: UTF-8, as the
  // test gives them.
  if (windows) return run_program(command, input, {"WINEDEBUG=-all", "LC_ALL=C.UTF-8"}, streams);
  std::vector<std::string> with_locale = {"LC_ALL=C.UTF-8"};
  if (!environment.empty()) with_locale = environment;
  return run_program(command, input, with_locale, streams);
}

// One run of a table: standard input and the arguments.
struct Request {
  std::string input;
  std::vector<std::string> arguments;
};

// The runs of a table, four at a time: a run under Wine spends most of its time starting up,
// which runs side by side overlap. The results are in the order of the requests.
std::vector<ProgramRun> run_side_by_side(const std::vector<Request>& requests) {
  std::vector<ProgramRun> results(requests.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < requests.size();) {
      results[i] = run_full(requests[i].input, {}, {}, requests[i].arguments);
    }
  };
  std::vector<std::thread> workers;
  for (int worker = 0; worker < 4; ++worker) workers.emplace_back(work);
  for (std::thread& worker : workers) worker.join();
  return results;
}

// Runs the program and returns its output with LF line breaks, after checking the status.
std::string run(const std::string& input, const std::vector<std::string>& environment = {}) {
  const ProgramRun run = run_full(input, environment);
  EXPECT_EQ(run.exit_status, 0) << run.errors;
  return with_lf(run.output);
}

const char kMazeHead[] = "请输入：迷宫长、宽：输入迷宫（0可走，1不可走）：\n";
const char kClosing[] = "按任意键退出程序...";

// A stored case is NAME.in (standard input) and NAME.out (standard output), and when the case
// needs them NAME.args (the arguments, one a line), NAME.err (standard error) and NAME.status
// (the exit status, else 0).
TEST(Dialogue, StoredCases) {
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(cases_directory)) {
    if (entry.path().extension() == ".in") inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty()) << "no cases in " << cases_directory;
  auto beside = [](std::filesystem::path file, const char* extension) {
    return file.replace_extension(extension);
  };
  // Each case, and after it the same dialogue from the file named on the command line with
  // nothing on standard input where that applies.
  std::vector<Request> requests;
  std::vector<bool> from_file;
  for (const auto& input : inputs) {
    std::vector<std::string> arguments;
    std::istringstream lines(read_file(beside(input, ".args")));
    for (std::string line; std::getline(lines, line);) arguments.push_back(line);
    requests.push_back({read_file(input), arguments});
    from_file.push_back(read_file(beside(input, ".status")).empty() &&
                        read_file(beside(input, ".args")).find("--") == std::string::npos);
    if (from_file.back()) {
      arguments.push_back(input.string());
      requests.push_back({"", arguments});
    }
  }
  const std::vector<ProgramRun> results = run_side_by_side(requests);
  auto result = results.begin();
  for (size_t i = 0; i < inputs.size(); ++i, ++result) {
    const std::filesystem::path& input = inputs[i];
    const std::string status = read_file(beside(input, ".status"));
    EXPECT_EQ(result->exit_status, status.empty() ? 0 : std::stoi(status)) << input.stem();
    EXPECT_EQ(with_lf(result->output), expected_output(read_file(beside(input, ".out"))))
        << input.stem();
    EXPECT_EQ(with_lf(result->errors), expected_output(read_file(beside(input, ".err"))))
        << input.stem();
    if (from_file[i]) {
      const ProgramRun& read_from_file = *++result;
      EXPECT_EQ(read_from_file.exit_status, 0) << input.stem() << " from a file";
      EXPECT_EQ(read_from_file.output, result[-1].output) << input.stem() << " from a file";
    }
  }
}

// Command lines that are refused before anything is read or written: one line on standard
// error, nothing on standard output. Usage errors give 2; an input file that cannot be read, 1.
TEST(CommandLine, Refusals) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string error;  // the line on standard error without "maze: " and the line break
  };
  const std::string usage = "（用法见 maze --help）：";
  const std::string bad_search =
      "搜索方式应为 dfs、bfs、astar、greedy、left-hand、right-hand、tremaux 或 dead-end-filling";
  const std::string size = "迷宫大小应为 行x列，各为 1 到 1000" + usage;
  const std::string percent = "百分比应为 0 到 100 的整数" + usage;
  const std::string seed = "种子应为 0 到 18446744073709551615 的整数" + usage;
  const std::string cell = "位置应为 行,列，行、列各为 1 到 1000" + usage;
  const std::string delay = "帧间隔应为 1 到 1000 的整数，单位为百分之一秒" + usage;
  const std::string dash = "输出文件名不能是 -，写到标准输出请用 /dev/stdout" + usage;
  const std::string picture =
      "--picture 只写 PNG 图片（.svg 为 SVG 图片），文件名的扩展名却是另一种格式" + usage;
  const std::string gif = "--gif 只写 GIF 动图，文件名的扩展名却是另一种格式" + usage;
  const std::string device =
      "输出的文件名是 Windows 的设备名（CON、PRN、AUX、NUL、COM1 到 COM9、LPT1 到 LPT9，"
      "带不带扩展名都一样），写不成文件" + usage;
  const std::string stream = "输出的文件名里有冒号，在 Windows 上指的是文件的数据流而不是文件" + usage;
  const std::string terminal = "此选项需要终端" + usage + "--animate";
  const std::string algorithm =
      "生成算法应为 wilson、aldous-broder、backtracker、hunt-and-kill、kruskal、prim、eller、"
      "sidewinder、binary-tree、growing-tree[:P] 或 recursive-division" +
      usage;
  const std::string walls = "--walls 的迷宫不由生成算法做成，不能与 --algorithm 同用" + usage;
  const std::string pdf = "--worksheet 只写 PDF 文件，文件名应以 .pdf 结尾" + usage;
  const std::string count = "迷宫的个数应为 1 到 1000 的整数" + usage;
  const std::string per_page = "每页的迷宫数应为 1、2、4、6 或 9" + usage;
  const std::string cell_mm = "格子的边长应为 1 到 30 毫米，最多两位小数" + usage;
  const std::string wall_mm = "墙的粗细应为 0.1 到 10 毫米，最多两位小数" + usage;
  const std::string worksheet = "此选项只能与 --worksheet 同用" + usage;
  const std::string unprintable =
      "练习页印不出这个字，页面只印 ASCII 字符和程序自带字形的汉字" + usage;
  const std::string one_maze = "生成多个迷宫（--count 大于 1）时不能用此选项" + usage;
  const std::string usage_only = usage.substr(0, usage.size() - 3);
  const std::string rooms = "房间数应为 行x列，各为 1 到 500" + usage;
  const std::string both_sizes = "--rooms 与 --generate 不能同时使用" + usage;
  const Case cases[] = {
      {{"--generate", "0x5"}, 2, size + "0x5"},
      {{"--generate", "1001x5"}, 2, size + "1001x5"},
      {{"--generate", "5"}, 2, size + "5"},
      {{"--generate", "x5"}, 2, size + "x5"},
      {{"--generate", "5x5x5"}, 2, size + "5x5x5"},
      {{"--generate", "-3x5"}, 2, size + "-3x5"},
      {{"--generate", "+3x5"}, 2, size + "+3x5"},
      {{"--generate="}, 2, size},
      {{"--generate"}, 2, "选项缺少值" + usage + "--generate"},
      {{"--rooms", "0x5"}, 2, rooms + "0x5"},
      {{"--rooms", "5x501"}, 2, rooms + "5x501"},
      {{"--rooms", "5"}, 2, rooms + "5"},
      {{"--rooms", "5x5x5"}, 2, rooms + "5x5x5"},
      {{"--rooms"}, 2, "选项缺少值" + usage + "--rooms"},
      {{"--rooms", "3x3", "--generate", "7x7"}, 2, both_sizes + "--generate"},
      {{"--generate", "7x7", "--worksheet", "w.pdf", "--rooms=3x3"}, 2, both_sizes + "--rooms"},
      {{"--rooms", "3x3", "--draw"}, 2, "此选项不能与 --generate 同用" + usage + "--draw"},
      {{"--generate", "5x5", "--loops", "101"}, 2, percent + "101"},
      {{"--generate", "5x5", "--walls=abc"}, 2, percent + "abc"},
      {{"--generate", "5x5", "--walls", "-1"}, 2, percent + "-1"},
      {{"--generate", "5x5", "--seed", "-1"}, 2, seed + "-1"},
      {{"--generate", "5x5", "--seed", "18446744073709551616"}, 2, seed + "18446744073709551616"},
      {{"--generate", "5x5", "--loops", "5", "--walls", "5"},
       2,
       "--loops 与 --walls 不能同时使用" + usage + "--walls"},
      {{"--seed", "5"}, 2, "此选项只能与 --generate 同用" + usage + "--seed"},
      {{"--draw", "--loops=5"}, 2, "此选项只能与 --generate 同用" + usage + "--loops"},
      {{"--generate", "5x5", "--draw"}, 2, "此选项不能与 --generate 同用" + usage + "--draw"},
      {{"--picture", "x.png", "--generate", "5x5", "--animate"},
       2,
       "此选项需要终端" + usage + "--animate"},
      {{"--generate", "5x5", "maze.txt"}, 2, "此选项不能与 --generate 同用" + usage + "maze.txt"},
      {{"a.txt", "b.txt"}, 2, "多余的文件名" + usage + "b.txt"},
      {{"-", "-"}, 2, "多余的文件名" + usage + "-"},
      {{"--draw=yes"}, 2, "选项不带值" + usage + "--draw=yes"},
      {{"--shortest=1"}, 2, "选项不带值" + usage + "--shortest=1"},
      {{"--stats="}, 2, "选项不带值" + usage + "--stats="},
      {{"--generate", "5x5", "--stats"}, 2, "此选项不能与 --generate 同用" + usage + "--stats"},
      {{"--shortest", "--generate=5x5"}, 2, "此选项不能与 --generate 同用" + usage + "--shortest"},
      {{"--search=foo"}, 2, bad_search + usage + "foo"},
      // A name in any case, refused as typed.
      {{"--search", "BFSX"}, 2, bad_search + usage + "BFSX"},
      {{"--search", "a*"}, 2, bad_search + usage + "a*"},
      {{"--search"}, 2, "选项缺少值" + usage + "--search"},
      {{"--search="}, 2, "选项缺少值" + usage + "--search"},
      {{"--search=bfs", "--generate=5x5"}, 2, "此选项不能与 --generate 同用" + usage + "--search"},
      {{"--compare=yes"}, 2, "选项不带值" + usage + "--compare=yes"},
      {{"--generate", "5x5", "--compare"}, 2, "此选项不能与 --generate 同用" + usage + "--compare"},
      {{"--edit", "maze.txt"}, 2, "此选项需要终端" + usage + "--edit"},
      {{"--edit", "maze.txt", "--generate", "5x5", "--seed", "1", "--search=astar", "--animate=9"},
       2,
       "此选项需要终端" + usage + "--edit"},
      {{"--edit"}, 2, "选项缺少文件名" + usage + "--edit"},
      {{"--edit="}, 2, "选项缺少文件名" + usage + "--edit"},
      // The editor writes back what it read: "-" would read standard input and write a file.
      {{"--edit", "-"}, 2, "--edit 的文件要读入也要写回，不能是标准输入" + usage + "-"},
      {{"--edit=-", "--generate", "5x5"}, 2, "--edit 的文件要读入也要写回，不能是标准输入" + usage + "-"},
      {{"--edit", "maze.txt", "--draw"}, 2, "此选项不能与 --edit 同用" + usage + "--draw"},
      {{"--stats", "--edit", "maze.txt"}, 2, "此选项不能与 --edit 同用" + usage + "--stats"},
      {{"--edit", "maze.txt", "other.txt"}, 2, "多余的文件名" + usage + "other.txt"},
      {{"--edit", "maze.txt", "-"}, 2, "多余的文件名" + usage + "-"},
      {{"-", "--edit", "maze.txt"}, 2, "多余的文件名" + usage + "-"},
      {{"--edit", "maze.txt", "--loops", "5"},
       2,
       "此选项只能与 --generate 同用" + usage + "--loops"},
      {{"--animate"}, 2, "此选项需要终端" + usage + "--animate"},
      {{"--animate=7", "--shortest"}, 2, "此选项需要终端" + usage + "--animate"},
      {{"--animate=abc"}, 2, "速度应为 0 到 1000000 的整数" + usage + "abc"},
      // The largest speed is taken: what refuses it is only the missing terminal.
      {{"--animate=1000000"}, 2, "此选项需要终端" + usage + "--animate"},
      {{"--animate=1000001"}, 2, "速度应为 0 到 1000000 的整数" + usage + "1000001"},
      {{"--animate="}, 2, "选项缺少值" + usage + "--animate"},
      {{"--generate", "5x5", "--animate"}, 2, "此选项需要终端" + usage + "--animate"},
      // A start or a target: "R,C", each from 1 to 1000, named with its option.
      {{"--start", "0,1"}, 2, cell + "--start 0,1"},
      {{"--target=1"}, 2, cell + "--target 1"},
      {{"--start", "a,b"}, 2, cell + "--start a,b"},
      {{"--start", "1,2,3"}, 2, cell + "--start 1,2,3"},
      {{"--target", "1,"}, 2, cell + "--target 1,"},
      {{"--start=,1"}, 2, cell + "--start ,1"},
      {{"--start", "1001,1"}, 2, cell + "--start 1001,1"},
      {{"--start", "2,0"}, 2, cell + "--start 2,0"},
      {{"--target=3,0"}, 2, cell + "--target 3,0"},
      {{"--target", "1,1001"}, 2, cell + "--target 1,1001"},
      {{"--start", "+1,2"}, 2, cell + "--start +1,2"},
      {{"--start", "-1,2"}, 2, cell + "--start -1,2"},
      {{"--target", "1, 2"}, 2, cell + "--target 1, 2"},
      {{"--start="}, 2, cell + "--start "},
      {{"--target"}, 2, "选项缺少值" + usage + "--target"},
      {{"--generate", "5x5", "--start", "1,1"}, 2, "此选项不能与 --generate 同用" + usage + "--start"},
      // The editor takes both: what refuses it is only the missing terminal.
      {{"--edit", "maze.txt", "--start", "1,1", "--target=2,2"},
       2,
       "此选项需要终端" + usage + "--edit"},
      // The GIF: its frames and delay within their ranges, and only with --gif.
      {{"--gif", "x.gif", "--gif-frames", "0"}, 2, "帧数应为 1 到 10000 的整数" + usage + "0"},
      {{"--gif", "x.gif", "--gif-frames=10001"}, 2, "帧数应为 1 到 10000 的整数" + usage + "10001"},
      {{"--gif=x.gif", "--gif-delay", "0"}, 2, delay + "0"},
      {{"--gif=x.gif", "--gif-delay", "1001"}, 2, delay + "1001"},
      {{"--gif=x.gif", "--gif-delay", "-4"}, 2, delay + "-4"},
      {{"--gif-frames", "5"}, 2, "此选项只能与 --gif 同用" + usage + "--gif-frames"},
      {{"--gif-delay=5", "--draw"}, 2, "此选项只能与 --gif 同用" + usage + "--gif-delay"},
      {{"--gif"}, 2, "选项缺少文件名" + usage + "--gif"},
      {{"--gif="}, 2, "选项缺少文件名" + usage + "--gif"},
      {{"--generate", "5x5", "--gif", "x.gif", "--animate=3"}, 2, "此选项需要终端" + usage + "--animate"},
      // The generator's algorithm: one of its names, only for the mazes that it makes.
      {{"--generate", "5x5", "--algorithm", "foo"}, 2, algorithm + "foo"},
      {{"--generate", "5x5", "--algorithm=Wilsons"}, 2, algorithm + "Wilsons"},
      {{"--generate", "5x5", "--algorithm=Prim:50"}, 2, algorithm + "Prim:50"},
      {{"--generate", "5x5", "--ends", "Far"},
       2,
       "两端应为 corners（两角）或 farthest（相距最远）" + usage + "Far"},
      {{"--generate", "5x5", "--algorithm=growing-tree:101"}, 2, algorithm + "growing-tree:101"},
      {{"--generate", "5x5", "--algorithm=growing-tree:"}, 2, algorithm + "growing-tree:"},
      {{"--generate", "5x5", "--algorithm=growing-tree:-1"}, 2, algorithm + "growing-tree:-1"},
      {{"--generate", "5x5", "--algorithm=prim:50"}, 2, algorithm + "prim:50"},
      {{"--generate", "5x5", "--algorithm"}, 2, "选项缺少值" + usage + "--algorithm"},
      {{"--generate", "5x5", "--algorithm="}, 2, "选项缺少值" + usage + "--algorithm"},
      {{"--algorithm", "prim"}, 2, "此选项只能与 --generate 同用" + usage + "--algorithm"},
      {{"--generate", "5x5", "--algorithm", "prim", "--walls", "5"}, 2, walls + "--walls"},
      {{"--generate", "5x5", "--walls", "5", "--algorithm", "eller"}, 2, walls + "--algorithm"},
      {{"--measure=1"}, 2, "选项不带值" + usage + "--measure=1"},
      {{"--edit", "maze.txt", "--measure"}, 2, "此选项不能与 --edit 同用" + usage + "--measure"},
      {{"--generate", "5x5", "--picture", "out", "--gif=./out"},
       2,
       "--picture out 与 --gif ./out 是同一个文件：输出不能写在读入的文件上，两个输出也不能写在同一个文件上" +
           usage.substr(0, usage.size() - 3)},
      // The largest frame count is taken: what refuses it is only the missing terminal.
      {{"--gif", "x.gif", "--gif-frames=10000", "--animate"}, 2, "此选项需要终端" + usage + "--animate"},
      // An output's name: not "-", and not one whose extension says a format it does not get.
      {{"--picture", "-"}, 2, dash + "--picture"},
      {{"--gif=-"}, 2, dash + "--gif"},
      {{"--picture", "x.jpg"}, 2, picture + "x.jpg"},
      {{"--picture", "dir.png/x.JPEG"}, 2, picture + "dir.png/x.JPEG"},
      {{"--picture", "x.gif"}, 2, picture + "x.gif"},
      {{"--picture=x.webp"}, 2, picture + "x.webp"},
      {{"--picture", "x.svgz"}, 2, picture + "x.svgz"},
      {{"--gif", "x.png"}, 2, gif + "x.png"},
      {{"--gif", "x.SVG"}, 2, gif + "x.SVG"},
      {{"--gif", "x.bmp"}, 2, gif + "x.bmp"},
      {{"--gif", "x.tif"}, 2, gif + "x.tif"},
      // Names it writes, or that say no format: what refuses them is only the missing terminal.
      {{"--picture", "x.PNG", "--gif", "x.GIF", "--animate"}, 2, "此选项需要终端" + usage + "--animate"},
      {{"--picture", "x.svg", "--gif", "x.jpg.d/out", "--animate"}, 2, "此选项需要终端" + usage + "--animate"},
      {{"--picture", "x.jpg.png", "--gif", "maze", "--animate"}, 2, "此选项需要终端" + usage + "--animate"},
      // Windows's devices and a file's streams are no files there: ordinary names elsewhere.
      {{"--picture", "aux.png", "--animate"}, 2, windows ? device + "aux.png" : terminal},
      {{"--gif", "out\\Com1.gif", "--animate"}, 2, windows ? device + "out\\Com1.gif" : terminal},
      {{"--picture=lpt9", "--animate"}, 2, windows ? device + "lpt9" : terminal},
      {{"--picture", "NUL", "--animate"}, 2, terminal},
      {{"--picture", "m.txt::$DATA", "--animate"}, 2, windows ? stream + "m.txt::$DATA" : terminal},
      {{"--edit", "C:\\maps\\m.txt:old"}, 2,
       windows ? stream + "C:\\maps\\m.txt:old" : "此选项需要终端" + usage + "--edit"},
      // The worksheet: a PDF's name, its options within their ranges and only with it, and a
      // page that holds the maze at the size asked for.
      {{"--worksheet", "w.png"}, 2, pdf + "w.png"},
      {{"--worksheet=w"}, 2, pdf + "w"},
      {{"--worksheet"}, 2, "选项缺少文件名" + usage + "--worksheet"},
      {{"--worksheet=/dev/null"}, 2, pdf + "/dev/null"},  // a device, but none of its own
      {{"--generate", "5x5", "--count", "0", "--worksheet", "w.pdf"}, 2, count + "0"},
      {{"--generate", "5x5", "--count=1001", "--worksheet", "w.pdf"}, 2, count + "1001"},
      {{"--count", "3"}, 2, "此选项只能与 --generate 同用" + usage + "--count"},
      {{"--generate", "5x5", "--count", "3"}, 2, worksheet + "--count"},
      {{"--generate", "5x5", "--per-page", "3", "--worksheet=w.pdf"}, 2, per_page + "3"},
      {{"--per-page", "4"}, 2, worksheet + "--per-page"},
      {{"--worksheet", "w.pdf", "--cell-mm", "0.99"}, 2, cell_mm + "0.99"},
      {{"--worksheet", "w.pdf", "--cell-mm", "30.01"}, 2, cell_mm + "30.01"},
      {{"--worksheet", "w.pdf", "--cell-mm", "2.345"}, 2, cell_mm + "2.345"},
      {{"--worksheet", "w.pdf", "--cell-mm", "2,5"}, 2, cell_mm + "2,5"},
      {{"--worksheet", "w.pdf", "--cell-mm", ".5"}, 2, cell_mm + ".5"},
      {{"--worksheet", "w.pdf", "--wall-mm", "0.09"}, 2, wall_mm + "0.09"},
      {{"--worksheet", "w.pdf", "--wall-mm=10.5"}, 2, wall_mm + "10.5"},
      {{"--worksheet", "w.pdf", "--paper", "b5"}, 2,
       "纸张应为 a3、a4、a5、letter、legal 或 tabloid" + usage + "b5"},
      {{"--worksheet", "w.pdf", "--paper", "Tabloids"}, 2,
       "纸张应为 a3、a4、a5、letter、legal 或 tabloid" + usage + "Tabloids"},
      {{"--landscape"}, 2, worksheet + "--landscape"},
      {{"--title", "1"}, 2, worksheet + "--title"},
      {{"--note=1"}, 2, worksheet + "--note"},
      // Words a page cannot draw, named by their first such character: beyond the glyph table,
      // beyond ASCII in Latin letters, a control character, a byte that starts no character.
      {{"--worksheet", "w.pdf", "--title", "龙 1"}, 2, unprintable + "--title U+9F99 龙"},
      {{"--worksheet", "w.pdf", "--note", "起点 café"}, 2, unprintable + "--note U+00E9 é"},
      {{"--worksheet", "w.pdf", "--note", "a\tb"}, 2, unprintable + "--note U+0009"},
      {{"--worksheet", "w.pdf", "--title", "ab\x7f"}, 2, unprintable + "--title U+007F"},
      {{"--paper", "letter"}, 2, worksheet + "--paper"},
      {{"--worksheet", "w.pdf", "--paper", "A3", "--landscape", "--title", "第 1 题 (Maze)",
        "--note", "从起点走到终点", "--animate"},
       2, "此选项需要终端" + usage + "--animate"},
      {{"--cell-mm", "5", "--worksheet=w.pdf", "--wall-mm", "1", "--animate"}, 2, "此选项需要终端" + usage + "--animate"},
      {{"--generate", "5x5", "--count", "2", "--worksheet", "w.pdf", "--picture", "p.png"},
       2,
       one_maze + "--picture"},
      {{"--generate", "5x5", "--count", "2", "--worksheet", "w.pdf", "--gif", "p.gif"},
       2,
       one_maze + "--gif"},
      {{"--generate", "5x5", "--search", "astar"}, 2, "此选项不能与 --generate 同用" + usage + "--search"},
      {{"--edit", "m.txt", "--worksheet", "w.pdf"}, 2, "此选项不能与 --edit 同用" + usage + "--worksheet"},
      {{"--generate", "5x5", "--worksheet", "w.pdf", "--picture", "./w.pdf"},
       2,
       "--picture ./w.pdf 与 --worksheet w.pdf 是同一个文件：输出不能写在读入的文件上，两个输出也不能写在同一个文件上" +
           usage_only},
      {{"--generate", "21x21", "--worksheet", "w.pdf", "--paper", "a4", "--cell-mm", "30"},
       2,
       "按 --cell-mm 30 迷宫放不进页面，最大为 12.07 毫米" + usage_only},
      {{"--generate", "21x21", "--worksheet", "w.pdf", "--paper=letter", "--per-page=9",
        "--cell-mm", "3.44"},
       2,
       "按 --cell-mm 3.44 迷宫放不进页面，最大为 3.43 毫米" + usage_only},
      // The largest that fits is suggested only where --cell-mm takes it: 1 mm at least.
      {{"--generate", "85x85", "--worksheet", "w.pdf", "--paper", "a4", "--per-page", "9",
        "--cell-mm", "1.01"},
       2,
       "按 --cell-mm 1.01 迷宫放不进页面，最大为 1 毫米" + usage_only},
      {{"--generate", "87x87", "--worksheet", "w.pdf", "--paper", "a4", "--per-page", "9",
        "--cell-mm", "1"},
       2,
       "按 --cell-mm 1 迷宫放不进页面，最小的 1 毫米也放不下，不用此选项即按放得下的最大值印出" +
           usage_only},
      {{"--generate", "21x21", "--worksheet", "w.pdf", "--paper", "a4", "--cell-mm", "4",
        "--wall-mm", "2"},
       2,
       "--wall-mm 2 应小于格子边长的一半 2 毫米" + usage_only},
      // Half of a cell so small that no wall --wall-mm takes is thinner is no suggestion.
      {{"--generate", "600x600", "--worksheet", "w.pdf", "--paper", "a4", "--per-page", "9",
        "--wall-mm", "0.1"},
       2,
       "--wall-mm 0.1 应小于格子边长的一半，而格子只有 0.15 毫米，放不下最细的 0.1 毫米的墙；"
       "不用此选项即按格子的大小画墙" +
           usage_only},
      {{"--", "-odd"}, 1, "无法读取输入文件：-odd: No such file or directory"},
      {{"/"}, 1, "无法读取输入文件：/: Is a directory"},
      // A name beyond ASCII, as typed (on Windows, beyond what the ANSI code page spells).
      {{"没有 这个.txt"}, 1, "无法读取输入文件：没有 这个.txt: No such file or directory"},
  };
  std::vector<Request> requests;
  for (const Case& c : cases) requests.push_back({"1 1\n0\n", c.arguments});
  const std::vector<ProgramRun> results = run_side_by_side(requests);
  for (size_t i = 0; i < results.size(); ++i) {
    const Case& c = cases[i];
    const ProgramRun& result = results[i];
    std::string name;
    for (const std::string& argument : c.arguments) name += argument + " ";
    EXPECT_EQ(result.exit_status, c.status) << name;
    EXPECT_EQ(result.output, "") << name;
    // The Windows program gives the reasons that POSIX gives for the same case.
    EXPECT_EQ(with_lf(result.errors), expected_output("maze: " + c.error + "\n")) << name;
  }
}

// --rooms RxC is --generate (2R-1)x(2C-1), byte for byte, whatever else shapes the maze: from
// one room to the most a side, odd and even counts, every algorithm, loops, blocks, the farthest
// ends (their line on standard error too) and the texture.
TEST(Generate, RoomsAreTheirBlockMaze) {
  const std::vector<std::pair<int, int>> sizes = {{1, 1},   {1, 2},  {2, 1},   {3, 4},
                                                  {10, 20}, {7, 7},  {500, 1}, {1, 500},
                                                  {33, 16}, {12, 5}, {25, 40}, {500, 500}};
  const std::vector<std::vector<std::string>> shapes = {
      {"--algorithm", "wilson"},
      {"--algorithm", "aldous-broder"},
      {"--algorithm", "backtracker"},
      {"--algorithm", "hunt-and-kill"},
      {"--algorithm", "kruskal"},
      {"--algorithm", "prim"},
      {"--algorithm", "eller"},
      {"--algorithm", "sidewinder"},
      {"--algorithm", "binary-tree"},
      {"--algorithm", "growing-tree:30"},
      {"--algorithm", "recursive-division", "--ends", "farthest"},
      {"--loops", "25", "--measure"},
      {"--walls", "35", "--measure"},
      {},
  };
  std::vector<Request> requests;
  std::vector<std::string> names;
  for (size_t i = 0; i < sizes.size() + shapes.size(); ++i) {
    const auto [rows, columns] = sizes[i % sizes.size()];
    const std::vector<std::string>& shape = shapes[i % shapes.size()];
    const std::string seed = std::to_string(40 + i);
    std::vector<std::string> in_rooms = {"--rooms",
                                         std::to_string(rows) + "x" + std::to_string(columns)};
    std::vector<std::string> in_cells = {
        "--generate", std::to_string(2 * rows - 1) + "x" + std::to_string(2 * columns - 1)};
    for (auto* arguments : {&in_rooms, &in_cells}) {
      arguments->insert(arguments->end(), shape.begin(), shape.end());
      arguments->insert(arguments->end(), {"--seed", seed});
    }
    std::string name;
    for (const std::string& argument : in_rooms) name += argument + " ";
    names.push_back(name);
    requests.push_back({"", in_rooms});
    requests.push_back({"", in_cells});
  }
  const std::vector<ProgramRun> results = run_side_by_side(requests);
  for (size_t i = 0; i < names.size(); ++i) {
    const ProgramRun& rooms = results[2 * i];
    const ProgramRun& cells = results[2 * i + 1];
    EXPECT_EQ(rooms.exit_status, 0) << names[i] << rooms.errors;
    EXPECT_FALSE(rooms.output.empty()) << names[i];
    EXPECT_TRUE(rooms.output == cells.output) << names[i];
    EXPECT_EQ(rooms.errors, cells.errors) << names[i];
  }
}

// Every option whose value is a name takes it in any letter case, and then does just what the
// name in lower case does: the same output, the same line on standard error, the same file.
TEST(CommandLine, NamesInAnyCase) {
  struct Case {
    std::vector<std::string> lower, other;  // the arguments, the name's case apart
    std::string input;
  };
  const std::string maze = "5 7\n0 0 0 0 0 0 0\n0 1 1 1 1 1 0\n0 0 0 1 0 0 0\n1 1 0 1 0 1 1\n"
                           "0 0 0 0 0 0 0\n";
  const Case cases[] = {
      {{"--search", "bfs", "--draw"}, {"--search", "BFS", "--draw"}, maze},
      {{"--search=dead-end-filling", "--draw"}, {"--search=Dead-End-Filling", "--draw"}, maze},
      {{"--generate", "9x11", "--seed", "4", "--algorithm", "kruskal"},
       {"--generate", "9x11", "--seed", "4", "--algorithm", "KRUSKAL"}, ""},
      {{"--generate", "9x11", "--seed", "4", "--algorithm=growing-tree:30"},
       {"--generate", "9x11", "--seed", "4", "--algorithm=Growing-Tree:30"}, ""},
      {{"--generate", "9x11", "--seed", "4", "--ends", "farthest"},
       {"--generate", "9x11", "--seed", "4", "--ends", "FARTHEST"}, ""},
      {{"--generate", "9x11", "--seed", "4", "--ends=corners"},
       {"--generate", "9x11", "--seed", "4", "--ends=Corners"}, ""},
      {{"--generate", "9x11", "--seed", "4", "--worksheet", "w.pdf", "--paper", "letter"},
       {"--generate", "9x11", "--seed", "4", "--worksheet", "w.pdf", "--paper", "LETTER"}, ""},
      {{"--generate", "9x11", "--seed", "4", "--worksheet", "w.pdf", "--paper=a4"},
       {"--generate", "9x11", "--seed", "4", "--worksheet", "w.pdf", "--paper=A4"}, ""},
  };
  // Each case twice, each run with a worksheet's file of its own.
  Folder folder;
  std::vector<Request> requests;
  for (const Case& c : cases) {
    for (const std::vector<std::string>* arguments : {&c.lower, &c.other}) {
      const std::string file = folder / ("w" + std::to_string(requests.size()) + ".pdf");
      Request request = {c.input, *arguments};
      std::replace(request.arguments.begin(), request.arguments.end(), std::string("w.pdf"), file);
      requests.push_back(request);
    }
  }
  const std::vector<ProgramRun> runs = run_side_by_side(requests);
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string name;
    for (const std::string& argument : cases[i].other) name += argument + " ";
    const ProgramRun &lower = runs[2 * i], &other = runs[2 * i + 1];
    EXPECT_EQ(lower.exit_status, 0) << name << lower.errors;
    EXPECT_EQ(other.exit_status, 0) << name << other.errors;
    EXPECT_EQ(other.output, lower.output) << name;
    // The line that names what was written names each run's own file.
    const auto named_alike = [&](std::string errors, size_t run) {
      const std::string file = folder / ("w" + std::to_string(run) + ".pdf");
      for (size_t at; (at = errors.find(file)) != std::string::npos;)
        errors.replace(at, file.size(), "w.pdf");
      return errors;
    };
    EXPECT_EQ(named_alike(other.errors, 2 * i + 1), named_alike(lower.errors, 2 * i)) << name;
    EXPECT_TRUE(read_file(folder / ("w" + std::to_string(2 * i + 1) + ".pdf")) ==
                read_file(folder / ("w" + std::to_string(2 * i) + ".pdf")))
        << name << ": the worksheets differ";
  }
}

// --stats: one line on standard error in the texts' character set, standard output as without
// it. The 5 x 6 maze of the README: the depth-first path enters a dead end of three cells.
TEST(CommandLine, StatsLine) {
  const std::string maze = "5 6\n0 0 0 1 0 0\n1 1 0 1 0 1\n0 0 0 0 0 1\n0 1 1 1 0 0\n0 0 0 1 1 0\n";
  struct Case {
    std::string input;
    std::vector<std::string> arguments;
    std::string figures;  // the line up to its time
  };
  std::string open_ground = "200 200\n";
  for (int cell = 0; cell < 200 * 200; ++cell) open_ground += "0 ";
  const Case cases[] = {
      {maze, {"--stats"}, "深度优先：路径 10 格，走过 13 格，退回 3 次，用时 "},
      // Long enough to take a measurable time.
      {open_ground, {"--stats"}, "深度优先：路径 39801 格，走过 39801 格，退回 0 次，用时 "},
      // No maze, no search: no line.
      {"", {"--stats"}, ""},
      {"0 0\n", {"--stats", "--shortest"}, ""},
      // A maze without cells (a negative size): nothing searched, no figures, no table.
      {"-2 3\n", {"--stats"}, ""},
      {"3 -2\n", {"--stats", "--compare"}, ""},
      {maze, {"--stats", "--shortest"}, "广度优先：路径 10 格，到达 17 格，用时 "},
      // Without a path the search leaves the start too: entered minus retreats is the path, 0.
      {"2 2\n0 1\n1 0\n", {"--stats"}, "深度优先：没有路径，走过 1 格，退回 1 次，用时 "},
      {"2 2\n0 1\n1 0\n", {"--stats", "--shortest"}, "广度优先：没有路径，到达 1 格，用时 "},
      {maze, {"--stats", "--search=astar"}, "A*：路径 10 格，到达 12 格，展开 9 格，用时 "},
      {maze,
       {"--stats", "--search", "greedy"},
       "贪心最佳优先：路径 10 格，到达 12 格，展开 9 格，用时 "},
      {"2 2\n0 1\n1 0\n",
       {"--stats", "--search=astar"},
       "A*：没有路径，到达 1 格，展开 1 格，用时 "},
      {"2 2\n0 1\n1 0\n",
       {"--stats", "--search=greedy"},
       "贪心最佳优先：没有路径，到达 1 格，展开 1 格，用时 "},
      // The walkers: steps walked; a walker that cannot move; one that walks round and round.
      {maze, {"--stats", "--search=left-hand"}, "左手沿墙：路径 10 格，走过 13 格，走了 15 步，用时 "},
      {maze, {"--stats", "--search=right-hand"}, "右手沿墙：路径 10 格，走过 16 格，走了 21 步，用时 "},
      {maze, {"--stats", "--search=tremaux"}, "特雷莫记号法：路径 10 格，走过 13 格，走了 15 步，用时 "},
      {"2 2\n0 1\n1 0\n",
       {"--stats", "--search=left-hand"},
       "左手沿墙：没有路径，走过 1 格，走了 0 步，用时 "},
      {"5 5\n0 0 0 0 0\n0 0 0 0 0\n0 0 1 0 0\n0 0 0 0 0\n0 0 0 0 0\n",
       {"--stats", "--search=right-hand", "--target=3,4"},
       "右手沿墙：没有找到终点，绕圈 16 步，走过 16 格，走了 17 步，用时 "},
      // Round four cells from the second: the step back onto it closes the loop and is walked.
      {"3 3\n0 0 1\n0 0 1\n1 1 0\n",
       {"--stats", "--search=left-hand", "--start=1,2"},
       "左手沿墙：没有找到终点，绕圈 4 步，走过 4 格，走了 4 步，用时 "},
      {maze,
       {"--stats", "--search=dead-end-filling"},
       "死路填充：路径 10 格，走过 10 格，退回 0 次，填掉 9 格，用时 "},
      {"2 2\n0 1\n1 0\n",
       {"--stats", "--search=dead-end-filling"},
       "死路填充：没有路径，走过 1 格，退回 1 次，填掉 0 格，用时 "},
  };
  // Each case, and the same without --stats.
  std::vector<Request> requests;
  for (const Case& c : cases) {
    requests.push_back({c.input, c.arguments});
    requests.push_back({c.input, {c.arguments.begin() + 1, c.arguments.end()}});
  }
  const std::vector<ProgramRun> results = run_side_by_side(requests);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string& input = c.input;
    const ProgramRun& result = results[2 * i];
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output, results[2 * i + 1].output) << c.figures;
    const std::string errors = with_lf(result.errors);
    if (c.figures.empty()) {
      EXPECT_EQ(errors, "") << "a line without a maze";
      continue;
    }
    const std::string start = expected_output("maze: " + c.figures);
    const std::string end = expected_output(" 毫秒\n");
    ASSERT_EQ(errors.rfind(start, 0), 0u) << errors;
    ASSERT_GT(errors.size(), start.size() + end.size());
    EXPECT_EQ(errors.compare(errors.size() - end.size(), end.size(), end), 0) << errors;
    const std::string time = errors.substr(start.size(), errors.size() - start.size() - end.size());
    EXPECT_EQ(time.find_first_not_of("0123456789."), std::string::npos) << time;
    if (input == open_ground) {
      EXPECT_GT(std::stod(time), 0.0) << "no time measured";
    }
  }
}

// --compare: standard output as without it; on standard error, after the --stats line, a
// heading and a row for each search with that search's --stats figures, every line as wide in a
// terminal as the others.
TEST(CommandLine, CompareTable) {
  const std::string mazes[] = {
      "5 6\n0 0 0 1 0 0\n1 1 0 1 0 1\n0 0 0 0 0 1\n0 1 1 1 0 0\n0 0 0 1 1 0\n",
      "5 3\n0 0 0\n1 0 0\n0 0 0\n1 0 1\n0 0 0\n",
      "2 2\n0 1\n1 0\n",
  };
  const char* names[] = {"dfs",       "bfs",        "astar",   "greedy",
                         "left-hand", "right-hand", "tremaux", "dead-end-filling"};
  // The figures of a --stats line, or of a row: its whole numbers before the time, in order.
  const auto numbers = [](const std::string& text) {
    std::vector<std::string> found;
    std::string number;
    for (const char c : text + " ") {
      if (c >= '0' && c <= '9') {
        number += c;
      } else {
        if (!number.empty() && c != '.') found.push_back(number);
        if (c == '.') found.push_back("time");
        number.clear();
      }
    }
    found.erase(std::find(found.begin(), found.end(), "time"), found.end());
    return found;
  };
  // Columns in a terminal: every character beyond ASCII here is Chinese, two columns wide:
  // three bytes in UTF-8, two in GBK.
  const auto width = [](const std::string& line) {
    size_t columns = 0;
    for (const char c : line) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80 || windows) columns += 1;
      if (byte >= 0xe0 && !windows) columns += 2;
    }
    return columns;
  };
  // For each maze: the table, the run without options, and each search's --stats alone.
  std::vector<Request> requests;
  for (const std::string& maze : mazes) {
    requests.push_back({maze, {"--stats", "--compare"}});
    requests.push_back({maze, {}});
    for (const char* name : names)
      requests.push_back({maze, {"--stats", std::string("--search=") + name}});
  }
  const std::vector<ProgramRun> results = run_side_by_side(requests);
  auto result = results.begin();
  for (const std::string& maze : mazes) {
    const ProgramRun& compared = *result++;
    EXPECT_EQ(compared.exit_status, 0);
    EXPECT_EQ(compared.output, result++->output) << maze;
    std::istringstream errors(with_lf(compared.errors));
    std::string stats_line, heading, row;
    std::getline(errors, stats_line);
    std::getline(errors, heading);
    EXPECT_EQ(heading.substr(0, heading.find(' ')), expected_output("搜索")) << maze;
    for (const char* name : names) {
      ASSERT_TRUE(std::getline(errors, row)) << maze;
      EXPECT_EQ(row.substr(0, row.find(' ')), name) << maze;
      EXPECT_EQ(width(row), width(heading)) << row;
      const ProgramRun& alone = *result++;
      std::vector<std::string> shown = numbers(row);
      // Breadth first's --stats line tells no cells expanded.
      if (name == std::string("bfs") && !shown.empty()) shown.pop_back();
      EXPECT_EQ(shown, numbers(alone.errors)) << name << ": " << row << " against " << alone.errors;
    }
    EXPECT_FALSE(std::getline(errors, row)) << "a line after the table: " << row;
  }
}

// A file whose name starts with "-" is read after "--"; "-" is standard input.
TEST(CommandLine, FileNamedLikeAnOption) {
  char folder[] = "/tmp/maze-odd-name-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::ofstream(std::string(folder) + "/-odd-name") << "2 2\n0 0\n1 0\n";
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  const ProgramRun named = run_full("", {}, {}, {"--draw", "--", "-odd-name"});
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
  const std::string expected = std::string(kMazeHead) + "(1,1)->(1,2)->(2,2)\n**\n#*\n" + kClosing;
  EXPECT_EQ(named.exit_status, 0) << named.errors;
  EXPECT_EQ(with_lf(named.output), expected_output(expected));
  EXPECT_EQ(with_lf(run_full("2 2\n0 0\n1 0\n", {}, {}, {"--draw", "-"}).output),
            expected_output(expected));
}

// The same recipe gives the same bytes (the stored cases pin them on every platform); without
// a seed, two runs differ.
TEST(Generate, SeedMakesItRepeatable) {
  const std::vector<std::string> recipe = {"--generate", "50x50", "--loops", "10"};
  std::vector<std::string> seeded = recipe;
  seeded.insert(seeded.end(), {"--seed", "123"});
  const ProgramRun first = run_full("", {}, {}, seeded);
  EXPECT_EQ(first.exit_status, 0);
  EXPECT_EQ(first.output, run_full("", {}, {}, seeded).output);
  EXPECT_NE(run_full("", {}, {}, recipe).output, run_full("", {}, {}, recipe).output);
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
      // Names that no system installs, so that the C library cannot answer and the name
      // decides, in any letter case.
      {{"LANG=xx_XX.gbk"}, true},
      {{"LC_CTYPE=xx_XX.Gb2312"}, true},
      {{"LC_ALL=xx_XX.gb18030@stroke"}, true},
      {{"LANG=xx_XX.utf8"}, false},
      {{"LANG=xx_XX"}, false},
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

// A failure to write standard output or to read standard input ends in status 1 and one line
// on standard error; the output that did get through is what a clean run writes.
TEST(Failures, ReportedNotHidden) {
  const std::string maze = "2 2\n0 0\n0 0\n";
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  const int folder = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int closed_pipe[2];
  ASSERT_EQ(pipe2(closed_pipe, O_CLOEXEC), 0);
  close(closed_pipe[0]);
  struct Case {
    const char* name;
    Streams streams;
    bool ignore_sigpipe;
    std::string error;  // the line on standard error, before the system's reason
    int reason;         // the errno value the reason stands for
  };
  const Case cases[] = {
      {"output full", {-1, full}, false, "无法写入标准输出：", ENOSPC},
      {"output closed", {-1, Streams::kClosed}, false, "无法写入标准输出：", EBADF},
      {"pipe closed, SIGPIPE ignored", {-1, closed_pipe[1]}, true, "无法写入标准输出：", EPIPE},
      {"input a folder", {folder, -1}, false, "无法读取标准输入：", EISDIR},
  };
  for (const Case& c : cases) {
    if (c.ignore_sigpipe) std::signal(SIGPIPE, SIG_IGN);
    const ProgramRun result = run_full(maze, {}, c.streams);
    if (c.ignore_sigpipe) std::signal(SIGPIPE, SIG_DFL);
    EXPECT_EQ(result.exit_status, 1) << c.name;
    const std::string line = "maze: " + expected_output(c.error);
    EXPECT_EQ(with_lf(result.errors).rfind(line, 0), 0u) << c.name << ": " << result.errors;
    EXPECT_EQ(with_lf(result.errors), line + std::strerror(c.reason) + "\n") << c.name;
    // A read error ends the input: the texts are those of an empty input.
    if (c.streams.input >= 0) {
      EXPECT_EQ(with_lf(result.output), run("")) << c.name;
    }
  }
  close(full);
  close(folder);
  close(closed_pipe[1]);
}

// A line that standard error does not take is a failure, though standard output took all.
TEST(Failures, LostErrorLine) {
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  for (const int errors : {full, Streams::kClosed}) {
    const ProgramRun result = run_full("1 1\n0\n", {}, {-1, -1, errors}, {"--stats"});
    EXPECT_EQ(result.exit_status, 1) << (errors == full ? "/dev/full" : "closed");
    EXPECT_EQ(result.output, run_full("1 1\n0\n").output);
  }
  close(full);
}

// SIGPIPE keeps its default action: a closed pipe ends the program as it ends cat.
TEST(Failures, ClosedPipeKillsByDefault) {
  if (windows) GTEST_SKIP() << "no SIGPIPE on Windows";
  int closed_pipe[2];
  ASSERT_EQ(pipe2(closed_pipe, O_CLOEXEC), 0);
  close(closed_pipe[0]);
  const ProgramRun run = run_full("1 1\n0\n", {}, {-1, closed_pipe[1]});
  close(closed_pipe[1]);
  EXPECT_EQ(run.signal, SIGPIPE);
  EXPECT_EQ(run.errors, "");
}

// A non-blocking input with no data yet is waited on, not taken for ended.
TEST(Failures, NonBlockingInputIsWaitedOn) {
  int input[2];
  ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
  fcntl(input[0], F_SETFL, fcntl(input[0], F_GETFL) | O_NONBLOCK);
  std::thread typist([&] {
    for (const char* part : {"2 2\n", "0 0\n", "0 0\n"}) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      if (write(input[1], part, std::strlen(part)) < 0) break;
    }
    close(input[1]);
  });
  const ProgramRun run = run_full("", {}, {input[0], -1});
  typist.join();
  close(input[0]);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(with_lf(run.output),
            expected_output(std::string(kMazeHead) + "(1,1)->(1,2)->(2,2)\n" + kClosing));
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
  program_path = argument_value(argc, argv, "--program");
  cases_directory = argument_value(argc, argv, "--cases");
  for (int i = 1; i < argc; ++i) windows = windows || std::string(argv[i]) == "--windows";
  if (program_path.empty() || cases_directory.empty()) {
    std::fprintf(stderr, "usage: %s --program=PATH --cases=DIR [--windows]\n", argv[0]);
    return 2;
  }
  if (windows) keep_wine_up();
  return RUN_ALL_TESTS();
}
