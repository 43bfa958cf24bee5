#include "search/report.h"

#include <cstdint>

#include "search/state.h"

namespace {

// Writes `value` in decimal at `out` and returns the end of what it wrote.
char* format_int(int32_t value, char* out) {
  uint32_t magnitude = static_cast<uint32_t>(value);
  if (value < 0) {
    *out++ = '-';
    magnitude = 0u - magnitude;
  }
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count > 0) *out++ = digits[--count];
  return out;
}

}  // namespace

void write_report(ByteSink& out) {
  // The report of a full-size maze is about 11 MB, so it is formatted into a fixed buffer and
  // handed on a block at a time instead of being held whole.
  constexpr size_t kBufferSize = 64 * 1024;
  constexpr size_t kLongestEntry = sizeof "->(-2147483648,-2147483648)" - 1;
  char buffer[kBufferSize];
  char* end = buffer;
  const char* separator = "";
  for (const Cell& cell : path) {
    if (static_cast<size_t>(buffer + kBufferSize - end) < kLongestEntry) {
      out.Append(buffer, end - buffer);
      end = buffer;
    }
    while (*separator) *end++ = *separator++;
    *end++ = '(';
    end = format_int(cell.row, end);
    *end++ = ',';
    end = format_int(cell.column, end);
    *end++ = ')';
    separator = "->";
  }
  if (end != buffer) out.Append(buffer, end - buffer);
}
