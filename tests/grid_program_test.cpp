// --grid end to end: the grids' mazes written, read back from FILE and searched; the square
// grid's bytes as without --grid; the usage errors, each its own line and status 2; a bad text's
// line and column; the same bytes from the Windows program.
//
//   grid_program_test --program=PATH [--windows-program=PATH]
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "program_runner.h"

namespace {

// Each test reaches the program through run(), which reads this path at every call, so main fills
// it in before RUN_ALL_TESTS.
std::string program_path;
// Empty when no Windows program is given, and then the comparison at the end of the file is
// skipped instead of failing.
std::string windows_program_path;

ProgramRun run(std::vector<std::string> arguments) {
  return run_in_utf8(program_path, std::move(arguments));
}

TEST(Grids, SquareIsTodaysMaze) {
  for (const std::string algorithm : {"wilson", "eller", "recursive-division"}) {
    const ProgramRun plain = run({"--generate", "9x12", "--seed", "4", "--algorithm", algorithm});
    const ProgramRun square =
        run({"--grid", "square", "--generate", "9x12", "--seed", "4", "--algorithm", algorithm});
    // A failed plain run ends the test here, since its output is what the square grid's is
    // measured against.
    ASSERT_EQ(plain.exit_status, 0) << plain.errors;
    EXPECT_EQ(square.exit_status, 0) << square.errors;
    EXPECT_EQ(square.output, plain.output) << algorithm;
  }
}

// The maze goes through the program twice: once made and printed, then from a file into --search,
// where only the first line of the output, the path, is looked at. The ends are not given, so the
// first and the last cell of the path also show which ends a grid has by default.
TEST(Grids, MadeReadAndSearched) {
  Folder folder;
  // A circle is searched from the first cell of its outermost ring in to the centre, (6,1) to
  // (1,1); the other two from the first cell to the last, such as (1,1) to (7,9).
  const struct {
    std::vector<std::string> arguments;
    std::string first_line, from, to;
  } cases[] = {
      {{"--grid", "hex", "--generate", "7x9"}, "hex 7x9", "(1,1)", "(7,9)"},
      {{"--grid", "triangle", "--generate", "6x5", "--loops", "20"},
       "triangle 6x5",
       "(1,1)",
       "(6,5)"},
      {{"--grid", "circle", "--generate", "6", "--algorithm", "kruskal"},
       "circle 6",
       "(6,1)",
       "(1,1)"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--seed", "21"});
    const ProgramRun made = run(arguments);
    ASSERT_EQ(made.exit_status, 0) << made.errors;
    // The header is the text before the first line end; were there none, find gives npos and the
    // whole output is compared.
    EXPECT_EQ(made.output.substr(0, made.output.find('\n')), c.first_line);
    write_file(folder / "m.txt", made.output);
    for (const std::string search : {"dfs", "bfs"}) {
      const ProgramRun solved = run({"--search", search, folder / "m.txt"});
      ASSERT_EQ(solved.exit_status, 0) << c.first_line << " " << solved.errors;
      const std::string path = solved.output.substr(0, solved.output.find('\n'));
      EXPECT_EQ(path.substr(0, c.from.size()), c.from) << c.first_line << " " << search;
      // Compares as many characters from the end as the target's name has: for "(7,9)", the last
      // five.
      EXPECT_EQ(path.substr(path.size() - c.to.size()), c.to) << c.first_line << " " << search;
    }
  }
  // Ends given on the command line, and one that is no cell of the grid.
  const ProgramRun made = run({"--grid", "hex", "--generate", "3x3", "--seed", "2"});
  write_file(folder / "h.txt", made.output);
  // Start and target are the same cell, so the path is that one name with no arrow.
  const ProgramRun there = run({"--start", "2,2", "--target", "2,2", folder / "h.txt"});
  EXPECT_EQ(there.output.substr(0, there.output.find('\n')), "(2,2)");
  // Row 4 of a grid of three rows. The command is worded well and only the cell is missing from
  // this maze, so the status is 1, not the 2 of a usage error, and the message names the cell.
  const ProgramRun off = run({"--target", "4,1", folder / "h.txt"});
  EXPECT_EQ(off.exit_status, 1);
  EXPECT_NE(off.errors.find("(4,1)"), std::string::npos) << off.errors;
  // A ring's cell past the 1000th, which no other grid has.
  const ProgramRun circle = run({"--grid", "circle", "--generate", "200", "--seed", "3"});
  write_file(folder / "c.txt", circle.output);
  const ProgramRun far = run({"--start", "200,1500", "--target", "1,1", folder / "c.txt"});
  EXPECT_EQ(far.exit_status, 0) << far.errors;
  // Eleven characters: the ten of the start's name and the "-" of the arrow after it, which shows
  // that the path goes on from there.
  EXPECT_EQ(far.output.substr(0, 11), "(200,1500)-") << far.output.substr(0, 40);
  // No passage at all: no path, as the dialogue says it.
  write_file(folder / "closed.txt", "triangle 1x2\n00\n");
  // Having no path is an answer and not a failure, so the status stays 0.
  const ProgramRun closed = run({folder / "closed.txt"});
  EXPECT_EQ(closed.exit_status, 0);
  EXPECT_EQ(closed.output.substr(0, closed.output.find('\n')), "没有可走的路径!");
}

TEST(Grids, BadTextNamesItsLineAndColumn) {
  Folder folder;
  write_file(folder / "bad.txt", "hex 2x3\n000\n0x0\n");
  const ProgramRun read = run({folder / "bad.txt"});
  EXPECT_EQ(read.exit_status, 1);
  EXPECT_EQ(read.errors, "maze: " + folder / "bad.txt" + "：第 3 行第 2 列的字符不是格\n");
  // The mistake is found before anything is printed, so standard output stays empty.
  EXPECT_EQ(read.output, "");
}

TEST(Grids, UsageErrors) {
  // Both files hold well-formed mazes, so the errors expected below come from the options and not
  // from reading a bad text. In the hex file the digit 2 joins the second cell to the first.
  Folder folder;
  write_file(folder / "h.txt", "hex 1x2\n02\n");
  write_file(folder / "square.txt", "2 2\n0 0\n0 0\n");
  // Each case ends with the word or value found at fault, after a full-width colon. The same value
  // can be wrong for different reasons: "12" lacks its columns for a hex or a square grid, while
  // "4x4" has one number too many for a circle, whose size is its rings alone.
  const struct {
    std::vector<std::string> arguments;
    std::string line;  // the end of the error line
  } cases[] = {
      {{"--grid", "octagon", "--generate", "3x3"}, "：octagon"},
      {{"--grid", "hex"}, "：--grid"},
      {{"--grid", "circle", "--generate", "1"}, "：1"},
      {{"--grid", "circle", "--generate", "501"}, "：501"},
      {{"--grid", "circle", "--generate", "4x4"}, "：4x4"},
      {{"--grid", "hex", "--generate", "12"}, "：12"},
      {{"--generate", "12"}, "：12"},
      {{"--grid", "triangle", "--generate", "3x1"}, "：3x1"},
      {{"--grid", "hex", "--generate", "3x3", "--algorithm", "eller"}, "：eller"},
      {{"--grid", "hex", "--generate", "3x3", "--algorithm", "sidewinder"}, "：sidewinder"},
      {{"--grid", "circle", "--generate", "3", "--algorithm", "binary-tree"}, "：binary-tree"},
      {{"--grid", "triangle", "--generate", "3x3", "--algorithm", "recursive-division"},
       "：recursive-division"},
      {{"--grid", "hex", "--generate", "3x3", "--walls", "20"}, "：--walls"},
      {{"--grid", "hex", "--generate", "3x3", "--picture", folder / "p.png"}, "：--picture"},
      {{"--grid", "hex", "--generate", "3x3", "--gif", folder / "p.gif"}, "：--gif"},
      {{"--grid", "hex", "--generate", "3x3", "--animate"}, "：--animate"},
      {{"--grid", "hex", "--generate", "3x3", "--worksheet", folder / "w.pdf"}, "：--worksheet"},
      {{"--grid", "hex", "--generate", "3x3", "--edit", folder / "e.txt"}, "：--edit"},
      {{"--draw", folder / "h.txt"}, "：--draw"},
      {{"--picture", folder / "p.png", folder / "h.txt"}, "：--picture"},
      {{"--gif", folder / "p.gif", folder / "h.txt"}, "：--gif"},
      {{"--search", "astar", folder / "h.txt"}, "：--search astar"},
      {{"--search", "left-hand", folder / "h.txt"}, "：--search left-hand"},
      {{"--edit", folder / "h.txt"}, "：--edit"},
      {{"--measure", folder / "h.txt"}, "：--measure"},
      {{"--start", "2,1500", folder / "square.txt"}, "：--start 2,1500"},
      {{"--target", "2,1500"}, "：--target 2,1500"},
      {{"--start", "2,5000", folder / "h.txt"}, "：--start 2,5000"},
      {{"--stats", folder / "h.txt"}, "：--stats"},
      {{"--worksheet", folder / "w.pdf", folder / "h.txt"}, "：--worksheet"},
  };
  for (const auto& c : cases) {
    const ProgramRun result = run(c.arguments);
    std::string command;
    for (const std::string& argument : c.arguments) command += argument + " ";
    EXPECT_EQ(result.exit_status, 2) << command << result.errors;
    // Guards the subtraction below: with a message shorter than the expected end and its line end,
    // the unsigned difference would wrap round.
    ASSERT_GE(result.errors.size(), c.line.size() + 1) << command;
    EXPECT_EQ(result.errors.substr(0, 6), "maze: ") << command;
    EXPECT_EQ(result.errors.substr(result.errors.size() - c.line.size() - 1), c.line + "\n")
        << command << result.errors;
    // The first line end being also the last character means that the message is exactly one line.
    EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << command << "one line";
    // A command worded wrong points to the help, as every other usage error does; a view that
    // these grids do not have yet is no wording the help would mend.
    if (result.errors.find("暂时还不能") == std::string::npos) {
      // The pointer to the help must stand directly before the ending, so both are searched for as
      // one string.
      EXPECT_NE(result.errors.find("（用法见 maze --help）" + c.line), std::string::npos)
          << command << result.errors;
    }
  }
  // Checked after the loop because two of its cases name this file, one while making a maze and
  // one while reading it; being refused must not leave a picture behind.
  EXPECT_FALSE(std::ifstream(folder / "p.png").good()) << "a picture written after all";
}

TEST(Grids, SameFromTheWindowsProgram) {
  if (windows_program_path.empty()) GTEST_SKIP() << "no Windows program built";
  // The seed is added to every entry below, so that both programs make the same maze. Each grid
  // comes up more than once, with another algorithm or with loops.
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"--grid", "hex", "--generate", "40x37", "--loops", "5"},
        {"--grid", "triangle", "--generate", "23x30", "--algorithm", "hunt-and-kill"},
        {"--grid", "circle", "--generate", "25", "--algorithm", "prim"},
        {"--grid", "circle", "--generate", "9", "--algorithm", "aldous-broder"},
        {"--grid", "hex", "--generate", "17x9", "--algorithm", "growing-tree:30"},
        {"--grid", "triangle", "--generate", "12x12", "--algorithm", "kruskal"},
        {"--grid", "hex", "--generate", "20x20", "--algorithm", "backtracker"}}) {
    std::vector<std::string> seeded = options;
    seeded.insert(seeded.end(), {"--seed", "31"});
    const ProgramRun native = run(seeded);
    std::vector<std::string> windows = {"wine", windows_program_path};
    windows.insert(windows.end(), seeded.begin(), seeded.end());
    const ProgramRun other = run_program(windows, "", {});
    ASSERT_EQ(native.exit_status, 0) << native.errors;
    EXPECT_EQ(other.exit_status, 0) << other.errors;
    std::string output = other.output;
    // The Windows program may end its lines with CR LF; dropping each CR leaves every other byte
    // to be compared.
    output.erase(std::remove(output.begin(), output.end(), '\r'), output.end());
    // Entries 1 and 3 are the grid and the size, which holds as long as each list begins with
    // --grid and then --generate.
    EXPECT_EQ(output, native.output) << seeded[1] << " " << seeded[3];
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Bad arguments end the run with status 2 before any test starts, so that no test runs with a
  // path left unset.
  if (!read_program_arguments(argc, argv, &program_path, &windows_program_path)) return 2;
  return RUN_ALL_TESTS();
}
