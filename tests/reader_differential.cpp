/*
 * Feeds the same text to a NumberReader and to an istringstream and checks that they agree. The
 * reader gets its bytes through an Input that hands out small pieces, while the stream holds the
 * whole text. Each step acts on both sides, then values, states and positions are compared, and
 * the first mismatch ends the run with a message.
 */
#include "reader_differential.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "console/number_reader.h"

namespace {

// Hands out at most `chunk` bytes per read, so that tokens straddle the reader's refills.
class ChunkedInput final : public Input {
 public:
  ChunkedInput(const std::string& bytes, size_t chunk) : bytes_(bytes), chunk_(chunk) {}
  size_t Read(char* buffer, size_t size) override {
    // Given a large enough buffer, 5 bytes in chunks of 2 come as 2, 2, 1 and then 0.
    const size_t count = std::min({size, chunk_, bytes_.size() - offset_});
    bytes_.copy(buffer, count, offset_);
    offset_ += count;
    return count;
  }

 private:
  const std::string& bytes_;
  size_t chunk_;
  size_t offset_ = 0;
};

const char* step_name(ReaderStep step) {
  switch (step) {
    case ReaderStep::kInt:
      return "int";
    case ReaderStep::kCell:
      return "cell";
    case ReaderStep::kClear:
      return "clear";
    case ReaderStep::kDiscard:
      return "discard";
  }
  return "?";
}

}  // namespace

std::string compare_with_stream_extraction(const std::string& input, size_t chunk,
                                           const std::vector<ReaderStep>& steps) {
  std::istringstream stream(input);
  // A chunk of 0 would make the first Read return 0, as if the input had ended.
  ChunkedInput chunked(input, std::max<size_t>(chunk, 1));
  NumberReader reader(chunked, nullptr);
  // Both sides start from the same nonzero value, so a read that stores 0 (as for "x") differs
  // from one that leaves its target alone (as on a stream that has already failed).
  int expected_int = 12345, actual_int = 12345;
  bool expected_cell = true, actual_cell = true;
  std::string done;
  for (ReaderStep step : steps) {
    switch (step) {
      case ReaderStep::kInt:
        stream >> expected_int;
        reader.ReadInt(actual_int);
        break;
      case ReaderStep::kCell:
        stream >> expected_cell;
        reader.ReadCell(actual_cell);
        break;
      case ReaderStep::kClear:
        stream.clear();
        reader.Clear();
        break;
      case ReaderStep::kDiscard:
        stream.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        reader.DiscardLine();
        break;
    }
    done += std::string(" ") + step_name(step);
    // Asked of the buffer, since tellg() gives -1 on a failed stream and can itself set failbit at
    // the end.
    const auto position = stream.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
    std::string difference;
    if (actual_int != expected_int) {
      difference =
          "int " + std::to_string(actual_int) + ", expected " + std::to_string(expected_int);
    } else if (actual_cell != expected_cell) {
      difference = "cell " + std::to_string(actual_cell);
    } else if (reader.failed() != stream.fail()) {
      difference = "failed " + std::to_string(reader.failed());
    } else if (reader.at_end() != stream.eof()) {
      difference = "at end " + std::to_string(reader.at_end());
    } else if (reader.position() != static_cast<size_t>(position)) {
      difference = "position " + std::to_string(reader.position()) + ", expected " +
                   std::to_string(static_cast<long long>(position));
    }
    if (!difference.empty()) {
      return difference + " after steps" + done + " on input \"" + input + "\" in chunks of " +
             std::to_string(chunk);
    }
  }
  return "";
}
