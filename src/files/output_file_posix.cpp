// Output files with POSIX calls.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif  // __linux__

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "files/output_file.h"
#include "terminal/ending_signals.h"
#include "terminal/interruption_hold.h"

namespace {

// The temporary file while it exists, for the signal handlers: a fixed buffer, since they may
// not allocate.
char temporary_name[PATH_MAX + 32];

void remove_temporary() { unlink(temporary_name); }

FileWrite failed(int error) { return {false, error == 0 ? std::string() : std::strerror(error)}; }

// Writes all of `bytes` to `fd`; 0 or the errno of the failure. A non-blocking descriptor (as
// a shared standard output may be) is waited on.
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd writable = {fd, POLLOUT, 0};
      if (poll(&writable, 1, -1) >= 0 || errno == EINTR) continue;
    }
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

std::string real_path(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return std::string();
  std::string result = resolved;
  std::free(resolved);
  return result;
}

// The descriptor that `path` names when it is one of this process's own: /dev/fd/N or
// /proc/self/fd/N, or a link that leads to one, as /dev/stdout does; else -1. The links are
// followed one at a time, since the last one, /proc/self/fd/N, would lead to the file behind
// the descriptor, which is not the descriptor: it would be opened anew, at its start and
// without O_APPEND.
int own_descriptor(const std::string& path) {
  const std::string own_folder = "/proc/" + std::to_string(getpid()) + "/fd";
  std::string current = path;
  // As many links as the system itself follows.
  for (int hop = 0; hop < 40; ++hop) {
    const size_t slash = current.rfind('/');
    const std::string name = slash == std::string::npos ? current : current.substr(slash + 1);
    const std::string folder = real_path(folder_of(current));
    if (folder.empty()) return -1;
    if ((folder == own_folder || folder == "/dev/fd") && !name.empty() && name.size() < 10 &&
        std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      const int fd = std::atoi(name.c_str());
      return fcntl(fd, F_GETFL) >= 0 ? fd : -1;
    }
    struct stat status;
    if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return -1;
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t length = readlink(current.c_str(), target.data(), target.size() - 1);
    if (length <= 0) return -1;
    const std::string next(target.data(), static_cast<size_t>(length));
    current = next[0] == '/' ? next : folder + "/" + next;
  }
  return -1;
}

#ifdef __linux__

// Whether the file has extended attributes, among them ACLs, which a new file would not have.
bool has_extended_attributes(const std::string& path) {
  return listxattr(path.c_str(), nullptr, 0) > 0;
}

#else

bool has_extended_attributes(const std::string&) { return false; }

#endif  // __linux__

bool in_my_groups(gid_t group) {
  if (group == getegid()) return true;
  const int count = getgroups(0, nullptr);
  std::vector<gid_t> groups(static_cast<size_t>(std::max(count, 0)));
  if (count <= 0 || getgroups(count, groups.data()) != count) return false;
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// Whether a new file renamed over the regular file `path` (whose status is `old`) would lose
// nothing of it: one name, no extended attributes, and an owner and a group that a new file
// of this user can have. Owning the file also means that a sticky folder (as /tmp is) allows
// the rename.
bool replaceable(const std::string& path, const struct stat& old) {
  if (old.st_nlink != 1 || has_extended_attributes(path)) return false;
  const uid_t me = geteuid();
  return me == 0 || (old.st_uid == me && in_my_groups(old.st_gid));
}

// Writes `bytes` into the file at `path` as it is: a device or a FIFO takes them, a regular
// file is overwritten from its start and cut to their size, its blocks reserved first so that a
// full disk is found before the old content is touched. Sets `*incomplete` when a regular file
// was being written over when it failed, and then leaves the interruptions held.
int write_in_place(const std::string& path, std::string_view bytes, bool regular,
                   bool* incomplete) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  if (regular && !bytes.empty()) {
    // The size stays as it is: only the blocks are taken. A file system that cannot reserve
    // them is written as before.
    int reserved;
    do {
      reserved = fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size()));
    } while (reserved != 0 && errno == EINTR);
    if (reserved != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
      const int error = errno;
      close(fd);
      return error;
    }
  }
  // From the first byte until the file is whole, an interrupt, a kill or a hang-up waits: it
  // would leave the new bytes over part of the old ones, or the old tail after them, under the
  // file's every name. A device or a FIFO is not held: its reader may never come.
  if (regular) hold_interruptions();
  int error = write_all(fd, bytes);
  if (error == 0 && regular && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0 && regular && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  *incomplete = regular && error != 0;
  // A damaged file is still held, so that its line is written before a signal that came
  // meanwhile ends the program; the caller releases it.
  if (!*incomplete) release_interruptions();
  return error;
}

// How replace() ended: done (written, or failed with the file left as it was), or it found
// that replacing would lose something, with nothing left behind.
struct Replaced {
  bool instead_in_place;
  int error;
};

// Writes `bytes` to a new file in the folder of `path` and renames it over `path`, giving it
// the permissions, owner and group of `old` when there is an old file.
Replaced replace(const std::string& path, std::string_view bytes, const struct stat* old) {
  const std::string pattern = folder_of(path) + "/.maze-picture-XXXXXX";
  if (pattern.size() >= sizeof temporary_name) return {false, ENAMETOOLONG};
  std::memcpy(temporary_name, pattern.c_str(), pattern.size() + 1);
  // From here until the rename, a signal that ends the program removes the new file first.
  const EndingSignalHandlers handlers(remove_temporary);
  const int fd = mkostemp(temporary_name, O_CLOEXEC);
  // A folder that takes no new file still lets an old one be written.
  if (fd < 0) return {old != nullptr, old != nullptr ? 0 : errno};
  bool in_place = false;
  int error = 0;
  if (old != nullptr) {
    // The owner and group may still be refused (a file system that keeps its own): then the
    // old file is written instead, rather than given away.
    struct stat made;
    in_place = fchown(fd, old->st_uid, old->st_gid) != 0 || fstat(fd, &made) != 0 ||
               made.st_uid != old->st_uid || made.st_gid != old->st_gid ||
               fchmod(fd, old->st_mode & 07777) != 0;
  } else {
    // mkostemp makes the file private; a new picture gets the permissions any new file would.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0) error = errno;
  }
  if (!in_place && error == 0) error = write_all(fd, bytes);
  // The data must be on the disk before the name points at it, or a crash could leave an
  // empty picture where the old one was.
  if (!in_place && error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (!in_place && error == 0 && rename(temporary_name, path.c_str()) != 0) {
    error = errno;
    // Refused at the last moment, as a sticky folder or a mount point may: the old file can
    // still be written.
    if (old != nullptr && (error == EPERM || error == EACCES || error == EXDEV || error == EBUSY)) {
      in_place = true;
      error = 0;
    }
  }
  if (in_place || error != 0) unlink(temporary_name);
  // Renamed or removed: a late signal has nothing left to remove.
  temporary_name[0] = '\0';
  return {in_place, error};
}

}  // namespace

FileWrite write_output_file(const std::string& path, std::string_view bytes) {
  const int own = own_descriptor(path);
  if (own >= 0) return failed(write_all(own, bytes));
  struct stat status;
  const bool link = lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
  // stat follows links, so that what is told apart below is what they finally name.
  if (stat(path.c_str(), &status) != 0) {
    if (errno != ENOENT) return failed(errno);
    if (link) return {true, std::string()};
    // "name/" names a folder, which a picture cannot be.
    if (path.back() == '/') return failed(ENOENT);
    return failed(replace(path, bytes, nullptr).error);
  }
  if (S_ISDIR(status.st_mode)) return failed(EISDIR);
  bool incomplete = false;
  if (!S_ISREG(status.st_mode)) return failed(write_in_place(path, bytes, false, &incomplete));
  // The file the link finally names is replaced, in its own folder, so the link stays.
  const std::string target = link ? real_path(path) : path;
  if (target.empty()) return failed(errno);
  // The folder may let anyone replace the file, but its own permissions say no.
  if (access(target.c_str(), W_OK) != 0) return failed(errno);
  if (replaceable(target, status)) {
    const Replaced replaced = replace(target, bytes, &status);
    if (!replaced.instead_in_place) return failed(replaced.error);
  }
  FileWrite written = failed(write_in_place(target, bytes, true, &incomplete));
  written.incomplete = incomplete;
  return written;
}

struct StreamedFile::State {
  // How the blocks go: straight into a descriptor, into the new file beside the one they
  // replace, or gathered for write_output_file; or nowhere, refused already.
  enum class StreamMode { kDescriptor, kReplace, kGathered, kRefused };

  std::string path;    // as given
  std::string target;  // the file replaced: a link's end
  StreamMode mode = StreamMode::kRefused;
  int fd = -1;
  bool own_fd = false;  // opened here, closed at the end
  bool has_old = false;
  struct stat old = {};
  std::optional<EndingSignalHandlers> handlers;  // while the new file exists
  std::string pending;  // bytes not yet written on; all of them when gathered
  FileWrite refusal;    // kRefused
  int error = 0;        // of the first write that failed
  bool ended = false;

  void Refuse(FileWrite written) {
    mode = StreamMode::kRefused;
    refusal = std::move(written);
  }

  // Makes the new file beside `target`, with the permissions, owner and group of `old_status`
  // when there is an old file; gathers instead where the old file is to be written in place.
  void StartReplacing(const struct stat* old_status) {
    const std::string pattern = folder_of(target) + "/.maze-picture-XXXXXX";
    if (pattern.size() >= sizeof temporary_name) return Refuse(failed(ENAMETOOLONG));
    std::memcpy(temporary_name, pattern.c_str(), pattern.size() + 1);
    handlers.emplace(remove_temporary);
    fd = mkostemp(temporary_name, O_CLOEXEC);
    if (fd < 0) {
      const int made = errno;
      handlers.reset();
      // A folder that takes no new file still lets an old one be written.
      if (old_status != nullptr) {
        mode = StreamMode::kGathered;
        return;
      }
      return Refuse(failed(made));
    }
    bool in_place = false;
    int refused = 0;
    if (old_status != nullptr) {
      struct stat made;
      in_place = fchown(fd, old_status->st_uid, old_status->st_gid) != 0 || fstat(fd, &made) != 0 ||
                 made.st_uid != old_status->st_uid || made.st_gid != old_status->st_gid ||
                 fchmod(fd, old_status->st_mode & 07777) != 0;
      has_old = true;
      old = *old_status;
    } else {
      const mode_t mask = umask(0);
      umask(mask);
      if (fchmod(fd, 0666 & ~mask) != 0) refused = errno;
    }
    if (in_place || refused != 0) {
      RemoveNewFile();
      if (refused != 0) return Refuse(failed(refused));
      mode = StreamMode::kGathered;
      return;
    }
    mode = StreamMode::kReplace;
  }

  void WritePending() {
    if (error == 0) error = write_all(fd, pending);
    pending.clear();
  }

  void RemoveNewFile() {
    if (fd >= 0) close(fd);
    fd = -1;
    unlink(temporary_name);
    temporary_name[0] = '\0';
    handlers.reset();
  }
};

namespace {

// Where the blocks for `state.path` are to go, by write_output_file's rules.
void start_streaming(StreamedFile::State& state) {
  using StreamMode = StreamedFile::State::StreamMode;
  const std::string& path = state.path;
  const int own = path == "-" ? 1 : own_descriptor(path);
  if (own >= 0) {
    state.mode = StreamMode::kDescriptor;
    state.fd = own;
    return;
  }
  struct stat status;
  const bool link = lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
  if (stat(path.c_str(), &status) != 0) {
    if (errno != ENOENT) return state.Refuse(failed(errno));
    if (link) return state.Refuse({true, std::string()});
    if (path.back() == '/') return state.Refuse(failed(ENOENT));
    return state.StartReplacing(nullptr);
  }
  if (S_ISDIR(status.st_mode)) return state.Refuse(failed(EISDIR));
  if (!S_ISREG(status.st_mode)) {
    state.fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (state.fd < 0) return state.Refuse(failed(errno));
    state.mode = StreamMode::kDescriptor;
    state.own_fd = true;
    return;
  }
  state.target = link ? real_path(path) : path;
  if (state.target.empty()) return state.Refuse(failed(errno));
  if (access(state.target.c_str(), W_OK) != 0) return state.Refuse(failed(errno));
  if (replaceable(state.target, status)) return state.StartReplacing(&status);
  state.mode = StreamMode::kGathered;
}

}  // namespace

int own_descriptor_named(const std::string& path) { return own_descriptor(path); }

StreamedFile::StreamedFile(const std::string& path) : state_(std::make_unique<State>()) {
  state_->path = path;
  state_->target = path;
  start_streaming(*state_);
}

StreamedFile::~StreamedFile() {
  if (!state_->ended) Abandon(std::string());
}

void StreamedFile::Append(const char* bytes, size_t size) {
  using StreamMode = State::StreamMode;
  State& state = *state_;
  if (state.ended || state.mode == StreamMode::kRefused || state.error != 0) return;
  state.pending.append(bytes, size);
  // Written on in large blocks, as few calls as a buffered stream would make.
  if (state.mode != StreamMode::kGathered && state.pending.size() >= (1u << 20)) {
    state.WritePending();
  }
}

FileWrite StreamedFile::Finish() {
  using StreamMode = State::StreamMode;
  State& state = *state_;
  state.ended = true;
  switch (state.mode) {
    case StreamMode::kRefused:
      return state.refusal;
    case StreamMode::kGathered:
      return write_output_file(state.path, state.pending);
    case StreamMode::kDescriptor:
      state.WritePending();
      if (state.own_fd && close(state.fd) != 0 && state.error == 0 && errno != EINTR) {
        state.error = errno;
      }
      return failed(state.error);
    case StreamMode::kReplace:
      break;
  }
  state.WritePending();
  // The data must be on the disk before the name points at it.
  if (state.error == 0 && fsync(state.fd) != 0) state.error = errno;
  if (close(state.fd) != 0 && state.error == 0 && errno != EINTR) state.error = errno;
  state.fd = -1;
  if (state.error == 0 && rename(temporary_name, state.target.c_str()) == 0) {
    temporary_name[0] = '\0';
    state.handlers.reset();
    return FileWrite();
  }
  const int error = state.error != 0 ? state.error : errno;
  // Refused at the last moment, as a sticky folder or a mount point may: the old file is
  // written in place, from the new one's bytes.
  if (state.error == 0 && state.has_old &&
      (error == EPERM || error == EACCES || error == EXDEV || error == EBUSY)) {
    std::string bytes;
    const int copy = open(temporary_name, O_RDONLY | O_CLOEXEC);
    char block[1 << 16];
    for (ssize_t count; copy >= 0 && (count = read(copy, block, sizeof block)) > 0;) {
      bytes.append(block, static_cast<size_t>(count));
    }
    if (copy >= 0) close(copy);
    state.RemoveNewFile();
    return write_output_file(state.target, bytes);
  }
  state.RemoveNewFile();
  return failed(error);
}

FileWrite StreamedFile::Abandon(const std::string& reason) {
  using StreamMode = State::StreamMode;
  State& state = *state_;
  state.ended = true;
  if (state.mode == StreamMode::kReplace) state.RemoveNewFile();
  if (state.own_fd && state.fd >= 0) close(state.fd);
  state.fd = -1;
  return {false, reason};
}

namespace {

FileIdentity identity_of(const struct stat& status) {
  FileIdentity identity;
  identity.exists = true;
  identity.regular = S_ISREG(status.st_mode);
  identity.pipe = S_ISFIFO(status.st_mode);
  identity.device = static_cast<uint64_t>(status.st_dev);
  identity.inode = static_cast<uint64_t>(status.st_ino);
  identity.size = static_cast<uint64_t>(status.st_size);
  identity.modified =
      static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  identity.changed =
      static_cast<int64_t>(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
  return identity;
}

}  // namespace

FileIdentity identify_file(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return FileIdentity();
  return identity_of(status);
}

FileIdentity identify_standard_input() {
  struct stat status;
  if (fstat(0, &status) != 0) return FileIdentity();
  return identity_of(status);
}

bool same_output_file(const std::string& first, const std::string& second) {
  const FileIdentity one = identify_file(first), other = identify_file(second);
  if (one.exists || other.exists) return one.SameSingleFile(other);
  // Neither exists yet: the same folder, found through its links, and the same name in it.
  const auto full_name = [](const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = real_path(folder_of(path));
    return folder.empty() ? path : folder + "/" + path.substr(slash + 1);
  };
  return full_name(first) == full_name(second);
}
