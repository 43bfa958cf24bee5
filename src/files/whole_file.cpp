// Reading a file towards a limit, the same on every platform: only the one read is the
// platform's (WholeFile::ReadOnce in file_io_posix.cpp and file_io_win32.cpp).
#include <algorithm>
#include <optional>
#include <string>

#include "files/input.h"
#include "files/system_reason.h"

std::string WholeFile::ReadUpTo(size_t limit, std::string* bytes) {
  if (fd_ < 0) return failure_;
  // A regular file's size is known: its room is taken at once, and read into.
  const std::optional<uint64_t> left = regular_size();
  if (left && *left < limit - std::min(limit, bytes->size())) {
    bytes->reserve(bytes->size() + static_cast<size_t>(*left));
  }
  char block[65536];
  while (bytes->size() < limit) {
    // Into the string's spare room while it has some, else through the block, so that the end
    // of a file read into its reserved room is found without growing the string past it.
    const size_t had = bytes->size(), spare = bytes->capacity() - had;
    const size_t room = std::min(limit - had, spare > 0 ? spare : sizeof block);
    if (spare > 0) bytes->resize(had + room);
    char* const into = spare > 0 ? bytes->data() + had : block;
    int error = 0;
    const long count = ReadOnce(into, room, &error);
    const size_t got = count > 0 ? static_cast<size_t>(count) : 0;
    if (spare > 0) {
      bytes->resize(had + got);
    } else {
      bytes->append(block, got);
    }
    if (count < 0) return system_reason(error);
    if (count == 0) break;
  }
  return std::string();
}
