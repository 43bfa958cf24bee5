// Output files with the Windows API.
#include <windows.h>

#include <algorithm>
#include <string>

#include "terminal/windows_text.h"
#include "view/output_file.h"

namespace {

std::string reason(DWORD error) { return windows_reason(error); }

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

// Writes `bytes` into the open `file` as it is: a device takes them, a disk file is
// overwritten from its start and cut to their size.
std::string write_in_place(HANDLE file, std::string_view bytes, bool disk) {
  DWORD error = write_all(file, bytes);
  if (error == ERROR_SUCCESS && disk && (!SetEndOfFile(file) || !FlushFileBuffers(file))) {
    error = GetLastError();
  }
  CloseHandle(file);
  return error == ERROR_SUCCESS ? std::string() : reason(error);
}

// Writes `bytes` to a new file in the folder of `path` and moves it over `path`. Sets `made`
// to whether the new file could be made at all; when it could not, returns why.
std::string replace(const std::wstring& path, std::string_view bytes, bool& made) {
  wchar_t temporary[MAX_PATH];
  made = GetTempFileNameW(folder_of(path).c_str(), L"maz", 0, temporary) != 0;
  if (!made) return reason(GetLastError());
  const HANDLE file =
      CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, 0, nullptr);
  DWORD error = file == INVALID_HANDLE_VALUE ? GetLastError() : write_all(file, bytes);
  if (file != INVALID_HANDLE_VALUE) {
    if (error == ERROR_SUCCESS && !FlushFileBuffers(file)) error = GetLastError();
    CloseHandle(file);
  }
  if (error == ERROR_SUCCESS &&
      !MoveFileExW(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = GetLastError();
  }
  if (error != ERROR_SUCCESS) DeleteFileW(temporary);
  return error == ERROR_SUCCESS ? std::string() : reason(error);
}

}  // namespace

std::string write_output_file(const std::string& path, std::string_view bytes) {
  const std::wstring name = utf16_from_utf8(path);
  // Opening what is there (through any link, as CreateFileW follows them) tells what it is
  // and whether it may be written, and changes nothing yet. A read-only file refuses.
  const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    bool made;
    if (error == ERROR_FILE_NOT_FOUND) return replace(name, bytes, made);
    return reason(error);
  }
  // NUL, CON, a COM port or a pipe: written into, never replaced.
  if (GetFileType(file) != FILE_TYPE_DISK) return write_in_place(file, bytes, false);
  BY_HANDLE_FILE_INFORMATION information;
  if (GetFileInformationByHandle(file, &information) && information.nNumberOfLinks > 1) {
    return write_in_place(file, bytes, true);
  }
  // The file a link finally names, so that the link stays a link.
  std::wstring target(32768, L'\0');
  const DWORD length =
      GetFinalPathNameByHandleW(file, target.data(), static_cast<DWORD>(target.size()), 0);
  target = length > 0 && length < target.size() ? target.substr(0, length) : name;
  // Closed first: an open file cannot be replaced.
  CloseHandle(file);
  bool made;
  std::string failure = replace(target, bytes, made);
  if (made) return failure;
  // A folder that takes no new file: the file itself, in place.
  const HANDLE again = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (again == INVALID_HANDLE_VALUE) return reason(GetLastError());
  return write_in_place(again, bytes, true);
}
