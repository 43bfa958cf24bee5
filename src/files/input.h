// Sources of the bytes that the dialogue reads: a file descriptor, or any std::istream.
#ifndef MAZE_FILES_INPUT_H_
#define MAZE_FILES_INPUT_H_

#include <cstddef>
#include <istream>
#include <string>

class Input {
 public:
  virtual ~Input() = default;
  // Waits until input is available and stores up to `size` bytes of it at `buffer`. Returns
  // how many it stored: at least one, or 0 at the end of the input or on a read error, which
  // the dialogue treats alike.
  virtual size_t Read(char* buffer, size_t size) = 0;
};

// Reads a file descriptor as it comes: from a terminal, a line at a time as the user ends it.
// A non-blocking descriptor is waited on, not taken for ended.
class FileInput final : public Input {
 public:
  explicit FileInput(int fd);
  size_t Read(char* buffer, size_t size) override;
  // The system's reason when a read failed, else empty.
  const std::string& failure() const { return failure_; }

 private:
  int fd_;
  std::string failure_;
};

// Makes the file at `path` (UTF-8 on Windows) standard input, as `maze < path` would. Returns
// "" on success, else the system's reason, with standard input unchanged; a folder is refused.
std::string open_as_standard_input(const std::string& path);

// The first `size` bytes (at most) of standard input when it is a regular file, read without
// moving its offset; "" for anything else (a pipe, a terminal, a device), which is read only as
// it comes.
std::string regular_input_head(size_t size);

// Moves standard input, a regular file, on by `size` bytes from its start, past what is no part
// of what is to be read (a byte-order mark). Returns whether it moved.
bool skip_input_start(size_t size);

// Reads standard input to its end into `*bytes`. Returns the system's reason when it cannot,
// else "".
std::string read_standard_input(std::string* bytes);

// Whether `path` (UTF-8 on Windows) names a folder; false when it names nothing.
bool is_folder(const std::string& path);

// Reads the whole file at `path` (UTF-8 on Windows) into `*bytes`. Returns the system's reason
// when it cannot (a folder too), else "".
std::string read_whole_file(const std::string& path, std::string* bytes);

// Keeps a closed standard input, output or error closed in effect: each gets a descriptor that
// refuses its use (reading or writing fails with EBADF), so that no file the program opens
// later takes its number and receives what was meant for it. Nothing on Windows.
void hold_closed_standard_descriptors();

// Reads through the stream's buffer; for string streams in tests.
class StreamInput final : public Input {
 public:
  explicit StreamInput(std::istream& stream) : stream_(stream) {}
  size_t Read(char* buffer, size_t size) override {
    return static_cast<size_t>(stream_.rdbuf()->sgetn(buffer, static_cast<std::streamsize>(size)));
  }

 private:
  std::istream& stream_;
};

#endif  // MAZE_FILES_INPUT_H_
