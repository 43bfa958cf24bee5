// Buffered output of bytes, written on in large blocks, to a file descriptor or any
// std::ostream. Nothing re-encodes the bytes on the way.
#ifndef MAZE_CONSOLE_OUTPUT_H_
#define MAZE_CONSOLE_OUTPUT_H_

#include <cstddef>
#include <ostream>
#include <string_view>

#include "search/byte_sink.h"

class Output : public ByteSink {
 public:
  // Buffers `bytes`; writes the buffer on when it fills, and large blocks directly.
  void Append(const char* bytes, size_t size) override;
  void Append(std::string_view bytes) { Append(bytes.data(), bytes.size()); }
  // Writes on everything buffered. The owner must call it before the output is destroyed.
  void Flush();

 protected:
  ~Output() = default;
  // Writes `size` bytes on to the destination; drops what the destination refuses.
  virtual void Deliver(const char* bytes, size_t size) = 0;

 private:
  static constexpr size_t kCapacity = 64 * 1024;
  char buffer_[kCapacity];
  size_t used_ = 0;
};

class FileOutput final : public Output {
 public:
  explicit FileOutput(int fd) : fd_(fd) {}

 private:
  void Deliver(const char* bytes, size_t size) override;
  int fd_;
};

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

#endif  // MAZE_CONSOLE_OUTPUT_H_
