// Output files with the Windows API.
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>

#include "files/long_path_win32.h"
#include "files/output_file.h"
#include "files/replacing.h"
#include "terminal/interruption_hold.h"
#include "text/windows_text.h"

namespace {

// The temporary file while it exists, for the console control handler, which runs on a thread
// of its own when Ctrl-C, Ctrl-Break or closing the window ends the program. The file is open
// with FILE_SHARE_DELETE, so it can be deleted while written; it goes when the program does.
wchar_t temporary_name[32768 + 64];

BOOL WINAPI remove_temporary(DWORD) {
  if (temporary_name[0] != L'\0') DeleteFileW(temporary_name);
  // Not handled: the next handler, in the end the system's, ends the program.
  return FALSE;
}

FileWrite failed(DWORD error) {
  return {false, error == ERROR_SUCCESS ? std::string() : posix_reason(error)};
}

}  // namespace

std::wstring full_path(const std::wstring& path) {
  if (path.rfind(L"\\\\?\\", 0) == 0) return path;
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return full;
}

std::wstring long_form(const std::wstring& path) {
  if (path.rfind(L"\\\\?\\", 0) == 0) return path;
  // Decided on the full path, not the name as typed (a short name in a deep folder is long),
  // with room for the temporary name made beside it.
  const std::wstring full = full_path(path);
  // A device (NUL, CON, COM1) as named: its full path is \\.\NAME.
  if (full.rfind(L"\\\\.\\", 0) == 0) return path;
  // Else the full path, never the name as typed, whose folder would be the wrong one for the
  // temporary file: "F:rel.svg" lies in F:'s current folder, not this one, and "\root.svg"
  // in the root of the current drive, not in "\" (which "\\.maze-picture-..." after it would
  // make a network name).
  constexpr size_t kTemporaryName = 24;  // "\.maze-picture-XXXXXX" beside the file
  if (full.size() + kTemporaryName < MAX_PATH) return full;
  // \\server\share\... becomes \\?\UNC\server\share\...
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

namespace {

std::wstring folder_of(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return L".";
  return path.substr(0, slash == 0 ? 1 : slash);
}

// Writes all of `bytes` to `file`; ERROR_SUCCESS or the failure.
DWORD write_all(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return GetLastError();
    if (written == 0) return ERROR_WRITE_FAULT;
    bytes.remove_prefix(written);
  }
  return ERROR_SUCCESS;
}

// Writes `bytes` into the open `file` as it is, and closes it: a device takes them, a disk file
// is overwritten from its start and cut to their size. Sets `*incomplete` when a disk file was
// being written over when it failed, and then leaves the interruptions held.
DWORD write_in_place(HANDLE file, std::string_view bytes, bool disk, bool* incomplete) {
  // A file on disk gets its space reserved first, so that a full disk refuses the write before
  // the old content is touched (the size stays; a file system that cannot reserve is written
  // as before).
  if (disk && !bytes.empty()) {
    // Never below the current size, which FileAllocationInfo would cut the file to.
    LARGE_INTEGER current = {};
    GetFileSizeEx(file, &current);
    FILE_ALLOCATION_INFO allocation = {};
    allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(
        reserved_size(bytes.size(), static_cast<uint64_t>(std::max<LONGLONG>(current.QuadPart, 0))));
    if (!SetFileInformationByHandle(file, FileAllocationInfo, &allocation, sizeof allocation) &&
        is_full_disk(GetLastError())) {
      const DWORD error = GetLastError();
      CloseHandle(file);
      return error;
    }
  }
  // From the first byte until the file is whole, Ctrl-C, Ctrl-Break or closing the console
  // waits: it would leave the new bytes over part of the old ones, or the old tail after them.
  // A device is not held: it may never take the bytes.
  if (disk) hold_interruptions();
  DWORD error = write_all(file, bytes);
  if (error == ERROR_SUCCESS && disk && (!SetEndOfFile(file) || !FlushFileBuffers(file))) {
    error = GetLastError();
  }
  CloseHandle(file);
  *incomplete = disk && error != ERROR_SUCCESS;
  // A damaged file is still held, so that its line is written before an interruption that came
  // meanwhile ends the program; the caller releases it.
  if (!*incomplete) release_interruptions();
  return error;
}

// failed(), with whether a file written over in place is now damaged.
FileWrite failed_in_place(DWORD error, bool incomplete) {
  FileWrite written = failed(error);
  written.incomplete = incomplete;
  return written;
}

// Makes a new file, its name in temporary_name, in `folder`: the name is made here rather than
// by GetTempFileNameW, which takes folders of MAX_PATH characters at most.
HANDLE make_temporary(const std::wstring& folder) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const unsigned tag = (GetCurrentProcessId() * 7919u + GetTickCount() + ++counter * 104729u);
    wchar_t name[32];
    std::swprintf(name, 32, L"\\.maze-picture-%06x", tag & 0xffffff);
    const std::wstring path = folder + name;
    if (path.size() >= sizeof temporary_name / sizeof temporary_name[0]) break;
    std::wmemcpy(temporary_name, path.c_str(), path.size() + 1);
    const HANDLE file = CreateFileW(temporary_name, GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  const DWORD error = GetLastError();
  temporary_name[0] = L'\0';
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

// Whether `name`, which nothing can be opened through, is still an entry of its folder: a
// link to nothing (as Wine shows a POSIX one).
bool names_a_link(const std::wstring& name) {
  if (name.find_first_of(L"*?") != std::wstring::npos) return false;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(name.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

// How replace() ended: done (written, or failed with the file left as it was), or the file is
// to be written in place instead, with nothing left behind.
struct Replaced {
  bool instead_in_place;
  DWORD error;
};

// The security descriptor of the file at `path` (its parts that `wanted` names), in its
// self-relative form; empty when it cannot be read.
std::string security_of(const wchar_t* path, SECURITY_INFORMATION wanted) {
  DWORD size = 0;
  GetFileSecurityW(path, wanted, nullptr, 0, &size);
  std::string descriptor(size, '\0');
  if (size == 0 || !GetFileSecurityW(path, wanted, descriptor.data(), size, &size)) return {};
  descriptor.resize(size);
  return descriptor;
}

// Whether the new file (temporary_name) can take the place of the old one at `path` with
// nothing lost, as on POSIX: it got the same owner, group and permissions (DACL) as the old
// file has, which is so unless someone gave the old file permissions of its own or it belongs
// to another user (under Wine: unless the old file's POSIX mode differs from a new file's). The
// attributes such as hidden and system are given to the new file; ReplaceFileW keeps them on
// Windows itself, Wine's does not.
bool replaces_losslessly(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  const SECURITY_INFORMATION all =
      DACL_SECURITY_INFORMATION | OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION;
  const std::string security = security_of(path.c_str(), all);
  if (security.empty() || security_of(temporary_name, all) != security) return false;
  const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                     FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  return (attributes & kept) == 0 || SetFileAttributesW(temporary_name, attributes & kept);
}

// The name beside the temporary file that ReplaceFileW gives the old file while it swaps them:
// the temporary name with "backup" for "picture".
std::wstring backup_name(const std::wstring& temporary) {
  std::wstring name = temporary;
  const size_t at = name.rfind(L".maze-picture-");
  if (at != std::wstring::npos) name.replace(at, 14, L".maze-backup-");
  return name;
}

// The calls that replace_old_file decides on, made on the file at `path`, the temporary file
// (temporary_name) and `backup`.
class SystemReplaceCalls final : public ReplaceCalls {
 public:
  SystemReplaceCalls(const std::wstring& path, std::wstring backup)
      : path_(path), backup_(std::move(backup)) {}

  uint32_t Replace() override {
    if (ReplaceFileW(path_.c_str(), temporary_name, backup_.c_str(),
                     REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
      return ERROR_SUCCESS;
    }
    return GetLastError();
  }
  uint32_t Move(ReplaceName from, ReplaceName to, bool over) override {
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (over ? MOVEFILE_REPLACE_EXISTING : 0);
    return MoveFileExW(name(from), name(to), flags) ? ERROR_SUCCESS : GetLastError();
  }
  void Remove(ReplaceName which) override { DeleteFileW(name(which)); }
  bool Exists(ReplaceName which) override {
    return GetFileAttributesW(name(which)) != INVALID_FILE_ATTRIBUTES;
  }
  void Wait(int milliseconds) override { Sleep(static_cast<DWORD>(milliseconds)); }

 private:
  const wchar_t* name(ReplaceName which) const {
    switch (which) {
      case ReplaceName::kFile:
        return path_.c_str();
      case ReplaceName::kTemporary:
        return temporary_name;
      case ReplaceName::kBackup:
        break;
    }
    return backup_.c_str();
  }

  const std::wstring& path_;
  const std::wstring backup_;
};

// Writes `bytes` to a new file in the folder of `path` and puts it in the place of `path`:
// ReplaceFileW for an old file, which keeps its attributes (hidden, system), ACL, alternate
// streams and owner; a rename for a new one.
Replaced replace(const std::wstring& path, std::string_view bytes, bool old) {
  SetConsoleCtrlHandler(remove_temporary, TRUE);
  const HANDLE file = make_temporary(folder_of(path));
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    SetConsoleCtrlHandler(remove_temporary, FALSE);
    // A folder that takes no new file still lets an old one be written.
    return {old, old ? ERROR_SUCCESS : error};
  }
  DWORD error = write_all(file, bytes);
  if (error == ERROR_SUCCESS && !FlushFileBuffers(file)) error = GetLastError();
  CloseHandle(file);
  bool in_place = false;
  try {
    if (error == ERROR_SUCCESS && old) {
      if (!replaces_losslessly(path)) {
        in_place = true;
      } else {
        SystemReplaceCalls calls(path, backup_name(temporary_name));
        const Replacement replaced = replace_old_file(calls);
        in_place = replaced.instead_in_place;
        error = replaced.error;
        // Kept where neither copy could take the name: the picture stands there, under that
        // name.
        if (error != ERROR_SUCCESS) temporary_name[0] = L'\0';
      }
    } else if (error == ERROR_SUCCESS &&
               !MoveFileExW(temporary_name, path.c_str(), MOVEFILE_WRITE_THROUGH)) {
      error = GetLastError();
    }
  } catch (...) {
    // Out of memory while the old file is still whole: the new one goes, the old one stands.
    if (temporary_name[0] != L'\0') DeleteFileW(temporary_name);
    temporary_name[0] = L'\0';
    SetConsoleCtrlHandler(remove_temporary, FALSE);
    throw;
  }
  if ((in_place || error != ERROR_SUCCESS) && temporary_name[0] != L'\0') {
    DeleteFileW(temporary_name);
  }
  temporary_name[0] = L'\0';
  SetConsoleCtrlHandler(remove_temporary, FALSE);
  return {in_place, error};
}

}  // namespace

FileWrite write_output_file(const std::string& path, std::string_view bytes) {
  const std::wstring name = long_form(utf16_from_utf8(path));
  // GetFileAttributesW tells a link's own attributes (Wine: its target's); a link to nothing
  // is refused, as it is on POSIX, rather than replaced.
  DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    const HANDLE target = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (target == INVALID_HANDLE_VALUE &&
        (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND)) {
      return {true, std::string()};
    }
    if (target != INVALID_HANDLE_VALUE) {
      BY_HANDLE_FILE_INFORMATION information;
      if (GetFileInformationByHandle(target, &information)) {
        attributes = information.dwFileAttributes;
      }
      CloseHandle(target);
    }
  }
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) return failed(error);
    if (names_a_link(name)) return {true, std::string()};
    const wchar_t last = name.empty() ? L'\0' : name.back();
    if (last == L'\\' || last == L'/') return failed(ERROR_FILE_NOT_FOUND);
    return failed(replace(name, bytes, false).error);
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return failed(kErrorIsDirectory);
  // A read-only file is refused whoever runs the program, as on POSIX: an administrator's
  // access (or Wine's as root) would otherwise open it, and replace it.
  if (attributes & FILE_ATTRIBUTE_READONLY) return failed(ERROR_ACCESS_DENIED);
  // Opening what is there (through any link, as CreateFileW follows them) tells what it is and
  // whether it may be written, and changes nothing yet. A read-only file refuses.
  const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return failed(GetLastError());
  // NUL, CON, a COM port or a pipe: written into, never replaced.
  bool incomplete = false;
  if (GetFileType(file) != FILE_TYPE_DISK) {
    return failed(write_in_place(file, bytes, false, &incomplete));
  }
  BY_HANDLE_FILE_INFORMATION information;
  if (GetFileInformationByHandle(file, &information) && information.nNumberOfLinks > 1) {
    const DWORD error = write_in_place(file, bytes, true, &incomplete);
    return failed_in_place(error, incomplete);
  }
  // The file a link finally names, so that the link stays a link.
  std::wstring target(32768, L'\0');
  const DWORD length =
      GetFinalPathNameByHandleW(file, target.data(), static_cast<DWORD>(target.size()), 0);
  target = length > 0 && length < target.size() ? target.substr(0, length) : name;
  // Closed first: an open file cannot be replaced.
  CloseHandle(file);
  const Replaced replaced = replace(target, bytes, true);
  if (!replaced.instead_in_place) return failed(replaced.error);
  const HANDLE again = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (again == INVALID_HANDLE_VALUE) return failed(GetLastError());
  const DWORD error = write_in_place(again, bytes, true, &incomplete);
  return failed_in_place(error, incomplete);
}

int own_descriptor_named(const std::string&) { return -1; }

// On Windows the blocks are gathered and written whole by write_output_file, whose ReplaceFileW
// and in-place rules stay in one place.
struct StreamedFile::State {
  std::string path;
  std::string bytes;
  bool ended = false;
};

StreamedFile::StreamedFile(const std::string& path) : state_(std::make_unique<State>()) {
  state_->path = path;
}

StreamedFile::~StreamedFile() = default;

void StreamedFile::Append(const char* bytes, size_t size) {
  if (!state_->ended) state_->bytes.append(bytes, size);
}

FileWrite StreamedFile::Finish() {
  state_->ended = true;
  // Standard output's handle takes the bytes as they are, whatever mode the C runtime keeps.
  if (state_->path == "-") return failed(write_all(GetStdHandle(STD_OUTPUT_HANDLE), state_->bytes));
  return write_output_file(state_->path, state_->bytes);
}

FileWrite StreamedFile::Abandon(const std::string& reason) {
  state_->ended = true;
  return {false, reason};
}

namespace {

// The identity of the open `file`.
FileIdentity identity_of(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(file, &information)) return FileIdentity();
  FileIdentity identity;
  identity.exists = true;
  identity.regular = GetFileType(file) == FILE_TYPE_DISK &&
                     (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  identity.device = information.dwVolumeSerialNumber;
  identity.inode = static_cast<uint64_t>(information.nFileIndexHigh) << 32 |
                   information.nFileIndexLow;
  identity.size = static_cast<uint64_t>(information.nFileSizeHigh) << 32 |
                  information.nFileSizeLow;
  identity.modified = static_cast<int64_t>(
      static_cast<uint64_t>(information.ftLastWriteTime.dwHighDateTime) << 32 |
      information.ftLastWriteTime.dwLowDateTime);
  // The change time, which SetFileTime cannot set back as it can the last-write time; a file
  // system that keeps none gives 0 for every state.
  FILE_BASIC_INFO basic;
  if (GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic)) {
    identity.changed = basic.ChangeTime.QuadPart;
  }
  return identity;
}

}  // namespace

FileIdentity identify_file(const std::string& path) {
  const HANDLE file = CreateFileW(long_form(utf16_from_utf8(path)).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FileIdentity();
  const FileIdentity identity = identity_of(file);
  CloseHandle(file);
  return identity;
}

FileIdentity identify_standard_input() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (input == nullptr || input == INVALID_HANDLE_VALUE) return FileIdentity();
  return identity_of(input);
}

bool same_output_file(const std::string& first, const std::string& second) {
  const FileIdentity one = identify_file(first), other = identify_file(second);
  if (one.exists || other.exists) return one.SameSingleFile(other);
  // Neither exists yet: the same full path, in any letter case, as NTFS compares names.
  const std::wstring a = full_path(utf16_from_utf8(first));
  const std::wstring b = full_path(utf16_from_utf8(second));
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}
