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

#include "reader_differential.h"

namespace {

using namespace std::string_view_literals;

// The sv suffix keeps each literal's full length, so "\0"sv is a piece of one zero byte; made from
// a plain C string it would be empty.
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

// Joins 0 to 11 pieces, so the input may be empty. About half get no separator after them and run
// into the next: "-" then "42" gives "-42", and "1" then "000" style joins make longer numbers
// than the table holds.
std::string random_input(std::mt19937& random) {
  std::string input;
  const int pieces = static_cast<int>(random() % 12);
  for (int i = 0; i < pieces; ++i) {
    input += kPieces[random() % std::size(kPieces)];
    if (random() % 2) input += " \n\t"[random() % 3];
  }
  return input;
}

TEST(NumberReader, MatchesStreamExtraction) {
  std::mt19937 random(7);
  for (int round = 0; round < 200000; ++round) {
    const std::string input = random_input(random);
    // The longest input is 11 pieces of 30 bytes with a separator each, 341 bytes, so 65536
    // exceeds any input, while 1 to 5 is shorter than many single numbers.
    const size_t chunk = random() % 3 == 0 ? 65536 : 1 + random() % 5;
    std::vector<ReaderStep> steps(10);
    for (ReaderStep& step : steps) step = static_cast<ReaderStep>(random() % 4);
    const std::string difference = compare_with_stream_extraction(input, chunk, steps);
    ASSERT_EQ(difference, "");
  }
}

// A prompt must be on the screen before the program waits for the answer.
TEST(NumberReader, FlushesThePromptBeforeEveryRead) {
  class RecordingInput final : public Input {
   public:
    explicit RecordingInput(std::ostringstream& screen) : screen_(screen) {}
    size_t Read(char* buffer, size_t) override {
      // Recorded before the end check, so the call that returns 0 is counted too.
      seen.push_back(screen_.str());
      if (seen.size() > 2) return 0;
      // One byte a call, whatever the buffer holds, so a two-digit number takes two calls.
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
  // Two digits and one end; asking again after the end would make it four.
  ASSERT_EQ(input.seen.size(), 3u);
  // A prompt still held back in output would leave this empty.
  EXPECT_EQ(input.seen[0], "first?");
}

}  // namespace
