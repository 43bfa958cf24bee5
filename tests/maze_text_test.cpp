#include "formats/maze_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "formats/maze_file.h"
#include "generate/generator.h"
#include "scan/maze_files.h"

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

// A maze text or a text art of random size and cells, in a random layout: spaces, tabs and
// empty lines where the kind allows them, lines ended by LF, CR LF or CR alone, trailing
// spaces, empty lines at the end, with or without a last line end; art with or without marks.
std::string random_maze_file(std::mt19937& random, bool art) {
  const auto pick = [&](int count) { return static_cast<int>(random() % count); };
  const char* const line_ends[] = {"\n", "\r\n", "\r"};
  const std::string line_end = line_ends[pick(3)];
  const int rows = 1 + pick(6), columns = 1 + pick(6);
  const auto trailing = [&] { return std::string(static_cast<size_t>(pick(3)), ' '); };
  std::string text;
  if (art) {
    const char* const characters[] = {"#", ".", " ", "X", "o", "\xe2\x96\x88", "*", "+"};
    const int start = pick(2) ? pick(rows * columns) : -1;
    const int target = pick(2) ? pick(rows * columns) : -1;
    for (int row = 0; row < rows; ++row) {
      // Lines of any length up to the widest, the first starting with a blocked cell so that
      // the file reads as art.
      const int length = row == 0 ? columns : pick(columns + 1);
      for (int column = 0; column < length; ++column) {
        const int at = row * columns + column;
        text += at == 0 ? "#" : at == start ? "S" : at == target && target != start ? "T"
                                            : characters[pick(8)];
      }
      text += trailing() + line_end;
    }
  } else {
    const char* const spaces[] = {" ", "  ", "\t", " \t"};
    text = std::string(pick(2) ? "\t" : "") + std::to_string(rows) + spaces[pick(4)] +
           std::to_string(columns) + trailing() + line_end;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        text += pick(3) == 0 ? "1" : "0";
        text += column + 1 < columns ? spaces[pick(4)] : trailing() + line_end;
      }
      if (pick(4) == 0) text += line_end;  // an empty line between rows
    }
  }
  for (int empty = pick(3); empty > 0; --empty) text += trailing() + line_end;
  // Without the last line end: the last line's trailing spaces stay.
  if (pick(3) == 0) text.erase(text.size() - line_end.size());
  return text;
}

// What the editor writes back is the file as read where nothing changed: its spaces, empty lines
// and line ends (CR alone too), whatever the kind.
TEST(MazeFile, WrittenBackAsRead) {
  std::mt19937 random(20261216);
  for (int trial = 0; trial < 4000; ++trial) {
    const bool art = trial % 2 == 1;
    const std::string text = random_maze_file(random, art);
    MazeFile file;
    ASSERT_FALSE(read_maze_file(text, "f", file).has_value()) << testing::PrintToString(text);
    ASSERT_EQ(file.kind, art ? MazeFileKind::kArt : MazeFileKind::kText);
    const Cell start = file.start.value_or(Cell{1, 1});
    const Cell target = file.target.value_or(Cell{file.maze.rows, file.maze.columns});
    std::string bytes;
    ASSERT_EQ(maze_file_bytes(file, file.maze, start, target, &bytes), "");
    ASSERT_EQ(bytes, text) << (art ? "art" : "maze text");
    // A cell changed: read back as changed, and the rest of the file as it was.
    MazeCells changed = file.maze;
    const size_t cell = random() % changed.cells.size();
    changed.cells[cell] ^= 1;
    ASSERT_EQ(maze_file_bytes(file, changed, start, target, &bytes), "");
    MazeFile back;
    ASSERT_FALSE(read_maze_file(bytes, "f", back).has_value()) << testing::PrintToString(bytes);
    // Art keeps no open cell past the last blocked one of its lines and rows: the maze read
    // back may be smaller by rows and columns that are open.
    for (int32_t row = 0; row < changed.rows; ++row) {
      for (int32_t column = 0; column < changed.columns; ++column) {
        const uint8_t was = changed.cells[static_cast<size_t>(row * changed.columns + column)];
        const bool inside = row < back.maze.rows && column < back.maze.columns;
        const uint8_t now =
            inside ? back.maze.cells[static_cast<size_t>(row * back.maze.columns + column)] : 0;
        ASSERT_EQ(now, was) << "cell " << row + 1 << "," << column + 1 << " of "
                            << testing::PrintToString(bytes);
      }
    }
    if (!art) {
      EXPECT_EQ(bytes.size(), text.size());
      size_t differ = 0;
      for (size_t i = 0; i < text.size(); ++i) differ += bytes[i] != text[i];
      EXPECT_EQ(differ, 1u) << testing::PrintToString(bytes);
    }
  }
}

// The editor's "modified": two states give the same file exactly when their cells and the ends
// that the file marks are the same; the ends of a maze text or unmarked art never change it.
// And its hint after w: the file gives the ends back exactly when reading it does.
TEST(MazeFile, MarkedEndsTellWhatTheFileHolds) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 3000; ++trial) {
    const std::string text = random_maze_file(random, trial % 3 != 0);
    MazeFile file;
    ASSERT_FALSE(read_maze_file(text, "f", file).has_value());
    const MazeCells& maze = file.maze;
    const auto random_cell = [&] {
      return Cell{1 + static_cast<int32_t>(random() % maze.rows),
                  1 + static_cast<int32_t>(random() % maze.columns)};
    };
    MazeCells other = maze;
    if (random() % 2) other.cells[random() % other.cells.size()] ^= 1;
    const Cell start = random_cell(), target = random() % 4 ? random_cell() : start;
    const Cell other_start = random() % 2 ? start : random_cell();
    const Cell other_target = random() % 3 ? target : random() % 2 ? other_start : random_cell();
    std::string one, two;
    ASSERT_EQ(maze_file_bytes(file, maze, start, target, &one), "");
    ASSERT_EQ(maze_file_bytes(file, other, other_start, other_target, &two), "");
    const auto marks = marked_ends(file, maze, start, target);
    const auto other_marks = marked_ends(file, other, other_start, other_target);
    const bool same_state = maze.cells == other.cells &&
                            same_cell(marks.first, other_marks.first) &&
                            same_cell(marks.second, other_marks.second);
    EXPECT_EQ(same_state, one == two) << testing::PrintToString(text);
    // Whether the file gives the ends back, as reading it again tells (the hint after w).
    MazeFile back;
    ASSERT_FALSE(read_maze_file(one, "f", back).has_value());
    const bool given_back =
        same_cell(back.start.value_or(Cell{1, 1}), start) &&
        same_cell(back.target.value_or(Cell{back.maze.rows, back.maze.columns}), target);
    EXPECT_EQ(keeps_ends(file, maze, start, target), given_back) << testing::PrintToString(text);
  }
}

}  // namespace

// A maze text or text art that began with a byte-order mark is written back with it, byte for
// byte as read when nothing changed.
TEST(MazeFileBytes, ByteOrderMarkWrittenBack) {
  for (const std::string bytes :
       {"\xef\xbb\xbf" "2 3\r\n0 0 1\r\n1 0 0\r\n", "\xef\xbb\xbfS.#\n#.T\n", "S.#\n#.T\n"}) {
    MazeFile file;
    ASSERT_FALSE(read_maze_file(bytes, "maze", file)) << bytes;
    EXPECT_EQ(file.byte_order_mark, bytes[0] == '\xef') << bytes;
    std::string written;
    ASSERT_EQ(maze_file_bytes(file, file.maze, file.start.value_or(Cell{1, 1}),
                              file.target.value_or(Cell{file.maze.rows, file.maze.columns}),
                              &written),
              "");
    EXPECT_EQ(written, bytes);
  }
}

// Wall text written back in kind: unchanged, the same bytes (marks in the middle of their
// cells); a wall opened and one added, just those; ASCII and box drawing, LF and CR LF.
TEST(MazeFileBytes, WallTextWrittenBackInKind) {
  const std::string texts[] = {
      "+---+---+\n| S |   |\n+   +   +\n|     T |\n+---+---+\n",
      "o--o--o\r\n|S    |\r\no  o--o\r\n|   G |\r\no--o--o\r\n",
      "\xe2\x94\x8c\xe2\x94\x80\xe2\x94\xac\xe2\x94\x80\xe2\x94\x90\n"
      "\xe2\x94\x82S\xe2\x94\x82T\xe2\x94\x82\n"
      "\xe2\x94\x94\xe2\x94\x80\xe2\x94\xb4\xe2\x94\x80\xe2\x94\x98\n",
  };
  for (const std::string& text : texts) {
    MazeFile file;
    ASSERT_FALSE(read_maze_file(text, "walls", file)) << text;
    ASSERT_EQ(file.kind, MazeFileKind::kWallText) << text;
    std::string written;
    ASSERT_EQ(maze_file_bytes(file, file.maze, *file.start, *file.target, &written), "");
    EXPECT_EQ(written, text);
  }
  // The first maze with the wall between its two top cells opened and the bottom-left wall
  // closed: blocks (2,3) and (3,2).
  MazeFile file;
  ASSERT_FALSE(read_maze_file(texts[0], "walls", file));
  MazeCells changed = file.maze;
  changed.cells[1 * 5 + 2] = 0;
  changed.cells[2 * 5 + 1] = 1;
  std::string written;
  ASSERT_EQ(maze_file_bytes(file, changed, *file.start, *file.target, &written), "");
  EXPECT_EQ(written, "+---+---+\n| S     |\n+---+   +\n|     T |\n+---+---+\n");
}
