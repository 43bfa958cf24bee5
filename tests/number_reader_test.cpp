// NumberReader against C++ stream extraction into int and bool, on generated inputs: the same
// value stored, the same failed and end states, the same bytes consumed, after every step.
#include "console/number_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// Hands out at most `chunk` bytes per read, so that tokens straddle the reader's refills.
class ChunkedInput final : public Input {
 public:
  ChunkedInput(std::string bytes, size_t chunk) : bytes_(std::move(bytes)), chunk_(chunk) {}
  size_t Read(char* buffer, size_t size) override {
    const size_t count = std::min({size, chunk_, bytes_.size() - offset_});
    bytes_.copy(buffer, count, offset_);
    offset_ += count;
    return count;
  }

 private:
  std::string bytes_;
  size_t chunk_;
  size_t offset_ = 0;
};

using namespace std::string_view_literals;

const std::string_view kPieces[] = {
    "0"sv,
    "1"sv,
    "2"sv,
    "00"sv,
    "01"sv,
    "0001"sv,
    "-0"sv,
    "+0"sv,
    "-1"sv,
    "+1"sv,
    "-"sv,
    "+"sv,
    "--1"sv,
    "+-1"sv,
    "7"sv,
    "42"sv,
    "999"sv,
    "1000"sv,
    "1001"sv,
    "2147483647"sv,
    "2147483648"sv,
    "-2147483648"sv,
    "-2147483649"sv,
    "4294967296"sv,
    "9223372036854775807"sv,
    "9223372036854775808"sv,
    "-9223372036854775809"sv,
    "18446744073709551616"sv,
    "123456789012345678901234567890"sv,
    "000000000002147483647"sv,
    "abc"sv,
    "x"sv,
    "0x1f"sv,
    "1e5"sv,
    "3.5"sv,
    "."sv,
    ","sv,
    "1abc"sv,
    "5x"sv,
    "\x80"sv,
    "\xff"sv,
    "\xa3\xb0"sv,
    "\xe4\xb8\x80"sv,
    "\0"sv,
    "\x1f"sv,
    "\x7f"sv,
    " "sv,
    "\t"sv,
    "\n"sv,
    "\r"sv,
    "\v"sv,
    "\f"sv,
    "\r\n"sv,
    "  \n "sv,
};

std::string random_input(std::mt19937& random) {
  std::string input;
  const int pieces = static_cast<int>(random() % 12);
  for (int i = 0; i < pieces; ++i) {
    input += kPieces[random() % std::size(kPieces)];
    if (random() % 2) input += " \n\t"[random() % 3];
  }
  return input;
}

enum class Step { kInt, kCell, kClear, kDiscard };

TEST(NumberReader, MatchesStreamExtraction) {
  std::mt19937 random(7);
  for (int round = 0; round < 200000; ++round) {
    const std::string input = random_input(random);
    const size_t chunk = random() % 3 == 0 ? 65536 : 1 + random() % 5;
    std::istringstream stream(input);
    ChunkedInput chunked(input, chunk);
    NumberReader reader(chunked, nullptr);
    int expected_int = 12345, actual_int = 12345;
    bool expected_cell = random() % 2, actual_cell = expected_cell;
    std::string steps;
    for (int s = 0; s < 10; ++s) {
      const Step step = static_cast<Step>(random() % 4);
      switch (step) {
        case Step::kInt:
          stream >> expected_int;
          reader.ReadInt(actual_int);
          steps += " int";
          break;
        case Step::kCell:
          stream >> expected_cell;
          reader.ReadCell(actual_cell);
          steps += " cell";
          break;
        case Step::kClear:
          stream.clear();
          reader.Clear();
          steps += " clear";
          break;
        case Step::kDiscard:
          stream.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
          reader.DiscardLine();
          steps += " discard";
          break;
      }
      const auto position = stream.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
      const std::string context =
          "input \"" + input + "\" chunk " + std::to_string(chunk) + " steps" + steps;
      ASSERT_EQ(actual_int, expected_int) << context;
      ASSERT_EQ(actual_cell, expected_cell) << context;
      ASSERT_EQ(reader.failed(), stream.fail()) << context;
      ASSERT_EQ(reader.at_end(), stream.eof()) << context;
      ASSERT_EQ(reader.position(), static_cast<size_t>(position)) << context;
    }
  }
}

// A prompt must be on the screen before the program waits for the answer.
TEST(NumberReader, FlushesThePromptBeforeEveryRead) {
  class RecordingInput final : public Input {
   public:
    explicit RecordingInput(std::ostringstream& screen) : screen_(screen) {}
    size_t Read(char* buffer, size_t) override {
      seen.push_back(screen_.str());
      if (seen.size() > 2) return 0;
      buffer[0] = '1';
      return 1;
    }
    std::vector<std::string> seen;

   private:
    std::ostringstream& screen_;
  };
  std::ostringstream screen;
  StreamOutput output(screen);
  RecordingInput input(screen);
  NumberReader reader(input, &output);
  int value = 0;
  output.Append("first?");
  reader.ReadInt(value);  // reads "1", then "1", then meets the end
  EXPECT_EQ(value, 11);
  ASSERT_EQ(input.seen.size(), 3u);
  EXPECT_EQ(input.seen[0], "first?");
}

}  // namespace
