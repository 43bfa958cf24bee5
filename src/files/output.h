// Buffered output of bytes, written on in large blocks, to a file descriptor or any
// std::ostream. Nothing re-encodes the bytes on the way, but for a Windows console, which takes
// UTF-16 (see FileOutput).
#ifndef MAZE_FILES_OUTPUT_H_
#define MAZE_FILES_OUTPUT_H_

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "search/byte_sink.h"

class Output : public ByteSink {
 public:
  // Buffers `bytes`; writes the buffer on when it fills, and large blocks directly.
  void Append(const char* bytes, size_t size) override;
  void Append(std::string_view bytes) { Append(bytes.data(), bytes.size()); }
  // Writes on everything buffered. The owner must call it before the output is destroyed.
  void Flush() override;

 protected:
  ~Output() = default;
  // Writes `size` bytes on to the destination, or throws WriteFailure.
  virtual void Deliver(const char* bytes, size_t size) = 0;

 private:
  static constexpr size_t kCapacity = 64 * 1024;
  char buffer_[kCapacity];
  size_t used_ = 0;
};

// What FileOutput throws when the descriptor refuses the bytes: nothing is written after it.
struct WriteFailure {
  std::string reason;  // the system's, in UTF-8
};

// Writes to a file descriptor; throws WriteFailure on any error but an interrupted call. On
// Windows, when the descriptor is a console, it takes UTF-8 and writes it as UTF-16.
class FileOutput final : public Output {
 public:
  explicit FileOutput(int fd);

 private:
  void Deliver(const char* bytes, size_t size) override;
  int fd_;
  [[maybe_unused]] void* console_ = nullptr;  // Windows: the console handle, when it is one
};

// Takes the bytes and keeps none: for texts that have no place to go.
class DiscardedOutput final : public Output {
 private:
  void Deliver(const char*, size_t) override {}
};

// Passes the bytes on to `next`, flushed at every block, until it refuses them: then keeps its
// WriteFailure's reason, drops everything after and never throws, so that the program can go
// on to its other outputs and tell the loss at the end.
class FailureKeepingOutput final : public Output {
 public:
  explicit FailureKeepingOutput(Output& next) : next_(next) {}
  // The reason standard output refused the bytes, else empty.
  const std::string& lost() const { return lost_; }

 private:
  void Deliver(const char* bytes, size_t size) override {
    if (!lost_.empty()) return;
    try {
      next_.Append(bytes, size);
      next_.Flush();
    } catch (const WriteFailure& failure) {
      lost_ = failure.reason;
    }
  }
  Output& next_;
  std::string lost_;
};

// From now on a write into a pipe whose reader has gone fails (EPIPE, a WriteFailure) instead
// of ending the program by SIGPIPE, so that the program can finish its other outputs first.
// On Windows, where such a write fails anyway, does nothing.
void refuse_closed_pipes();

// Flushes the stream after every block, as a file descriptor would see it.
class StreamOutput final : public Output {
 public:
  explicit StreamOutput(std::ostream& stream) : stream_(stream) {}

 private:
  void Deliver(const char* bytes, size_t size) override {
    stream_.write(bytes, static_cast<std::streamsize>(size));
    stream_.flush();
  }
  std::ostream& stream_;
};

#endif  // MAZE_FILES_OUTPUT_H_
