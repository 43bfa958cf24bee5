// --worksheet's sheets and the words on them, end to end, read from the pages' own drawing
// operators (after qpdf --qdf): every paper upright and turned, each maze placed where a plain
// reckoning of the layout here puts it; the title and the note atop the puzzle pages only; the
// words 起点 and 终点 beyond the arrows' tails, or a legend where an end lies inside; the
// warning for rooms under 2 mm, whose suggestion does print them at 2 mm or more.
//
//   worksheet_paper_test --program=PATH
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program_runner.h"

namespace {

std::string program_path;

constexpr double kPoint = 72 / 25.4;  // points a millimetre

// A form drawn on a page: "q a 0 0 d x y cm /NAME Do", the maze (/M1), a character (/G<code>).
struct Drawn {
  std::string name;
  double scale, x, y;
};

// The forms drawn on each page of `pdf`, in order.
std::vector<std::vector<Drawn>> drawn_forms(const std::string& pdf, const Folder& folder) {
  const std::string plain = folder / "plain.pdf";
  const ProgramRun run =
      run_program({"qpdf", "--qdf", "--object-streams=disable", pdf, plain}, "", {});
  EXPECT_EQ(run.exit_status, 0) << run.errors;
  const std::string bytes = read_file(plain);
  std::vector<std::vector<Drawn>> pages;
  for (size_t at = bytes.find("%% Contents for page "); at != std::string::npos;
       at = bytes.find("%% Contents for page ", at + 1)) {
    const size_t begin = bytes.find("stream\n", at), end = bytes.find("endstream", begin);
    std::istringstream content(bytes.substr(begin, end - begin));
    std::vector<Drawn> forms;
    for (std::string text; std::getline(content, text);) {
      std::istringstream ops(text);
      std::vector<std::string> tokens;
      for (std::string token; ops >> token;) tokens.push_back(token);
      if (tokens.size() >= 10 && tokens[0] == "q" && tokens[7] == "cm" && tokens[9] == "Do") {
        forms.push_back({tokens[8].substr(1), std::stod(tokens[1]), std::stod(tokens[5]),
                         std::stod(tokens[6])});
      }
    }
    pages.push_back(forms);
  }
  return pages;
}

// The characters' forms of a word, "/G<code>" each.
std::vector<std::string> glyph_names(const std::vector<unsigned>& codes) {
  std::vector<std::string> names;
  for (const unsigned code : codes) names.push_back("G" + std::to_string(code));
  return names;
}

const std::vector<std::string> kStartWord = glyph_names({0x8d77, 0x70b9});   // 起点
const std::vector<std::string> kTargetWord = glyph_names({0x7ec8, 0x70b9});  // 终点

// Where `word` is drawn on `forms` as one run of characters: the first one's form; none.
const Drawn* find_word(const std::vector<Drawn>& forms, const std::vector<std::string>& word,
                       size_t from = 0) {
  for (size_t i = from; i + word.size() <= forms.size(); ++i) {
    bool all = true;
    for (size_t j = 0; j < word.size(); ++j) {
      all = all && forms[i + j].name == word[j] && forms[i + j].y == forms[i].y;
    }
    if (all) return &forms[i];
  }
  return nullptr;
}

// The layout reckoned plainly, in points, y upwards as PDF has it: margins of 12 mm; a title
// of 10 mm and a note of 7 mm where given, then 14 mm of lines to fill in, 6 mm for the page's
// number at the bottom; places 6 mm apart, two above one another upright (side by side
// turned), 2 x 2, 2 x 3 (3 x 2 turned), 3 x 3. A place holds its grid with a cell and a half
// round it, beside it on each side 2.4 times the captions' size for the ends' words, and three
// lines of captions at 1.4 times their size (10, 9, 8, 7 points) under it, the whole centred.
struct Reckoned {
  double cell;               // points
  std::vector<double> x, y;  // each place's grid's top-left corner
};

Reckoned reckon(double width_mm, double height_mm, bool landscape, int per_page, int columns,
                int rows, bool title, bool note) {
  double width = width_mm * kPoint, height = height_mm * kPoint;
  if (landscape) std::swap(width, height);
  int across = per_page == 1 ? 1 : per_page == 2 ? 1 : per_page == 9 ? 3 : 2;
  int down = per_page == 1 ? 1 : per_page == 2 || per_page == 4 ? 2 : 3;
  if (landscape) std::swap(across, down);
  const double size = per_page == 1 ? 10 : per_page == 2 ? 9 : per_page == 4 ? 8 : 7;
  const double margin = 12 * kPoint, gap = 6 * kPoint;
  const double body_top = height - margin - ((title ? 10 : 0) + (note ? 7 : 0) + 14) * kPoint;
  const double place_width = (width - 2 * margin - (across - 1) * gap) / across;
  const double place_height = (body_top - margin - 6 * kPoint - (down - 1) * gap) / down;
  const double captions = 3 * 1.4 * size;
  Reckoned reckoned;
  reckoned.cell = std::min((place_width - 2 * 2.4 * size) / (columns + 3),
                           (place_height - captions) / (rows + 3));
  for (int place = 0; place < per_page; ++place) {
    const double left = margin + place % across * (place_width + gap);
    const double top = body_top - place / across * (place_height + gap);
    const double drawing = (rows + 3) * reckoned.cell;
    reckoned.x.push_back(left + place_width / 2 - columns * reckoned.cell / 2);
    reckoned.y.push_back(top - (place_height - drawing - captions) / 2 - 1.5 * reckoned.cell);
  }
  return reckoned;
}

struct Sheet {
  std::string paper;     // as typed
  double width, height;  // its portrait size in millimetres
  bool landscape;
  int per_page;
};

// Every paper in both ways, with one to nine mazes a page: the mazes where the reckoning puts
// them, at its scale, on pages of the paper's size.
TEST(WorksheetPaper, EveryPaperUprightAndTurned) {
  const Sheet sheets[] = {
      {"a3", 297, 420, false, 4},          {"A3", 297, 420, true, 6},
      {"a4", 210, 297, true, 2},           {"a5", 148, 210, false, 1},
      {"A5", 148, 210, true, 9},           {"letter", 215.9, 279.4, true, 4},
      {"Legal", 215.9, 355.6, false, 6},   {"legal", 215.9, 355.6, true, 1},
      {"tabloid", 279.4, 431.8, false, 9}, {"TABLOID", 279.4, 431.8, true, 2},
  };
  for (const Sheet& sheet : sheets) {
    for (const bool words : {false, true}) {
      const std::string name = sheet.paper + (sheet.landscape ? " landscape " : " ") +
                               std::to_string(sheet.per_page) + (words ? " titled" : "");
      Folder folder;
      const std::string pdf = folder / "sheet.pdf";
      std::vector<std::string> command = {program_path,
                                          "--generate",
                                          "9x13",
                                          "--seed",
                                          "5",
                                          "--count",
                                          std::to_string(sheet.per_page),
                                          "--per-page",
                                          std::to_string(sheet.per_page),
                                          "--paper",
                                          sheet.paper,
                                          "--worksheet",
                                          pdf};
      if (sheet.landscape) command.push_back("--landscape");
      if (words) command.insert(command.end(), {"--title", "Maze", "--note", "从起点走到终点"});
      const ProgramRun run = run_program(command, "", {});
      ASSERT_EQ(run.exit_status, 0) << name << ": " << run.errors;
      double width = sheet.width * kPoint, height = sheet.height * kPoint;
      if (sheet.landscape) std::swap(width, height);
      const std::vector<std::vector<Drawn>> pages = drawn_forms(pdf, folder);
      ASSERT_EQ(pages.size(), 2u) << name;
      const ProgramRun size = run_program({"pdfinfo", pdf}, "", {});
      double shown_width = 0, shown_height = 0;
      const size_t at = size.output.find("Page size:");
      ASSERT_NE(at, std::string::npos) << name;
      std::sscanf(size.output.c_str() + at, "Page size: %lf x %lf", &shown_width, &shown_height);
      EXPECT_NEAR(shown_width, width, 0.01) << name;
      EXPECT_NEAR(shown_height, height, 0.01) << name;
      // 9 x 13 cells make 5 x 7 rooms.
      const Reckoned reckoned =
          reckon(sheet.width, sheet.height, sheet.landscape, sheet.per_page, 7, 5, words, words);
      for (size_t page = 0; page < 2; ++page) {
        for (int index = 0; index < sheet.per_page; ++index) {
          const std::string maze = "M" + std::to_string(index + 1);
          const auto found = std::find_if(pages[page].begin(), pages[page].end(),
                                          [&](const Drawn& d) { return d.name == maze; });
          ASSERT_NE(found, pages[page].end()) << name << ": no " << maze;
          EXPECT_NEAR(found->scale, reckoned.cell, 0.01) << name << " " << maze;
          EXPECT_NEAR(found->x, reckoned.x[index], 0.01) << name << " " << maze;
          EXPECT_NEAR(found->y, reckoned.y[index], 0.01) << name << " " << maze;
        }
      }
    }
  }
}

// The title and the note atop each puzzle page, centred, none on the answers; the score's
// line beside the others; 起点 beyond the start arrow's tail, 终点 beyond the target's.
TEST(WorksheetPaper, WordsOnThePage) {
  Folder folder;
  const std::string pdf = folder / "sheet.pdf";
  const ProgramRun run =
      run_program({program_path, "--generate", "11x11", "--seed", "3", "--paper", "a4",
                   "--worksheet", pdf, "--title", "第 1 题", "--note", "从起点走到终点"},
                  "", {});
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  const std::vector<std::vector<Drawn>> pages = drawn_forms(pdf, folder);
  ASSERT_EQ(pages.size(), 2u);
  const std::vector<std::string> title = glyph_names({0x7b2c});  // 第, then " 1 " in Helvetica
  const std::vector<std::string> note =
      glyph_names({0x4ece, 0x8d77, 0x70b9, 0x8d70, 0x5230, 0x7ec8, 0x70b9});
  const std::vector<std::string> score = glyph_names({0x5f97, 0x5206});  // 得分
  const double top = 297 * kPoint - 12 * kPoint;
  const Drawn* titled = find_word(pages[0], title);
  ASSERT_NE(titled, nullptr);
  EXPECT_NEAR(titled->y, top - 7 * kPoint, 0.01);
  const Drawn* noted = find_word(pages[0], note);
  ASSERT_NE(noted, nullptr);
  EXPECT_NEAR(noted->y, top - 15 * kPoint, 0.01);
  // Centred: seven characters 11 points wide.
  EXPECT_NEAR(noted->x + 7 * 11 / 2.0, 210 * kPoint / 2, 0.01);
  const Drawn* scored = find_word(pages[0], score);
  ASSERT_NE(scored, nullptr);
  EXPECT_NEAR(scored->y, top - 24 * kPoint, 0.01);
  EXPECT_EQ(find_word(pages[1], note), nullptr) << "the note on the answers";
  EXPECT_EQ(find_word(pages[1], score), nullptr) << "the lines to fill in on the answers";
  // The answers' heading (答案) stays where the puzzles' lines are.
  const Drawn* heading = find_word(pages[1], glyph_names({0x7b54, 0x6848}));
  ASSERT_NE(heading, nullptr);
  EXPECT_NEAR(heading->y, top - 24 * kPoint, 0.01);
  for (size_t page = 0; page < 2; ++page) {
    const auto grid = std::find_if(pages[page].begin(), pages[page].end(),
                                   [](const Drawn& d) { return d.name == "M1"; });
    ASSERT_NE(grid, pages[page].end());
    const double cell = grid->scale;
    // 6 x 6 rooms: the start's arrow into the first room's left, the target's out of the last
    // one's right, each 1.3 cells long; a word of 10 points, 2 points beyond the tail, its
    // middle on the arrow's line.
    const size_t after = static_cast<size_t>(grid - pages[page].begin());
    const Drawn* start = find_word(pages[page], kStartWord, after);
    const Drawn* target = find_word(pages[page], kTargetWord, after);
    ASSERT_NE(start, nullptr) << "page " << page + 1;
    ASSERT_NE(target, nullptr) << "page " << page + 1;
    EXPECT_NEAR(start->x + 20 + 2, grid->x - 1.3 * cell, 0.01) << "page " << page + 1;
    EXPECT_NEAR(start->y + 3.5, grid->y - 0.5 * cell, 0.01) << "page " << page + 1;
    EXPECT_NEAR(target->x - 2, grid->x + 7.3 * cell, 0.01) << "page " << page + 1;
    EXPECT_NEAR(target->y + 3.5, grid->y - 5.5 * cell, 0.01) << "page " << page + 1;
  }
}

// Ends inside a maze are a disc and a ring, told by a legend under the puzzle's number, not
// by words at an arrow; an end at the edge keeps its arrow's word.
TEST(WorksheetPaper, LegendForEndsInside) {
  struct Case {
    std::string name;
    std::vector<std::string> ends;
    bool start_inside, target_inside;
  };
  const Case cases[] = {
      {"start inside", {"--start", "3,3"}, true, false},
      {"both inside", {"--start", "3,3", "--target", "2,4"}, true, true},
      {"both at the edge", {}, false, false},
  };
  for (const Case& c : cases) {
    Folder folder;
    const std::string pdf = folder / "sheet.pdf", maze = folder / "m.txt";
    std::ofstream(maze) << ("5 5\n0 0 0 0 0\n0 1 0 0 0\n0 0 0 0 0\n0 1 0 1 0\n0 0 0 0 0\n");
    std::vector<std::string> command = {program_path, maze, "--paper", "a4", "--worksheet", pdf};
    command.insert(command.end(), c.ends.begin(), c.ends.end());
    const ProgramRun run = run_program(command, "", {});
    ASSERT_EQ(run.exit_status, 0) << c.name << ": " << run.errors;
    const std::vector<std::vector<Drawn>> pages = drawn_forms(pdf, folder);
    ASSERT_EQ(pages.size(), 2u) << c.name;
    for (size_t page = 0; page < 2; ++page) {
      const auto grid = std::find_if(pages[page].begin(), pages[page].end(),
                                     [](const Drawn& d) { return d.name == "M1"; });
      ASSERT_NE(grid, pages[page].end()) << c.name;
      // Under the drawing of 5 x 5 cells: the caption's first line, then the legend's.
      const double under = grid->y - 6.5 * grid->scale;
      for (const auto& [word, inside] :
           {std::pair{&kStartWord, c.start_inside}, std::pair{&kTargetWord, c.target_inside}}) {
        const Drawn* drawn = find_word(pages[page], *word);
        const bool legend = page == 0 && inside;
        if (!legend && inside) {
          EXPECT_EQ(drawn, nullptr) << c.name << ", page " << page + 1;
          continue;
        }
        ASSERT_NE(drawn, nullptr) << c.name << ", page " << page + 1;
        if (legend)
          EXPECT_LT(drawn->y, under) << c.name << ": a legend under the maze";
        else
          EXPECT_GT(drawn->y, under) << c.name << ": a word at its arrow";
      }
    }
  }
}

// Rooms or cells under 2 mm are warned of, and the warning's suggestion prints them at 2 mm or
// more (run again with it, no warning); the worksheet is written all the same.
TEST(WorksheetPaper, SmallCellsWarned) {
  struct Case {
    std::vector<std::string> arguments;
    std::string warning;  // "" for none
  };
  const std::string small = "maze: 练习页上的格子只有 ";
  const Case cases[] = {
      {{"--generate", "101x101", "--per-page", "9"},
       small + "0.85 毫米，不到 2 毫米，印出来难以看清；用 --per-page 2 可印到 2.04 毫米"},
      {{"--generate", "201x301"},
       small + "1.09 毫米，不到 2 毫米，印出来难以看清；用 --paper tabloid --landscape 可印到 "
               "2.12 毫米"},
      {{"--generate", "121x121", "--per-page", "4", "--paper", "a5", "--landscape"}, "?"},
      {{"--generate", "161x161", "--per-page", "6", "--paper", "letter"}, "?"},
      {{"--generate", "81x241", "--per-page", "2", "--paper", "a5"}, "?"},
      {{"--generate", "301x301"},
       small + "1.09 毫米，不到 2 毫米，印出来难以看清；最大的纸每页一个迷宫也印不到 2 毫米，"
               "可生成小一些的迷宫"},
      {{"--generate", "31x31", "--per-page", "9"}, ""},
      {{"--generate", "201x201"}, "?"},
      // A size the user chose is the user's.
      {{"--generate", "201x201", "--cell-mm", "1"}, ""},
  };
  for (const Case& c : cases) {
    Folder folder;
    const std::string pdf = folder / "sheet.pdf";
    std::vector<std::string> command = {program_path, "--paper", "a4", "--worksheet", pdf};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    std::string name;
    for (const std::string& argument : c.arguments) name += argument + " ";
    const ProgramRun run = run_program(command, "", {});
    EXPECT_EQ(run.exit_status, 0) << name << run.errors;
    EXPECT_FALSE(read_file(pdf).empty()) << name;
    const std::string first = run.errors.substr(0, run.errors.find('\n'));
    if (c.warning.empty()) {
      EXPECT_EQ(run.errors.find(small), std::string::npos) << name << run.errors;
      continue;
    }
    ASSERT_EQ(first.rfind(small, 0), 0u) << name << run.errors;
    if (c.warning != "?") {
      EXPECT_EQ(first, c.warning) << name;
    }
    // The suggestion, as typed, prints them at 2 mm or more.
    const size_t use = first.find("用 --");
    if (use == std::string::npos) continue;
    std::istringstream words(first.substr(use + 4, first.find(" 可印到") - use - 4));
    std::vector<std::string> again = command;
    for (std::string word; words >> word;) {
      if (word == "--landscape") {
        again.push_back(word);
        continue;
      }
      std::string value;
      words >> value;
      // The option given last is the one that counts.
      const auto named = std::find(again.rbegin(), again.rend(), word);
      if (named != again.rend())
        *(named - 1) = value;
      else
        again.insert(again.end(), {word, value});
    }
    const ProgramRun better = run_program(again, "", {});
    EXPECT_EQ(better.exit_status, 0) << name << better.errors;
    EXPECT_EQ(better.errors.find(small), std::string::npos) << name << ": " << better.errors;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!read_program_arguments(argc, argv, &program_path)) return 2;
  return RUN_ALL_TESTS();
}
