// --worksheet's answers and commands end to end: each search's answer line says what the
// dialogue says that search did, and names it; each command under a maze, read back with
// pdftotext and run through a shell, makes that maze again, byte for byte, and answers it as
// the page does; file names a shell would misread are spelled so that it does not.
//
//   worksheet_answers_test --program=PATH
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

#include "program_runner.h"

namespace {

std::string program_path;

// Standard output of a tool that must succeed.
std::string tool(const std::vector<std::string>& command) {
  const ProgramRun run = run_program(command, "", {});
  EXPECT_EQ(run.exit_status, 0) << command[0] << ": " << run.errors;
  return run.output;
}

// `command` run by a POSIX shell in `folder`, where "maze" is the program under test.
ProgramRun shell(const Folder& folder, const std::string& command, const std::string& input = "") {
  const std::filesystem::path bin = folder.path() / ".bin";
  if (!std::filesystem::exists(bin / "maze")) {
    std::filesystem::create_directory(bin);
    std::filesystem::create_symlink(std::filesystem::absolute(program_path), bin / "maze");
  }
  return run_program({"/bin/sh", "-c",
                      "PATH='" + bin.string() + "':$PATH; export PATH; cd '" +
                          folder.path().string() + "' && " + command},
                     input, {});
}

// A code point in UTF-8.
std::string utf8(unsigned code) {
  std::string out;
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  if (code < 0x800) {
    out += static_cast<char>(0xc0 | code >> 6);
  } else {
    out += static_cast<char>(0xe0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3f));
  }
  return out + static_cast<char>(0x80 | (code & 0x3f));
}

// The words of each page of `pdf`, a line for each baseline, in the order drawn. pdftotext
// sees only the ASCII set in Helvetica; the Chinese characters are outlines drawn as forms
// (/G<code> Do), read here from the page's own operators.
std::vector<std::vector<std::string>> page_words(const std::string& pdf, const Folder& folder) {
  const std::string plain = folder / "plain.pdf";
  tool({"qpdf", "--qdf", "--object-streams=disable", pdf, plain});
  const std::string bytes = read_file(plain);
  std::vector<std::vector<std::string>> pages;
  for (size_t at = bytes.find("%% Contents for page "); at != std::string::npos;
       at = bytes.find("%% Contents for page ", at + 1)) {
    const size_t begin = bytes.find("stream\n", at), end = bytes.find("endstream", begin);
    std::istringstream content(bytes.substr(begin, end - begin));
    std::vector<std::string> lines;
    std::string line, last_y, text;
    // "q s 0 0 s x y cm /G<code> Do Q" and "BT /F1 s Tf x y Td (...) Tj ET".
    const auto add = [&](const std::string& y, const std::string& words) {
      if (y != last_y && !line.empty()) lines.push_back(line), line.clear();
      last_y = y;
      line += words;
    };
    while (std::getline(content, text)) {
      std::istringstream ops(text);
      std::vector<std::string> tokens;
      for (std::string token; ops >> token;) tokens.push_back(token);
      const size_t size = tokens.size();
      if (size >= 9 && tokens[0] == "q" && tokens[size - 2] == "Do" &&
          tokens[size - 3].rfind("/G", 0) == 0) {
        add(tokens[6], utf8(static_cast<unsigned>(std::stoul(tokens[size - 3].substr(2)))));
      } else if (size >= 8 && tokens[0] == "BT" && tokens[6] == "Td") {
        const size_t open = text.find('('), close = text.rfind(") Tj");
        std::string words;
        for (size_t i = open + 1; i < close; ++i) {
          if (text[i] == '\\') ++i;
          words += text[i];
        }
        add(tokens[5], words);
      }
    }
    if (!line.empty()) lines.push_back(line);
    pages.push_back(lines);
  }
  return pages;
}

// Whether `lines` hold `line` exactly.
bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& each : lines) {
    if (each == line) return true;
  }
  return false;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += "  " + line + "\n";
  return all;
}

// The searches, and their names as the pages and the dialogue's reports give them.
const std::map<std::string, std::string> kSearchNames = {
    {"dfs", "深度优先搜索"},        {"bfs", "广度优先搜索"},          {"astar", "A* 搜索"},
    {"greedy", "贪心最佳优先搜索"}, {"left-hand", "左手沿墙"},        {"right-hand", "右手沿墙"},
    {"tremaux", "特雷莫记号法"},    {"dead-end-filling", "死路填充"},
};

// A 7 x 7 maze with a loop round an island: the target (4,3) is on the island's inner side,
// which no wall follower from the outer wall reaches; the shortest path has 14 cells.
const char kIsland[] =
    "7 7\n0 0 0 0 0 0 0\n0 1 1 1 1 1 0\n0 1 0 0 0 1 0\n0 1 0 1 0 1 0\n0 1 0 0 0 1 0\n"
    "0 1 1 0 1 1 0\n0 0 0 0 0 0 0\n";
// A maze whose target (5,5) is walled off.
const char kWalledOff[] = "5 5\n0 0 0 0 0\n0 0 0 0 0\n0 0 0 1 1\n0 0 0 1 0\n0 0 0 1 0\n";

// The cells of the path that the dialogue printed, "(r,c)->...->(r,c)"; 0 for none.
size_t printed_path_cells(const std::string& output) {
  const size_t first = output.find("(1,1)->");
  if (first == std::string::npos) return 0;
  size_t cells = 1;
  for (size_t at = output.find("->", first); at != std::string::npos;
       at = output.find("->", at + 1)) {
    ++cells;
  }
  return cells;
}

// Every search on a maze where the wall followers walk in circles, one with no path, and a
// perfect maze where every search succeeds: the answer line says, in the dialogue's words,
// what the dialogue says that search did there, and names the search. The breadth-first
// answer's length is the shortest path's, the walkers' their own.
TEST(WorksheetAnswers, SayWhatEachSearchDid) {
  Folder folder;
  const ProgramRun made = run_program({program_path, "--generate", "15x15", "--seed", "3"}, "", {});
  ASSERT_EQ(made.exit_status, 0);
  struct Maze {
    std::string name, text, target;
    size_t shortest;  // the shortest path's cells, 0 for none
  };
  const Maze mazes[] = {{"island", kIsland, "4,3", 14},
                        {"walled off", kWalledOff, "5,5", 0},
                        {"perfect", made.output, "15,15", 0}};
  int loops = 0, paths = 0, none = 0;
  for (const Maze& maze : mazes) {
    std::ofstream(folder / "m.txt") << maze.text;
    for (const auto& [search, name] : kSearchNames) {
      SCOPED_TRACE(maze.name + ", " + search);
      const std::string pdf = folder / "w.pdf";
      const ProgramRun run =
          run_program({program_path, "--worksheet", pdf, "--paper", "a4", "--search", search,
                       "--target", maze.target, folder / "m.txt"},
                      "", {});
      ASSERT_EQ(run.exit_status, 0) << run.errors;
      const std::vector<std::vector<std::string>> pages = page_words(pdf, folder);
      ASSERT_EQ(pages.size(), 2u);
      // What the dialogue said: a walk in circles with its steps, a path, or none.
      std::string expected = "第 1 题答案（" + name + "）：";
      const std::string circles = "沿墙走了 ";
      const size_t walked = run.output.find(circles);
      if (walked != std::string::npos) {
        expected += run.output.substr(walked, run.output.find('\n', walked) - walked);
        ++loops;
      } else if (const size_t cells = printed_path_cells(run.output)) {
        expected += "路径 " + std::to_string(cells) + " 格";
        if (search == "bfs" && maze.shortest) {
          EXPECT_EQ(cells, maze.shortest);
        }
        ++paths;
      } else {
        ASSERT_NE(run.output.find("没有可走的路径!"), std::string::npos) << run.output;
        expected += "没有可走的路径";
        ++none;
      }
      EXPECT_TRUE(has_line(pages[1], expected)) << "wanted " << expected << ", page:\n"
                                                << joined(pages[1]);
      // The puzzle gives nothing away.
      EXPECT_FALSE(has_line(pages[0], expected)) << joined(pages[0]);
    }
  }
  // Both kinds of answer, and the circles, were met.
  EXPECT_GE(loops, 4);
  EXPECT_GE(paths, 12);
  EXPECT_GE(none, 6);
}

// The commands under the puzzles, as pdftotext reads them, in order.
std::vector<std::string> commands(const std::string& pdf, int puzzle_pages) {
  std::vector<std::string> found;
  for (int page = 1; page <= puzzle_pages; ++page) {
    std::istringstream text(tool({"pdftotext", "-layout", "-f", std::to_string(page), "-l",
                                  std::to_string(page), pdf, "-"}));
    for (std::string line; std::getline(text, line);) {
      const size_t at = line.find("maze ");
      if (at != std::string::npos) found.push_back(line.substr(at));
    }
  }
  return found;
}

// The mazes that --generate wrote, each as its own text.
std::vector<std::string> maze_texts(const std::string& output) {
  std::istringstream in(output);
  std::vector<std::string> texts;
  for (std::string head; std::getline(in, head);) {
    int rows = 0;
    std::istringstream(head) >> rows;
    std::string text = head + "\n";
    for (std::string row; rows-- > 0 && std::getline(in, row);) text += row + "\n";
    texts.push_back(text);
  }
  return texts;
}

// The ends that --generate reported for mazes away from the corners, in order.
std::vector<std::string> reported_ends(const std::string& errors) {
  std::vector<std::string> ends;
  for (size_t at = errors.find("--start "); at != std::string::npos;
       at = errors.find("--start ", at + 1)) {
    ends.push_back(errors.substr(at, errors.find('\n', at) - at));
  }
  return ends;
}

// Generated worksheets with every option that shapes a maze and its answer, a shape's file
// named as a shell misreads: each command, run back through a shell, writes the very maze
// text that the worksheet's run wrote, and hands it to the dialogue with the search and the
// ends that the page answers with.
TEST(WorksheetAnswers, GeneratedCommandsMakeThePuzzleAgain) {
  struct Case {
    std::string options;  // after "maze --worksheet w.pdf --paper a4 --per-page 2"
    std::string search;   // named, or ""
    int count;
    bool away_from_corners;
  };
  const Case cases[] = {
      {"--generate 15x15 --seed 7 --count 2 --search left-hand", "left-hand", 2, false},
      {"--generate 11x17 --walls 30 --seed 8 --search dfs", "dfs", 1, false},
      {"--generate 21x21 --algorithm backtracker --loops 20 --seed 9 --ends farthest --count 2 "
       "--shortest",
       "bfs", 2, true},
      {"--generate 21x21 --algorithm kruskal --seed 10 --mask ./-t\\'s\\ mask.txt --count 3 "
       "--search tremaux",
       "tremaux", 3, true},
      {"--generate 9x9 --seed 11 --algorithm prim", "", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    Folder folder;
    {
      std::ofstream art(folder / "-t's mask.txt");
      for (int row = 0; row < 21; ++row) {
        for (int column = 0; column < 21; ++column)
          art << (row < 7 || (column >= 7 && column <= 13) ? '#' : '.');
        art << '\n';
      }
    }
    const ProgramRun run =
        shell(folder, "maze --worksheet w.pdf --paper a4 --per-page 2 " + c.options);
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    const std::vector<std::string> texts = maze_texts(run.output);
    ASSERT_EQ(static_cast<int>(texts.size()), c.count);
    const std::vector<std::string> ends = reported_ends(run.errors);
    ASSERT_EQ(ends.size(), c.away_from_corners ? texts.size() : 0u) << run.errors;
    const std::vector<std::string> lines = commands(folder / "w.pdf", (c.count + 1) / 2);
    ASSERT_EQ(lines.size(), texts.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(lines[i]);
      const size_t pipe = lines[i].find(" | ");
      ASSERT_EQ(pipe != std::string::npos, !c.search.empty());
      const ProgramRun maze = shell(folder, lines[i].substr(0, pipe));
      ASSERT_EQ(maze.exit_status, 0) << maze.errors;
      EXPECT_EQ(maze.output, texts[i]);
      if (c.search.empty()) continue;
      // The dialogue answers as the page does: the search named, between the maze's ends.
      const ProgramRun answered = shell(folder, lines[i]);
      ASSERT_EQ(answered.exit_status, 0) << answered.errors;
      const ProgramRun expected = shell(
          folder, "maze --search " + c.search + " " + (ends.empty() ? "" : ends[i]), texts[i]);
      EXPECT_EQ(answered.output, expected.output);
    }
  }
}

// A file's maze: the command names the file as a shell reads it back, with the search and the
// ends that the command line gave, and run back it answers exactly as the worksheet's run did;
// a maze typed in on standard input, or in a shape read from it, has no command.
TEST(WorksheetAnswers, FileCommandsMakeThePuzzleAgain) {
  struct Case {
    std::string file;     // as the folder holds it
    std::string given;    // the file and the options, as the worksheet's run was typed
    std::string command;  // under the puzzle
  };
  const Case cases[] = {
      {"-odd.txt", "--search right-hand --start 1,3 --target 9,15 -- -odd.txt",
       "maze ./-odd.txt --search right-hand --start 1,3 --target 9,15"},
      {"it's.txt", "\"it's.txt\" --shortest", "maze 'it'\\''s.txt' --search bfs"},
      {"a b&c.txt", "'a b&c.txt' --target 7,7", "maze 'a b&c.txt' --target 7,7"},
      {"plain.txt", "plain.txt --search greedy --start 15,1",
       "maze plain.txt --search greedy --start 15,1"},
  };
  const ProgramRun made =
      run_program({program_path, "--generate", "15x15", "--seed", "5", "--loops", "10"}, "", {});
  ASSERT_EQ(made.exit_status, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    Folder folder;
    std::ofstream(folder / c.file) << made.output;
    const ProgramRun run = shell(folder, "maze --worksheet w.pdf --paper a4 " + c.given);
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    const std::vector<std::string> lines = commands(folder / "w.pdf", 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.command);
    const ProgramRun again = shell(folder, lines[0]);
    EXPECT_EQ(again.exit_status, 0) << again.errors;
    EXPECT_EQ(again.output, run.output);
  }
  Folder folder;
  const ProgramRun typed = shell(folder, "maze --worksheet w.pdf --paper a4", made.output);
  ASSERT_EQ(typed.exit_status, 0) << typed.errors;
  EXPECT_TRUE(commands(folder / "w.pdf", 1).empty());
  const ProgramRun dash = shell(folder, "maze --worksheet w.pdf --paper a4 -", made.output);
  ASSERT_EQ(dash.exit_status, 0) << dash.errors;
  EXPECT_TRUE(commands(folder / "w.pdf", 1).empty());
  // Nor a generated maze in a shape read from standard input.
  std::string shape;
  for (int row = 0; row < 9; ++row) shape += row < 3 ? "#########\n" : "...###...\n";
  const ProgramRun shaped = shell(
      folder, "maze --generate 9x9 --algorithm prim --seed 1 --mask - --worksheet w.pdf", shape);
  ASSERT_EQ(shaped.exit_status, 0) << shaped.errors;
  EXPECT_TRUE(commands(folder / "w.pdf", 1).empty());
}

// Whether the maze text `text` (as --generate writes it) has a way from (1,1) to its last
// cell: a plain breadth-first search over the four neighbours of each open cell.
bool has_way_through(const std::string& text) {
  std::istringstream in(text);
  int rows = 0, columns = 0;
  in >> rows >> columns;
  std::vector<int> cells(static_cast<size_t>(rows) * columns);
  for (int& cell : cells) in >> cell;
  if (!in || cells.empty() || cells.front() != 0 || cells.back() != 0) return false;
  std::vector<bool> seen(cells.size());
  std::queue<int> next;
  next.push(0);
  seen[0] = true;
  while (!next.empty()) {
    const int at = next.front();
    next.pop();
    if (at == rows * columns - 1) return true;
    const int row = at / columns, column = at % columns;
    const int steps[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (const auto& step : steps) {
      const int r = row + step[0], c = column + step[1];
      if (r < 0 || c < 0 || r >= rows || c >= columns) continue;
      const int to = r * columns + c;
      if (cells[to] == 0 && !seen[to]) seen[to] = true, next.push(to);
    }
  }
  return false;
}

// Worksheets of --walls at high percentages: the puzzles are the first `count` seeds from the
// given one whose mazes, as --generate alone makes them, the test's own search finds a way
// through (seeds past the largest wrapping round to 0); each command names that seed, and run
// back through a shell makes that very maze, byte for byte.
TEST(WorksheetAnswers, WallsPuzzlesAllHaveAWayThrough) {
  struct Case {
    std::string recipe;  // what the command under each maze repeats, but its seed
    uint64_t seed;
    int count;
    std::string search;  // named, or ""
  };
  const Case cases[] = {
      {"--generate 11x11 --walls 45", 1, 8, ""},
      {"--generate 15x21 --walls 40", 77, 4, "dfs"},
      {"--rooms 4x6 --walls 42", 5, 6, ""},
      {"--generate 10x12 --walls 38", 1000, 4, "left-hand"},
      {"--generate 9x9 --walls 40", 18446744073709551613u, 4, ""},
      {"--generate 1x30 --walls 10", 3, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recipe);
    Folder folder;
    // The seeds the test's own search takes, with their mazes.
    std::vector<uint64_t> seeds;
    std::vector<std::string> mazes;
    for (uint64_t seed = c.seed; static_cast<int>(seeds.size()) < c.count; ++seed) {
      ASSERT_LT(seed - c.seed, 1000u);
      const ProgramRun made = shell(folder, "maze " + c.recipe + " --seed " + std::to_string(seed));
      ASSERT_EQ(made.exit_status, 0) << made.errors;
      if (has_way_through(made.output)) seeds.push_back(seed), mazes.push_back(made.output);
    }
    // Else the case shows nothing of the skipping.
    EXPECT_GT(seeds.back() - c.seed + 1, static_cast<uint64_t>(c.count));
    const std::string named = c.search.empty() ? "" : " --search " + c.search;
    const ProgramRun run =
        shell(folder, "maze --worksheet w.pdf --paper a4 --per-page 2 " + c.recipe + " --seed " +
                          std::to_string(c.seed) + " --count " + std::to_string(c.count) + named);
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    EXPECT_EQ(maze_texts(run.output), mazes);
    const std::vector<std::string> lines = commands(folder / "w.pdf", (c.count + 1) / 2);
    ASSERT_EQ(lines.size(), seeds.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string remake = "maze " + c.recipe + " --seed " + std::to_string(seeds[i]);
      EXPECT_EQ(lines[i], remake + (c.search.empty() ? "" : " | maze" + named));
      const ProgramRun again = shell(folder, lines[i].substr(0, lines[i].find(" | ")));
      EXPECT_EQ(again.exit_status, 0) << again.errors;
      EXPECT_EQ(again.output, mazes[i]) << lines[i];
      EXPECT_TRUE(has_way_through(again.output)) << lines[i];
    }
  }
}

// Where no seed of the thousand tried makes a maze with a way through, a line says so, status
// 1, and no worksheet is written; a later puzzle that finds none likewise.
TEST(WorksheetAnswers, NoWayThroughInAThousandSeeds) {
  struct Case {
    std::string options;
    std::string line;
  };
  const Case cases[] = {
      {"--generate 11x11 --walls 90 --seed 1",
       "maze: 1000 个迷宫（种子 1 到 1000）都没有从起点到终点的路径，未写入练习页：w.pdf\n"},
      {"--rooms 20x20 --walls 75 --seed 18446744073709551000",
       "maze: 1000 个迷宫（种子 18446744073709551000 到 383）都没有从起点到终点的路径，"
       "未写入练习页：w.pdf\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    Folder folder;
    const ProgramRun run = shell(folder, "maze --worksheet w.pdf " + c.options);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.errors, c.line);
    EXPECT_EQ(run.output, "");
    EXPECT_FALSE(std::filesystem::exists(folder / "w.pdf"));
  }
}

// Under each puzzle its number, in rooms where it is drawn with thin walls, and for a maze
// without a path from its start to its target a line that says so, whatever the search did:
// a wall follower in circles round an island that a path reaches gets no such line.
TEST(WorksheetAnswers, PuzzleCaptionsGiveRoomsAndAMissingWay) {
  const ProgramRun odd = run_program({program_path, "--generate", "15x15", "--seed", "3"}, "", {});
  const ProgramRun even = run_program({program_path, "--generate", "14x20", "--seed", "3"}, "", {});
  ASSERT_EQ(odd.exit_status, 0);
  ASSERT_EQ(even.exit_status, 0);
  struct Case {
    std::string name, text, options, number;
    bool no_way;
  };
  const Case cases[] = {
      {"walled off", kWalledOff, "--target 5,5", "第 1 题", true},
      {"walled off, a walker", kWalledOff, "--search right-hand", "第 1 题", true},
      {"island", kIsland, "--target 4,3 --search left-hand", "第 1 题", false},
      {"perfect, odd", odd.output, "", "第 1 题（8 x 8 个房间）", false},
      {"perfect, even", even.output, "--search dfs", "第 1 题（7 x 10 个房间）", false},
      {"perfect, target in a wall", odd.output, "--target 2,2", "第 1 题", true},
  };
  const std::string no_way = "这个迷宫没有从起点到终点的路径";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    std::ofstream(folder / "m.txt") << c.text;
    const ProgramRun run =
        shell(folder, "maze --worksheet w.pdf --paper a4 " + c.options + " m.txt");
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    const std::vector<std::vector<std::string>> pages = page_words(folder / "w.pdf", folder);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(has_line(pages[0], c.number)) << joined(pages[0]);
    EXPECT_EQ(has_line(pages[0], no_way), c.no_way) << joined(pages[0]);
    // The answer says it its own way.
    EXPECT_FALSE(has_line(pages[1], no_way)) << joined(pages[1]);
  }
  // A generated worksheet in rooms says them as --rooms gave them.
  Folder folder;
  const ProgramRun run = shell(folder, "maze --worksheet w.pdf --rooms 6x9 --seed 2");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  EXPECT_TRUE(has_line(page_words(folder / "w.pdf", folder)[0], "第 1 题（6 x 9 个房间）"));
  EXPECT_EQ(commands(folder / "w.pdf", 1),
            std::vector<std::string>{"maze --rooms 6x9 --algorithm wilson --seed 2"});
}

}  // namespace

int main(int argc, char** argv) {
  if (!read_program_arguments(argc, argv, &program_path)) return 2;
  return RUN_ALL_TESTS();
}
