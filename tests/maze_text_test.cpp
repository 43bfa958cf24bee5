#include "files/maze_text.h"

#include <gtest/gtest.h>

#include <string>

#include "generate/generator.h"

namespace {

TEST(MazeText, CleanMazesOnly) {
  struct Case {
    const char* name;
    std::string text;
    bool clean;
  };
  const Case cases[] = {
      {"as --generate writes it", "2 3\n0 1 0\n1 0 0\n", true},
      {"any white space", "\t2\r\n3 0 1\n0\t1  0\r\n0\n\n", true},
      {"no final line break", "1 1\n0", true},
      {"only white space after the size", "1000 1 " + std::string(2000, ' '), false},
      {"a cell 2", "2 2\n0 0\n2 0\n", false},
      {"a cell 01", "1 2\n01 0\n", false},
      {"a cell more", "1 1\n0 0\n", false},
      {"a cell fewer", "2 2\n0 0\n0\n", false},
      {"letters after", "1 1\n0 x\n", false},
      {"size 0", "0 1\n", false},
      {"size 1001", "1001 1\n", false},
      {"a sign", "+1 1\n0\n", false},
      {"a negative size", "-1 1\n0\n", false},
      {"one size", "1\n", false},
      {"nothing", "", false},
      {"a byte 0x1a", "1 1\n0\x1a", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_maze_text(c.text).has_value(), c.clean) << c.name;
  }
}

TEST(MazeText, ReadsBackWhatItWrites) {
  for (const auto& [rows, columns] : {std::pair{1, 1}, {3, 7}, {1000, 1000}, {1, 1000}}) {
    MazeRecipe recipe;
    recipe.rows = rows;
    recipe.columns = columns;
    recipe.kind = MazeKind::kWalls;
    recipe.percent = 40;
    recipe.seed = 9;
    const MazeCells maze = {rows, columns, generate_maze(recipe)};
    const std::optional<MazeCells> read = parse_maze_text(maze_text(maze));
    ASSERT_TRUE(read.has_value()) << rows << "x" << columns;
    EXPECT_EQ(read->rows, rows);
    EXPECT_EQ(read->columns, columns);
    EXPECT_EQ(read->cells, maze.cells) << rows << "x" << columns;
  }
}

}  // namespace
