// The dialogue run in-process, its output kept in a string up to a bound: beyond it the
// dialogue has run away (printing a message forever, say), and the test fails instead of the
// machine running out of memory.
#ifndef MAZE_TESTS_IN_PROCESS_H_
#define MAZE_TESTS_IN_PROCESS_H_

#include <sstream>
#include <stdexcept>
#include <string>

#include "console/dialogue.h"
#include "console/output.h"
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

#endif  // MAZE_TESTS_IN_PROCESS_H_
