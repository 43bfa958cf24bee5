// Reading and writing file descriptors with the platform's own calls. On Windows these keep
// the C runtime's text mode, so line breaks are written as CR LF there.
#include "console/input.h"
#include "console/output.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>

#include <cerrno>
#endif  // _WIN32

#ifdef _WIN32

size_t FileInput::Read(char* buffer, size_t size) {
  const int count = _read(fd_, buffer, static_cast<unsigned>(size));
  return count > 0 ? static_cast<size_t>(count) : 0;
}

void FileOutput::Deliver(const char* bytes, size_t size) {
  while (size > 0) {
    const int count = _write(fd_, bytes, static_cast<unsigned>(size));
    if (count <= 0) return;
    bytes += count;
    size -= static_cast<size_t>(count);
  }
}

#else

size_t FileInput::Read(char* buffer, size_t size) {
  for (;;) {
    const ssize_t count = read(fd_, buffer, size);
    if (count >= 0) return static_cast<size_t>(count);
    if (errno != EINTR) return 0;
  }
}

void FileOutput::Deliver(const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t count = write(fd_, bytes, size);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    bytes += count;
    size -= static_cast<size_t>(count);
  }
}

#endif  // _WIN32
