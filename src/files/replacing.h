// How the Windows writer puts a new file in the place of an old one, as decisions on the
// system's answers rather than calls of its own, so that a test can give it every answer that
// Windows can (Wine gives few of them): ReplaceFileW with a backup name, a failure that is over
// in a moment (a virus scanner or the search indexer holding the file) tried again, and after
// any other failure the old file under its own name, never a copy deleted.
#ifndef MAZE_FILES_REPLACING_H_
#define MAZE_FILES_REPLACING_H_

#include <cstdint>

// The names involved: the file written, the new file beside it, and the name that ReplaceFileW
// gives the old file while it swaps the two.
enum class ReplaceName { kFile, kTemporary, kBackup };

// The calls, each returning 0 or the system's error code.
class ReplaceCalls {
 public:
  virtual ~ReplaceCalls() = default;
  // ReplaceFileW(file, temporary, backup).
  virtual uint32_t Replace() = 0;
  // MoveFileExW(from, to), over an existing `to` when `over`.
  virtual uint32_t Move(ReplaceName from, ReplaceName to, bool over) = 0;
  virtual void Remove(ReplaceName name) = 0;
  virtual bool Exists(ReplaceName name) = 0;
  virtual void Wait(int milliseconds) = 0;
};

struct Replacement {
  bool instead_in_place;  // the old file stands under its name: write into it
  uint32_t error;         // else 0: the new file stands under the name; or the failure
};

// Windows' error codes that the decisions turn on.
constexpr uint32_t kWindowsAccessDenied = 5;       // ERROR_ACCESS_DENIED
constexpr uint32_t kWindowsSharingViolation = 32;  // ERROR_SHARING_VIOLATION
constexpr uint32_t kWindowsLockViolation = 33;     // ERROR_LOCK_VIOLATION
constexpr uint32_t kWindowsHandleDiskFull = 39;    // ERROR_HANDLE_DISK_FULL
constexpr uint32_t kWindowsDiskFull = 112;         // ERROR_DISK_FULL
constexpr uint32_t kWindowsDiskQuotaExceeded = 1295;  // ERROR_DISK_QUOTA_EXCEEDED
constexpr uint32_t kWindowsNotEnoughQuota = 1816;     // ERROR_NOT_ENOUGH_QUOTA

// How often, and how long apart, a failure that another program's brief hold explains is tried
// again: within about a second of the write.
constexpr int kReplaceAttempts = 8;
constexpr int kReplaceWaitMs = 125;

// Replaces the file by the temporary one through `calls` and leaves no name of the three that
// it need not: on success only the file (the new one); when the old file is to be written in
// place, it stands under its name and the temporary file is gone; when neither can be put
// under the name, both copies stay where they are, and the error says why.
Replacement replace_old_file(ReplaceCalls& calls);

// Whether `error` says that the disk, or the user's quota on it, is full.
bool is_full_disk(uint32_t error);

// The space to reserve before a file of `current` bytes is written over in place with `size`
// bytes: never less than it holds, which would cut it before the write.
uint64_t reserved_size(uint64_t size, uint64_t current);

#endif  // MAZE_FILES_REPLACING_H_
