// Reading and writing file descriptors with POSIX calls.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/input.h"
#include "files/output.h"
#include "files/system_reason.h"

// Moves bytes through POSIX descriptors, retrying interrupted reads and writes and turning errno
// into the system's reason text. FileInput reports a failure as a zero count with a stored reason,
// FileOutput throws WriteFailure, and the opening helpers return a reason that is empty on
// success. Several functions act on descriptor 0 itself, so what one does to it is seen by every
// later read of it.
FileInput::FileInput(int fd) : fd_(fd) {}

size_t FileInput::Read(char* buffer, size_t size) {
  for (;;) {
    const ssize_t count = read(fd_, buffer, size);
    if (count >= 0) return static_cast<size_t>(count);
    if (errno == EINTR) continue;
    // A non-blocking input (left so by whoever opened it) has simply no data yet.
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd readable = {fd_, POLLIN, 0};
      // Waits without a time limit; a hang-up also wakes it, and the next read then tells what
      // happened.
      if (poll(&readable, 1, -1) >= 0 || errno == EINTR) continue;
    }
    failure_ = system_reason(errno);
    return 0;
  }
}

FileOutput::FileOutput(int fd) : fd_(fd) {}

void FileOutput::Deliver(const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t count = write(fd_, bytes, size);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd writable = {fd_, POLLOUT, 0};
      if (poll(&writable, 1, -1) >= 0 || errno == EINTR) continue;
    }
    // A zero count sets no errno and would loop forever, so it is reported as EIO.
    if (count <= 0) throw WriteFailure{system_reason(count < 0 ? errno : EIO)};
    // A write may be partial: if 4 of 10 bytes go out, the next starts at byte 4 with 6 left.
    bytes += count;
    size -= static_cast<size_t>(count);
  }
}

// With the signal ignored, writing to a pipe without a reader fails with EPIPE, which Deliver
// throws, instead of killing the process.
void refuse_closed_pipes() { signal(SIGPIPE, SIG_IGN); }

namespace {

// Opens the file at `path` for reading into `*fd`; returns the system's reason it cannot, or "".
// A folder opens, and fails only at the first read: better refused now, naming it.
std::string open_for_reading(const std::string& path, int* fd) {
  *fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (*fd < 0) return system_reason(errno);
  struct stat status;
  const int error = fstat(*fd, &status) != 0 ? errno : S_ISDIR(status.st_mode) ? EISDIR : 0;
  if (error == 0) return std::string();
  // `*fd` keeps the closed number, so callers must go by the returned reason.
  close(*fd);
  return system_reason(error);
}

}  // namespace

std::string open_as_standard_input(const std::string& path) {
  int fd = -1;
  const std::string failure = open_for_reading(path, &fd);
  if (!failure.empty()) return failure;
  const int error = dup2(fd, 0) < 0 ? errno : 0;
  close(fd);
  return error == 0 ? std::string() : system_reason(error);
}

bool is_folder(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string regular_input_head(size_t size) {
  struct stat status;
  if (fstat(0, &status) != 0 || !S_ISREG(status.st_mode)) return std::string();
  std::string head(size, '\0');
  ssize_t count;
  do {
    // pread leaves the file offset alone, so later reads miss nothing.
    count = pread(0, head.data(), size, 0);
  } while (count < 0 && errno == EINTR);
  head.resize(count > 0 ? static_cast<size_t>(count) : 0);
  return head;
}

bool skip_input_start(size_t size) {
  return lseek(0, static_cast<off_t>(size), SEEK_SET) == static_cast<off_t>(size);
}

WholeFile::WholeFile() : fd_(0) {}

WholeFile::WholeFile(const std::string& path) {
  failure_ = open_for_reading(path, &fd_);
  owned_ = failure_.empty();
  if (!owned_) fd_ = -1;
}

WholeFile::~WholeFile() {
  if (owned_) close(fd_);
}

std::optional<uint64_t> WholeFile::regular_size() const {
  struct stat status;
  if (fd_ < 0 || fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  // Only what is left counts: a 100-byte file standing at 30 gives 70.
  const off_t at = lseek(fd_, 0, SEEK_CUR);
  if (at < 0 || at > status.st_size) return std::nullopt;
  return static_cast<uint64_t>(status.st_size - at);
}

long WholeFile::ReadOnce(char* into, size_t room, int* error) {
  ssize_t count;
  do {
    count = read(fd_, into, room);
  } while (count < 0 && errno == EINTR);
  if (count < 0) *error = errno;
  return static_cast<long>(count);
}

// Keeps files opened later from landing on 0, 1 or 2. open() takes the lowest free number, so
// normally `held` is already `fd`.
void hold_closed_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // Open for the other direction only: standard input cannot be read, nor the others written.
    const int held = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}
