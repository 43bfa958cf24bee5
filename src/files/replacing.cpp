#include "files/replacing.h"

#include <algorithm>

Replacement replace_old_file(ReplaceCalls& calls) {
  uint32_t error = 0;
  for (int attempt = 1;; ++attempt) {
    error = calls.Replace();
    if (error == 0) {
      // The old file is under the backup name: not wanted.
      calls.Remove(ReplaceName::kBackup);
      return {false, 0};
    }
    const bool brief = error == kWindowsSharingViolation || error == kWindowsLockViolation ||
                       error == kWindowsAccessDenied;
    // Tried again only while nothing has moved.
    if (!brief || attempt == kReplaceAttempts || !calls.Exists(ReplaceName::kFile) ||
        calls.Exists(ReplaceName::kBackup)) {
      break;
    }
    calls.Wait(kReplaceWaitMs);
  }
  // The old file moved away and not back (ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 says so): put it
  // back under its name.
  if (!calls.Exists(ReplaceName::kFile) && calls.Exists(ReplaceName::kBackup)) {
    calls.Move(ReplaceName::kBackup, ReplaceName::kFile, false);
  }
  // The old file stands under its name (and a backup, should one be left, stays too: which
  // copy it holds is not known).
  if (calls.Exists(ReplaceName::kFile)) {
    calls.Remove(ReplaceName::kTemporary);
    return {true, 0};
  }
  // The old file will not go back: the new one takes the name, and then the old is not wanted.
  const uint32_t moved = calls.Move(ReplaceName::kTemporary, ReplaceName::kFile, false);
  if (moved != 0) return {false, moved};
  calls.Remove(ReplaceName::kBackup);
  return {false, 0};
}

bool is_full_disk(uint32_t error) {
  return error == kWindowsDiskFull || error == kWindowsHandleDiskFull ||
         error == kWindowsDiskQuotaExceeded || error == kWindowsNotEnoughQuota;
}

uint64_t reserved_size(uint64_t size, uint64_t current) { return std::max(size, current); }
