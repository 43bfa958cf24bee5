#include "search/report.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "search/state.h"

namespace {

// The decimal text of 1..kMaxSide, which every cell of a path lies within, so that the
// report of a million cells does not divide two million numbers.
struct Decimal {
  char text[4];
  uint8_t length;
};

struct DecimalTable {
  Decimal entries[kMaxSide + 1];
  DecimalTable() {
    for (int32_t value = 1; value <= kMaxSide; ++value) {
      Decimal& entry = entries[value];
      entry.length = static_cast<uint8_t>(
          std::to_chars(entry.text, entry.text + sizeof entry.text, value).ptr - entry.text);
    }
  }
};

const DecimalTable kDecimals;

// Writes `value` in decimal at `out`, which has room for 11 bytes, and returns the end of
// what it wrote.
char* format_int(int32_t value, char* out) {
  if (value >= 1 && value <= kMaxSide) {
    const Decimal& decimal = kDecimals.entries[value];
    std::memcpy(out, decimal.text, sizeof decimal.text);
    return out + decimal.length;
  }
  return std::to_chars(out, out + 11, value).ptr;
}

}  // namespace

void write_report(ByteSink& out) {
  // The report of a full-size maze is about 11 MB, so it is formatted into a fixed buffer and
  // handed on a block at a time instead of being held whole.
  constexpr size_t kBufferSize = 64 * 1024;
  // The longest entry, plus the spare bytes that format_int's 4-byte copy may write past it.
  constexpr size_t kLongestEntry = sizeof "->(-2147483648,-2147483648)" - 1 + 4;
  char buffer[kBufferSize];
  char* end = buffer;
  for (size_t i = 0; i < path.size(); ++i) {
    if (static_cast<size_t>(buffer + kBufferSize - end) < kLongestEntry) {
      out.Append(buffer, end - buffer);
      end = buffer;
    }
    if (i != 0) {
      *end++ = '-';
      *end++ = '>';
    }
    *end++ = '(';
    end = format_int(path[i].row, end);
    *end++ = ',';
    end = format_int(path[i].column, end);
    *end++ = ')';
  }
  if (end != buffer) out.Append(buffer, end - buffer);
}
