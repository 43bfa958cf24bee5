// Output files with POSIX calls.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "terminal/ending_signals.h"
#include "view/output_file.h"

namespace {

// The temporary file while it exists, for the signal handlers: a fixed buffer, since they may
// not allocate.
char temporary_name[PATH_MAX + 32];

void remove_temporary() { unlink(temporary_name); }

std::string reason(int error) { return std::strerror(error); }

// Writes all of `bytes` to `fd`; 0 or the errno of the failure.
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return count < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<size_t>(count));
  }
  return 0;
}

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes `bytes` into the file at `path` as it is: a device or a FIFO takes them, a regular
// file is overwritten from its start and cut to their size.
std::string write_in_place(const std::string& path, std::string_view bytes, bool regular) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return reason(errno);
  int error = write_all(fd, bytes);
  if (error == 0 && regular && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0 && regular && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  return error == 0 ? std::string() : reason(error);
}

// Writes `bytes` to a new file in the folder of `path` and renames it over `path`, giving it
// the permissions, owner and group of `old` when there is an old file. Sets `made` to whether
// the new file could be made at all; when it could not, returns why.
std::string replace(const std::string& path, std::string_view bytes, const struct stat* old,
                    bool& made) {
  const std::string pattern = folder_of(path) + "/.maze-picture-XXXXXX";
  made = false;
  if (pattern.size() >= sizeof temporary_name) return reason(ENAMETOOLONG);
  std::memcpy(temporary_name, pattern.c_str(), pattern.size() + 1);
  // From here until the rename, a signal that ends the program removes the new file first.
  const EndingSignalHandlers handlers(remove_temporary);
  const int fd = mkostemp(temporary_name, O_CLOEXEC);
  if (fd < 0) return reason(errno);
  made = true;
  if (old != nullptr) {
    // Root may give the file back to its owner; anyone may keep a group they belong to.
    if (fchown(fd, old->st_uid, old->st_gid) != 0) {
      [[maybe_unused]] const int ignored = fchown(fd, static_cast<uid_t>(-1), old->st_gid);
    }
    fchmod(fd, old->st_mode & 07777);
  } else {
    // mkostemp makes the file private; a new picture gets the permissions any new file would.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  int error = write_all(fd, bytes);
  // The data must be on the disk before the name points at it, or a crash could leave an
  // empty picture where the old one was.
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error == 0 && rename(temporary_name, path.c_str()) != 0) error = errno;
  if (error != 0) unlink(temporary_name);
  // Renamed or removed: a late signal has nothing left to remove.
  temporary_name[0] = '\0';
  return error == 0 ? std::string() : reason(error);
}

}  // namespace

std::string write_output_file(const std::string& path, std::string_view bytes) {
  struct stat status;
  const bool link = lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
  // stat follows links, so that what is told apart below is what they finally name.
  if (stat(path.c_str(), &status) != 0) {
    if (errno != ENOENT) return reason(errno);
    if (link) return "a symbolic link to nothing: " + reason(ENOENT);
    // "name/" names a folder, which a picture cannot be.
    if (path.back() == '/') return reason(ENOENT);
    bool made;
    return replace(path, bytes, nullptr, made);
  }
  if (S_ISDIR(status.st_mode)) return reason(EISDIR);
  // Through the link as it stands: /dev/stdout names a pipe that no path spells.
  if (!S_ISREG(status.st_mode)) return write_in_place(path, bytes, false);
  // The file the link finally names is replaced, in its own folder, so the link stays.
  std::string target = path;
  if (link) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return reason(errno);
    target = resolved;
    std::free(resolved);
  }
  // The folder may let anyone replace the file, but its own permissions say no.
  if (access(target.c_str(), W_OK) != 0) return reason(errno);
  // Replacing one name would leave the others with the old picture.
  if (status.st_nlink > 1) return write_in_place(target, bytes, true);
  bool made;
  const std::string failure = replace(target, bytes, &status, made);
  if (!made) return write_in_place(target, bytes, true);
  return failure;
}
