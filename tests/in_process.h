// The dialogue run in-process, its output kept in a string up to a bound: beyond it the
// dialogue has run away (printing a message forever, say), and the test fails instead of the
// machine running out of memory.
#ifndef MAZE_TESTS_IN_PROCESS_H_
#define MAZE_TESTS_IN_PROCESS_H_

#include <sstream>
#include <stdexcept>
#include <string>

#include "console/dialogue.h"
#include "files/output.h"
#include "search/state.h"

class BoundedOutput final : public Output {
 public:
  // More than any test expects: the report of a full-size maze is about 11 MB.
  static constexpr size_t kMaxBytes = 64u << 20;

  // Everything written so far; call Flush first.
  const std::string& text() const { return text_; }

 private:
  // Throws, ending the dialogue: gtest reports the exception as the test's failure.
  void Deliver(const char* bytes, size_t size) override {
    if (text_.size() + size > kMaxBytes) {
      throw std::length_error("the output ran away: more than 64 MiB");
    }
    text_.append(bytes, size);
  }
  std::string text_;
};

// The whole output of the dialogue on `input`, in UTF-8, from the state's initial values; the
// cells' classes go to `cells` when given.
inline std::string run_in_process(const std::string& input, const DialogueOptions& options = {},
                                  CellGrid* cells = nullptr) {
  reset_state();
  std::istringstream in(input);
  StreamInput stream_input(in);
  BoundedOutput output;
  CellGrid grid = run_dialogue(stream_input, output, Charset::kUtf8, options);
  if (cells != nullptr) *cells = std::move(grid);
  return output.text();
}

// The dialogue's texts around the report and the drawing, in UTF-8.
inline const std::string kHead = "请输入：迷宫长、宽：输入迷宫（0可走，1不可走）：\n";
inline const std::string kClosing = "按任意键退出程序...";

// A run of the dialogue with the drawing and the figures of `search`.
struct DialogueRun {
  std::string output;
  SearchStatistics figures;
};

inline DialogueRun run_with_figures(const std::string& input, SearchKind search) {
  DialogueRun run;
  DialogueOptions options;
  options.draw = true;
  options.search = search;
  options.statistics = &run.figures;
  run.output = run_in_process(input, options);
  return run;
}

#endif  // MAZE_TESTS_IN_PROCESS_H_
