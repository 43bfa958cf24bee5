// The examples of the manual's markdown files, found by their markers:
//
//   <!-- example: CLAUSE; CLAUSE; ... -->
//
// before an indented code block (the output shown, or the `$ command` lines and their output),
// before a `code span` on the same line (a line shown in the text), or before the pictures it
// makes. The clauses:
//   run COMMAND        the command (sh, `maze` the built program) whose output is shown, where
//                      the block shows no `$ command` lines of its own
//   given COMMAND      run first, its output not compared (the files an example reads)
//   in FOLDER          run in this folder of the example's own folder (which holds docs/)
//   stdout, stderr, both   the stream shown (stdout unless said; both: stdout, then stderr)
//   session            the block is a session: what the user types (the rest of the first line
//                      after its last prompt, and the lines of a maze's digits) is the input
//   columns            the block holds examples side by side, each headed by `$ command` or by
//                      `NAME:` (the file NAME, which holds the lines under it)
//   excerpt            the lines shown are a run of the output's lines, the rest left out
//   times              each figure of a time (用时 N, a table's last column) stands for any
//   picture MADE [= SHOWN] [within P%]   the picture MADE (in the folder the runs are in) against
//                      SHOWN (from the repository's root; MADE's own name unless said), frame
//                      for frame and pixel for pixel, or within P % of the pixels
//   status N           the exit status of each command shown (unchecked unless said)
//   each NAME in A B C the example once for each value, NAME replaced in every clause
// `…` on a line of its own stands for any lines, within a line for any text.
//
//   <!-- example unchecked: REASON -->      an example that no run can show (named as such)
//   <!-- drawn elsewhere: PATH ...: HOW -->  pictures that this program does not make
#ifndef MAZE_TESTS_MARKDOWN_EXAMPLES_H_
#define MAZE_TESTS_MARKDOWN_EXAMPLES_H_

#include <string>
#include <vector>

// A command and the output shown under it.
struct ShownRun {
  std::string command;
  std::string input;                // what the user types, for a session
  std::vector<std::string> output;  // the lines shown, `…` standing for any
};

// A picture that an example makes and the one the manual shows.
struct ShownPicture {
  std::string made, shown;
  double tolerance_percent = 0;
};

struct MarkdownExample {
  std::string place;  // FILE:LINE of the marker
  std::vector<std::string> given;
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
  std::vector<ShownRun> runs;
  std::vector<ShownPicture> pictures;
  std::string folder;  // `in`, or ""
  std::string stream = "stdout";
  bool excerpt = false, times = false;
  int status = -1;        // the exit status of each run, or -1 for any
  std::string unchecked;  // the reason, for an example no run can show
};

// What the markdown files hold: their examples, the pictures they show and those named as
// drawn elsewhere (paths from the repository's root), and every fault in their markers (an
// unknown clause, an example with nothing to check, a block of output without a marker).
struct MarkdownExamples {
  std::vector<MarkdownExample> examples;
  std::vector<std::pair<std::string, std::string>> images;  // path, FILE:LINE
  std::vector<std::string> drawn_elsewhere;
  std::vector<std::string> faults;
};

// The examples of the markdown files `files` (paths from `root`, the repository's root).
MarkdownExamples find_examples(const std::string& root, const std::vector<std::string>& files);

#endif  // MAZE_TESTS_MARKDOWN_EXAMPLES_H_
