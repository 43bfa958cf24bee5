// Output for in-process runs of the dialogue, kept in a string up to a bound: beyond it the
// dialogue has run away (printing a message forever, say), and the test fails instead of the
// machine running out of memory.
#ifndef MAZE_TESTS_BOUNDED_OUTPUT_H_
#define MAZE_TESTS_BOUNDED_OUTPUT_H_

#include <stdexcept>
#include <string>

#include "console/output.h"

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

#endif  // MAZE_TESTS_BOUNDED_OUTPUT_H_
