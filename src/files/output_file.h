// Writes a finished file (a picture) to a name the user gave, as fits whatever is there: a new
// or ordinary file is replaced whole or not at all, anything else is written into and kept as
// it was in every other respect.
#ifndef MAZE_FILES_OUTPUT_FILE_H_
#define MAZE_FILES_OUTPUT_FILE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "search/byte_sink.h"

// How a write ended.
struct FileWrite {
  bool dangling_link = false;  // refused: a symbolic link that points to nothing
  std::string failure;         // otherwise the system's reason, empty when written
  bool incomplete = false;     // failed while writing over the file in place: it is damaged

  bool written() const { return !dangling_link && failure.empty(); }
};

// Writes `bytes` to `path` (UTF-8 on Windows). A failure's reason describes `path` as the
// system would (what stat or open of it says):
//   - a name for one of the program's own descriptors (/dev/stdout, /dev/stderr, /dev/fd/N,
//     /proc/self/fd/N, or a link that ends at one): written into that descriptor at its
//     position, with its own flags, never reopened, cut or replaced;
//   - no file, or a regular file with one name, no extended attributes (ACLs are some), an
//     owner and group that a new file can be given and a folder that lets this user rename it:
//     the bytes go to a new file in the same folder, which is synced and renamed over `path`
//     with the old file's permissions, owner and group; a failure removes the new file and
//     leaves `path` as it was, as does a signal that ends the program meanwhile;
//   - any other regular file the user may write: written in place, from its start, and cut to
//     the new size, which is not atomic but keeps every name, attribute and owner; so too when
//     a folder takes no new file or refuses the rename at the last moment. The space is
//     reserved first, so that a full disk refuses the write before the old content is
//     touched; a failure after that says the file is now incomplete. From the first byte
//     until the file is whole, the interruptions (SIGINT, SIGTERM, SIGHUP; on Windows Ctrl-C,
//     Ctrl-Break, closing the console) are held, as hold_interruptions says, so that one ends
//     the program only after the write, the file whole; when the write fails, they stay held
//     until the caller, having said that the file is incomplete, calls
//     release_interruptions();
//   - a symbolic link: all of this for the file it finally points to, so the link stays; a
//     link that points to nothing is refused;
//   - a file the user may not write (read-only file system too): refused, left as it was;
//   - a device, a FIFO or another file that is not regular: written into as it is;
//   - a folder: refused.
FileWrite write_output_file(const std::string& path, std::string_view bytes);

// Which of the program's own descriptors `path` names (/dev/stdout, /dev/fd/N, a link that ends
// at one, as write_output_file tells them); -1 for none, as always on Windows.
int own_descriptor_named(const std::string& path);

// A file written by the same rules as its bytes come, so that they need never be in memory
// together; "-" is standard output, as its descriptor. On POSIX a name for one of the
// program's own descriptors, a device or a FIFO takes each block as it comes (opened when the
// object is made); a new file, or a regular file that would be replaced, is made beside it at
// once and takes the blocks, and Finish syncs it and renames it over `path` (a signal that
// ends the program meanwhile removes it first). Where the rules say to write in place (and on
// Windows always) the bytes are gathered and written by write_output_file when finished,
// which then holds the interruptions as it says.
class StreamedFile final : public ByteSink {
 public:
  explicit StreamedFile(const std::string& path);
  // Unfinished: as Abandon, `path` left as it was (but for what a descriptor took).
  ~StreamedFile();
  StreamedFile(const StreamedFile&) = delete;
  StreamedFile& operator=(const StreamedFile&) = delete;

  // Takes the next block. Never throws: a failure is kept, later blocks are dropped, and
  // Finish says it.
  void Append(const char* bytes, size_t size) override;

  // Ends the write as write_output_file would have ended it with all the bytes taken, the new
  // file put in the place of the old one, or removed on a failure. Once.
  FileWrite Finish();

  // Ends the write without putting anything in the place of the old file: the new file is
  // removed. Returns the failure with `reason`.
  FileWrite Abandon(const std::string& reason);

  // The platform's way of doing it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

// What tells one state of a file from another: on POSIX its device, inode, size, modification
// time and change time; on Windows its volume, file index, size, last-write time and change
// time. A file written over in place, or replaced by a rename, has another identity afterwards;
// so has one whose modification time was set back, since no call sets the change time.
struct FileIdentity {
  bool exists = false;
  bool regular = false;  // a regular file (on Windows a disk file), not part of the comparison
  bool pipe = false;     // a FIFO (a pipe): its bytes are read once
  uint64_t device = 0, inode = 0, size = 0;
  int64_t modified = 0;  // nanoseconds (POSIX) or 100-nanosecond ticks (Windows)
  int64_t changed = 0;   // the same for the change of the file's data or its attributes

  bool operator==(const FileIdentity& other) const {
    return exists == other.exists && device == other.device && inode == other.inode &&
           size == other.size && modified == other.modified && changed == other.changed;
  }
  bool operator!=(const FileIdentity& other) const { return !(*this == other); }
  // Whether both are one file that cannot serve two jobs: the same regular file, whatever its
  // state, or the same FIFO, whose bytes go to one reader once (its identity is its device and
  // inode as a file's is).
  bool SameSingleFile(const FileIdentity& other) const {
    return exists && other.exists && (regular || pipe) && (other.regular || other.pipe) &&
           device == other.device && inode == other.inode;
  }
};

// The identity of the file at `path` now (a link's target); `exists` false when there is none.
FileIdentity identify_file(const std::string& path);

// Whether the outputs `first` and `second` would be one file: the same regular file or FIFO
// where either exists, else the same name in the same folder (links to folders followed).
bool same_output_file(const std::string& first, const std::string& second);

// The identity of the file that standard input reads; `exists` false when there is none.
FileIdentity identify_standard_input();

#endif  // MAZE_FILES_OUTPUT_FILE_H_
