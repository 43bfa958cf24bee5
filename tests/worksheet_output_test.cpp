// Where a worksheet's bytes and texts go, end to end: the mazes' texts into a pipe, the line on
// standard error that says what was written, a reader of the texts that goes away (as `| head
// -1` leaves the pipe) costing no PDF, the PDF alone on standard output with `--worksheet -`,
// and the rules of every output file kept while the PDF is written as it is made.
//
//   worksheet_output_test --program=PATH
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "program_runner.h"

namespace {

std::string program_path;

// The pages pdfinfo finds in `pdf`; -1 when it cannot read it.
int pdf_pages(const std::string& pdf) {
  const ProgramRun run = run_program({"pdfinfo", pdf}, "", {});
  const size_t at = run.output.find("Pages:");
  if (run.exit_status != 0 || at == std::string::npos) return -1;
  return std::stoi(run.output.substr(at + 6));
}

// The program with `arguments`.
std::vector<std::string> maze(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), program_path);
  return arguments;
}

// The line that says what was written.
std::string written_line(const std::string& file, int puzzles, int pages) {
  return "maze: 已写入 " + file + "：" + std::to_string(puzzles) + " 题，" + std::to_string(pages) +
         " 页\n";
}

// Into a pipe the mazes' texts come as --generate writes each alone, and the line names the
// file, the puzzles and the pages, which the PDF has.
TEST(WorksheetOutput, TextsIntoAPipeAndTheLine) {
  struct Case {
    int count;
    const char* per_page;
    int pages;
  };
  const Case cases[] = {{1, "1", 2}, {5, "2", 6}, {10, "4", 6}, {9, "9", 2}, {10, "9", 4}};
  Folder folder;
  const std::string pdf = folder / "w.pdf";
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.count) + " at " + c.per_page + " a page";
    const ProgramRun run =
        run_program(maze({"--generate", "6x8", "--seed", "3", "--count", std::to_string(c.count),
                          "--per-page", c.per_page, "--worksheet", pdf}),
                    "", {});
    EXPECT_EQ(run.exit_status, 0) << name;
    EXPECT_EQ(run.errors, written_line(pdf, c.count, c.pages)) << name;
    EXPECT_EQ(pdf_pages(pdf), c.pages) << name;
    std::string texts;
    for (int seed = 3; seed < 3 + c.count; ++seed) {
      texts +=
          run_program(maze({"--generate", "6x8", "--seed", std::to_string(seed)}), "", {}).output;
    }
    EXPECT_EQ(run.output, texts) << name;
  }
}

// A reader of the texts that is gone before the first (a closed pipe) or after the first line
// (| head -1, with more texts than the pipe holds) ends nothing early: the PDF is written
// whole, the same bytes as into a file alone, then the lost output is said, with status 1. So
// too for the dialogue's texts beside the worksheet of its maze.
TEST(WorksheetOutput, LostReaderCostsNoPdf) {
  Folder folder;
  const std::string file = folder / "m.txt";
  write_file(file, run_program(maze({"--generate", "15x15", "--seed", "2"}), "", {}).output);
  struct Case {
    const char* name;
    std::vector<std::string> making;
    bool first_line_read;
    int puzzles;
  };
  const std::vector<std::string> book = {"--generate", "61x61", "--seed", "7", "--count", "20"};
  const Case cases[] = {
      {"--generate, gone before the first line", book, false, 20},
      {"--generate, gone after the first line", book, true, 20},
      {"the dialogue on FILE, gone before the first line", {file}, false, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> alone = c.making;
    alone.insert(alone.end(), {"--worksheet", folder / "alone.pdf"});
    ASSERT_EQ(run_program(maze(alone), "", {}).exit_status, 0) << c.name;
    const std::string whole = read_file(folder / "alone.pdf");
    const std::string pdf = folder / "w.pdf";
    std::filesystem::remove(pdf);
    int texts[2];
    ASSERT_EQ(pipe2(texts, O_CLOEXEC), 0);
    std::thread reader;
    if (c.first_line_read) {
      reader = std::thread([&] {
        char byte = 0;
        while (byte != '\n' && read(texts[0], &byte, 1) == 1) {
        }
        close(texts[0]);
      });
    } else {
      close(texts[0]);
    }
    std::vector<std::string> arguments = c.making;
    arguments.insert(arguments.end(), {"--worksheet", pdf});
    const ProgramRun run = run_program(maze(arguments), "", {}, {-1, texts[1]});
    close(texts[1]);
    if (reader.joinable()) reader.join();
    EXPECT_EQ(run.signal, 0) << c.name;
    EXPECT_EQ(run.exit_status, 1) << c.name;
    EXPECT_EQ(run.errors,
              written_line(pdf, c.puzzles, 2 * c.puzzles) + "maze: 无法写入标准输出：Broken pipe\n")
        << c.name;
    EXPECT_EQ(pdf_pages(pdf), 2 * c.puzzles) << c.name;
    EXPECT_TRUE(read_file(pdf) == whole) << c.name << ": not the PDF written alone";
  }
}

// --worksheet - (or a name of standard output's descriptor) puts the PDF alone on standard
// output, the bytes a file gets, with no maze texts and no dialogue around it.
TEST(WorksheetOutput, PdfAloneOnStandardOutput) {
  Folder folder;
  const std::string file = folder / "m.txt";
  write_file(file, run_program(maze({"--generate", "9x11", "--seed", "2"}), "", {}).output);
  struct Case {
    const char* name;
    std::vector<std::string> making;
    const char* output;
    int puzzles;
  };
  const Case cases[] = {
      {"--generate into -", {"--generate", "9x11", "--seed", "2", "--count", "3"}, "-", 3},
      {"--generate into /dev/stdout",
       {"--generate", "9x11", "--seed", "2", "--count", "3"},
       "/dev/stdout",
       3},
      {"the dialogue on FILE into -", {file}, "-", 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> into_file = c.making, into_output = c.making;
    into_file.insert(into_file.end(), {"--worksheet", folder / "file.pdf"});
    into_output.insert(into_output.end(), {"--worksheet", c.output});
    ASSERT_EQ(run_program(maze(into_file), "", {}).exit_status, 0) << c.name;
    const ProgramRun run = run_program(maze(into_output), "", {});
    EXPECT_EQ(run.exit_status, 0) << c.name;
    EXPECT_EQ(run.errors, written_line(c.output, c.puzzles, 2 * c.puzzles)) << c.name;
    EXPECT_TRUE(run.output == read_file(folder / "file.pdf")) << c.name << ": not the PDF alone";
    write_file(folder / "out.pdf", run.output);
    EXPECT_EQ(pdf_pages(folder / "out.pdf"), 2 * c.puzzles) << c.name;
  }
}

// Written as it is made, the PDF still takes the place of what is there as every output file
// does: a new file made, an old one replaced whole (a new inode), a file of two names written
// in place (both see it), a link kept a link with its target written; and no new file is left
// beside any of them.
TEST(WorksheetOutput, FileRulesKept) {
  Folder folder;
  const std::vector<std::string> making = {"--generate", "25x25", "--seed", "9", "--count", "4"};
  std::vector<std::string> reference = making;
  reference.insert(reference.end(), {"--worksheet", folder / "reference.pdf"});
  ASSERT_EQ(run_program(maze(reference), "", {}).exit_status, 0);
  const std::string pdf = read_file(folder / "reference.pdf");
  std::filesystem::remove(folder / "reference.pdf");
  struct Case {
    const char* name;
    bool old_file, second_name, link;
    bool same_inode;  // written in place
  };
  const Case cases[] = {
      {"a new file", false, false, false, false},
      {"an old file", true, false, false, false},
      {"a file of two names", true, true, false, true},
      {"a link to an old file", true, false, true, false},
  };
  for (const Case& c : cases) {
    const std::filesystem::path work = folder.path() / "work";
    std::filesystem::remove_all(work);
    std::filesystem::create_directory(work);
    const std::string target = (work / "t.pdf").string();
    const std::string named = c.link ? (work / "l.pdf").string() : target;
    if (c.old_file) write_file(target, std::string(100000, 'x'));  // longer than the PDF
    if (c.second_name) std::filesystem::create_hard_link(target, work / "second.pdf");
    if (c.link) std::filesystem::create_symlink("t.pdf", named);
    struct stat before = {};
    stat(target.c_str(), &before);
    std::vector<std::string> arguments = making;
    arguments.insert(arguments.end(), {"--worksheet", named});
    const ProgramRun run = run_program(maze(arguments), "", {});
    EXPECT_EQ(run.exit_status, 0) << c.name << ": " << run.errors;
    EXPECT_TRUE(read_file(target) == pdf) << c.name;
    struct stat after = {};
    stat(target.c_str(), &after);
    if (c.old_file) {
      EXPECT_EQ(after.st_ino == before.st_ino, c.same_inode) << c.name;
    }
    if (c.second_name) {
      EXPECT_TRUE(read_file((work / "second.pdf").string()) == pdf) << c.name;
    }
    if (c.link) {
      EXPECT_TRUE(std::filesystem::is_symlink(named)) << c.name;
    }
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(work)) {
      EXPECT_EQ(entry.path().filename().string().rfind(".maze-", 0), std::string::npos)
          << c.name << ": " << entry.path();
      ++entries;
    }
    EXPECT_EQ(entries, 1u + c.second_name + c.link) << c.name;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!read_program_arguments(argc, argv, &program_path)) return 2;
  return RUN_ALL_TESTS();
}
