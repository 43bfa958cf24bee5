// Sources of the bytes that the dialogue reads: a file descriptor, or any std::istream.
#ifndef MAZE_FILES_INPUT_H_
#define MAZE_FILES_INPUT_H_

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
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

// Whether `path` (UTF-8 on Windows) names a folder; false when it names nothing.
bool is_folder(const std::string& path);

// A file read from where it stands towards its end, a piece at a time, so that its reader can
// stop at a limit that its first bytes decide: the file at a path, or standard input.
class WholeFile {
 public:
  // Standard input, as it stands; left open.
  WholeFile();
  // The file at `path` (UTF-8 on Windows); failure() says why it did not open (a folder too).
  explicit WholeFile(const std::string& path);
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  // The system's reason the file did not open, else "".
  const std::string& failure() const { return failure_; }
  // How many bytes are left to read when it is a regular file (its size less where it stands);
  // nothing for a pipe, a device or a terminal, whose end only reading finds.
  std::optional<uint64_t> regular_size() const;
  // Reads on, appending to `*bytes`, until it holds `limit` bytes or the file ends. Returns the
  // system's reason when a read fails, with what was read before kept, else "".
  std::string ReadUpTo(size_t limit, std::string* bytes);

 private:
  // One read of at most `room` bytes into `into`, by the platform's call (an interrupted one
  // tried again). Returns how many it read, 0 at the end, or -1 with the system's error number
  // in `*error`.
  long ReadOnce(char* into, size_t room, int* error);

  int fd_ = -1;
  bool owned_ = false;
  std::string failure_;
};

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
