// The whole output of the dialogue with the drawing, run in-process, against the exhaustive
// reference search: the report and every cell's class (path, blocked, entered, open). Entered
// means entered at least once, the same set for the program's search, which leaves cells
// marked, and for the reference, which clears its marks.
#include "view/drawing.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "console/dialogue.h"
#include "in_process.h"
#include "reference_search.h"
#include "search/state.h"

namespace {

std::string dialogue_with_drawing(const std::string& input, CellGrid* cells = nullptr) {
  DialogueOptions views;
  views.draw = true;
  return run_in_process(input, views, cells);
}

// Compares on one maze; false when the reference ran out of budget.
bool drawing_matches_reference(const Maze& maze) {
  const ReferenceResult expected = reference_search(maze, 2'000'000);
  if (!expected.complete) return false;
  const std::string answer = expected.report.empty() ? "没有可走的路径!\n" : expected.report;
  EXPECT_EQ(dialogue_with_drawing(maze_input(maze)),
            kHead + answer + "\n" + expected.drawing + kClosing)
      << describe(maze);
  return true;
}

TEST(Drawing, EqualsReferenceOnEverySmallMaze) {
  for (auto [rows, columns] : kSmallShapes) {
    ASSERT_TRUE(for_every_wall_pattern(rows, columns, drawing_matches_reference))
        << rows << "x" << columns;
  }
}

TEST(Drawing, EqualsReferenceOnRandomMazes) {
  std::mt19937 random(20261215);
  int compared = 0;
  for (int round = 0; round < 3000; ++round) {
    const Maze maze = random_maze(random, 8);
    if (drawing_matches_reference(maze)) ++compared;
  }
  EXPECT_GT(compared, 2500);
}

// Invalid cells are drawn as they were stored; no maze, or no cells, draws no line.
TEST(Drawing, InputsBeyondPlainMazes) {
  struct Case {
    const char* name;
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"invalid cell stored as blocked", "2 2\n0 7\n0 0\n",
       "请输入：迷宫长、宽：输入迷宫（0可走，1不可走）：\n输入不合法！\n(1,1)->(2,1)->(2,2)\n*#\n**"
       "\n"},
      {"blocked start on the path", "1 2\n1 0\n",
       "请输入：迷宫长、宽：输入迷宫（0可走，1不可走）：\n(1,1)->(1,2)\n**\n"},
      {"no maze", "", "请输入：迷宫长、宽：输入不合法！\n\n"},
      {"no cells", "-3 4\n",
       "请输入：迷宫长、宽：输入迷宫（0可走，1不可走）：\n没有可走的路径!\n\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dialogue_with_drawing(c.input), c.expected + kClosing) << c.name;
  }
}

// A coloured drawing gives the terminal back as it found it: every line ends in the default
// attributes, or the closing text and the shell's prompt after it would take the last colour.
TEST(Drawing, ColouredLinesEndInTheDefaultAttributes) {
  std::mt19937 random(18);
  for (int round = 0; round < 200; ++round) {
    const Maze maze = random_maze(random, 9);
    CellGrid grid;
    dialogue_with_drawing(maze_input(maze), &grid);
    BoundedOutput output;
    write_drawing(grid, true, output);
    output.Flush();
    std::istringstream lines(output.text());
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
      ASSERT_GE(line.size(), 4u) << describe(maze);
      EXPECT_EQ(line.substr(line.size() - 4), "\x1b[0m") << describe(maze) << ": line " << count;
    }
    EXPECT_EQ(count, maze.rows) << describe(maze);
  }
}

// The deepest search there is, and the widest drawing: every cell on the path but the last
// row's, which are open and never entered.
TEST(Drawing, OpenFullSizeMaze) {
  std::string input = "1000 1000\n";
  for (int r = 0; r < 1000; ++r) {
    for (int c = 0; c < 1000; ++c) input += c == 999 ? "0\n" : "0 ";
  }
  CellGrid cells;
  const std::string output = dialogue_with_drawing(input, &cells);
  const std::string path_row(1000, '*');
  const std::string last_row = std::string(999, '.') + "*";
  std::string drawing;
  for (int r = 0; r < 999; ++r) drawing += path_row + "\n";
  drawing += last_row + "\n";
  ASSERT_GT(output.size(), drawing.size() + kClosing.size());
  EXPECT_TRUE(output.compare(output.size() - drawing.size() - kClosing.size(), std::string::npos,
                             drawing + kClosing) == 0);
  EXPECT_EQ(cells.rows, 1000);
  EXPECT_EQ(cells.columns, 1000);
}

}  // namespace
