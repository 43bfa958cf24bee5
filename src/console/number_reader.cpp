/*
 * Turns buffered input bytes into integers and 0/1 cells, and keeps the state that tells the
 * caller how each read went. A read passes through BeginToken, which skips white space, then
 * ParseNumber, which gathers sign and digits; the caller then does the range check. Refill runs
 * only once the buffer is used up, so a number may span two buffers.
 */
#include "console/number_reader.h"

#include <cstring>

namespace {

// Once a magnitude passes this it cannot come back into the 32-bit range, so it stops
// growing; this also keeps it far from overflowing.
constexpr uint64_t kMagnitudeCap = uint64_t{1} << 32;

}  // namespace

NumberReader::NumberReader(Input& input, Output* prompt_output)
    : input_(input), prompt_output_(prompt_output) {}

bool NumberReader::Refill() {
  if (input_ended_) return false;
  if (prompt_output_ != nullptr) prompt_output_->Flush();
  // Must precede the reset of the pointers below: position() adds this total to the offset in the
  // current buffer.
  consumed_before_buffer_ += static_cast<size_t>(end_ - buffer_);
  const size_t count = input_.Read(buffer_, kBufferSize);
  next_ = end_ = buffer_;
  if (count == 0) {
    // A terminal reports the end once per Ctrl-D; standard input stays ended after the first.
    input_ended_ = true;
    return false;
  }
  end_ = buffer_ + count;
  return true;
}

bool NumberReader::BeginToken() {
  if (failed_ || at_end_) {
    failed_ = true;
    return false;
  }
  for (;;) {
    if (!HaveByte()) {
      at_end_ = failed_ = true;
      return false;
    }
    if (!is_space(*next_)) return true;
    ++next_;
  }
}

NumberReader::Number NumberReader::ParseNumber() {
  Number number;
  if (*next_ == '-' || *next_ == '+') {
    number.negative = *next_ == '-';
    ++next_;
  }
  while (HaveByte()) {
    const char c = *next_;
    if (!is_digit(c)) return number;
    ++next_;
    ++number.digits;
    // The last step starts from at most 2^32, so the result stays below 2^36. For 99999999999 the
    // magnitude stops at 9999999999, while the remaining digit is still consumed.
    if (number.magnitude <= kMagnitudeCap) {
      number.magnitude = number.magnitude * 10 + static_cast<uint64_t>(c - '0');
    }
  }
  // Not a failure: a final "12" without a line break is stored, and only the next read fails.
  at_end_ = true;
  return number;
}

void NumberReader::ReadInt(int32_t& target) {
  if (!BeginToken()) return;
  const Number number = ParseNumber();
  constexpr uint64_t kMaxPositive = 2147483647;
  constexpr uint64_t kMaxNegative = 2147483648;
  if (number.digits == 0) {
    target = 0;
    failed_ = true;
  } else if (number.magnitude > (number.negative ? kMaxNegative : kMaxPositive)) {
    target = number.negative ? INT32_MIN : INT32_MAX;
    failed_ = true;
  } else {
    // Negated in 64 bits, since the magnitude 2147483648 of the lowest value does not fit in
    // int32_t.
    const int64_t value = static_cast<int64_t>(number.magnitude);
    target = static_cast<int32_t>(number.negative ? -value : value);
  }
}

void NumberReader::ReadCellByTheRules(bool& target) {
  if (!BeginToken()) return;
  const Number number = ParseNumber();
  if (number.digits == 0) {
    target = false;
    // So "-0" and "001" are accepted, while "-1" and "2" store true and fail.
    failed_ = true;
  } else if (number.magnitude == 0 || (number.magnitude == 1 && !number.negative)) {
    target = number.magnitude == 1;
  } else {
    target = true;
    failed_ = true;
  }
}

void NumberReader::DiscardLine() {
  if (failed_ || at_end_) {
    failed_ = true;
    return;
  }
  while (HaveByte()) {
    const void* line_break = std::memchr(next_, '\n', static_cast<size_t>(end_ - next_));
    if (line_break != nullptr) {
      next_ = static_cast<const char*>(line_break) + 1;
      return;
    }
    next_ = end_;
  }
  at_end_ = true;
}
