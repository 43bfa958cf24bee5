// Reads the numbers of the dialogue from an Input, by the rules of C++ stream extraction into
// an int and into a bool, but from a large buffer of its own.
#ifndef MAZE_CONSOLE_NUMBER_READER_H_
#define MAZE_CONSOLE_NUMBER_READER_H_

#include <cstddef>
#include <cstdint>

#include "files/input.h"
#include "files/output.h"

class NumberReader {
 public:
  // Reads `input`; flushes `prompt_output`, when given, before every read from `input`, so that
  // a prompt is on the screen while the user types.
  NumberReader(Input& input, Output* prompt_output);
  NumberReader(const NumberReader&) = delete;
  NumberReader& operator=(const NumberReader&) = delete;

  // Skips white space (space, \t, \n, \v, \f, \r) and reads an optional sign and decimal
  // digits, leaving the first byte that cannot continue the number unread. On success stores
  // the value. Fails, and sets failed(), when no digit follows (stores 0; a lone sign is
  // consumed) or when the value is outside the 32-bit range (stores 2147483647 or
  // -2147483648). When failed() is already set, or the input ends before a token, fails
  // without storing anything.
  void ReadInt(int32_t& target);

  // Reads a number as ReadInt does and stores 0 as false and 1 as true. Any other number,
  // also one outside the 32-bit range, stores true and fails; no digit stores false and fails.
  void ReadCell(bool& target) {
    // Nearly every cell is a lone 0 or 1 followed by white space within the buffer; read
    // those here and leave every other case to the full rules.
    if (!failed_ && !at_end_) {
      while (next_ != end_ && is_space(*next_)) ++next_;
      if (end_ - next_ >= 2 && (next_[0] == '0' || next_[0] == '1') && !is_digit(next_[1])) {
        target = next_[0] == '1';
        ++next_;
        return;
      }
    }
    ReadCellByTheRules(target);
  }

  // Discards input up to and including the next line break, or up to the end of the input.
  // Fails, discarding nothing, when failed() or at_end() is already set.
  void DiscardLine();

  // Whether a read has failed since the last Clear().
  bool failed() const { return failed_; }
  // Whether a read has met the end of the input since the last Clear(). While set, reads fail.
  bool at_end() const { return at_end_; }
  // Forgets failed() and at_end(). Input that has ended stays ended.
  void Clear() { failed_ = at_end_ = false; }
  // How many bytes have been consumed from the input.
  size_t position() const { return consumed_before_buffer_ + static_cast<size_t>(next_ - buffer_); }

 private:
  static bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  static bool is_digit(char c) { return c >= '0' && c <= '9'; }

  void ReadCellByTheRules(bool& target);

  struct Number {
    bool negative = false;
    int digits = 0;
    uint64_t magnitude = 0;  // saturates above the 32-bit range
  };

  // Whether a byte is buffered at next_, reading more input when none is.
  bool HaveByte() { return next_ != end_ || Refill(); }
  bool Refill();
  // Starts a read: false, with failed() set, when no token can begin.
  bool BeginToken();
  Number ParseNumber();

  Input& input_;
  Output* prompt_output_;
  bool failed_ = false;
  bool at_end_ = false;
  bool input_ended_ = false;  // the input has reported its end; it is not asked again
  size_t consumed_before_buffer_ = 0;
  static constexpr size_t kBufferSize = 64 * 1024;
  char buffer_[kBufferSize];
  const char* next_ = buffer_;
  const char* end_ = buffer_;
};

#endif  // MAZE_CONSOLE_NUMBER_READER_H_
