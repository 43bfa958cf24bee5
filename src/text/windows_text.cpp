/*
 * Converts text between UTF-8, UTF-16 and GBK, tells consoles from other outputs, and words
 * Windows errors. UTF-16 is the hub of the conversions, so UTF-8 reaches GBK in two steps. An
 * error's wording is sought in up to three places: posix_reason's own table, then the system's
 * messages through windows_reason, and last error_code_text.
 */
#include "text/windows_text.h"

#include <io.h>
#include <windows.h>

#include "text/error_code_text.h"

std::wstring utf16_from_utf8(std::string_view utf8) {
  std::wstring wide;
  // The system call rejects a length of 0 as an error, so empty text returns early.
  if (utf8.empty()) return wide;
  const int length = static_cast<int>(utf8.size());
  // The first call only measures, the second fills. As the length is passed explicitly, no
  // terminating null is counted or written.
  wide.resize(
      static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0)));
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

namespace {

// Measures and then fills, as utf16_from_utf8 does in the other direction; `code_page` picks the
// encoding of the result.
std::string from_utf16(unsigned code_page, std::wstring_view wide) {
  std::string bytes;
  if (wide.empty()) return bytes;
  const int length = static_cast<int>(wide.size());
  bytes.resize(static_cast<size_t>(
      WideCharToMultiByte(code_page, 0, wide.data(), length, nullptr, 0, nullptr, nullptr)));
  WideCharToMultiByte(code_page, 0, wide.data(), length, bytes.data(),
                      static_cast<int>(bytes.size()), nullptr, nullptr);
  return bytes;
}

}  // namespace

std::string utf8_from_utf16(std::wstring_view utf16) { return from_utf16(CP_UTF8, utf16); }

std::string gbk_from_utf8(std::string_view utf8) { return from_utf16(936, utf16_from_utf8(utf8)); }

// The handle still belongs to the descriptor, so the caller must not close it.
void* console_handle(int fd) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DWORD mode;
  // GetConsoleMode succeeds only on a console handle, so its failure singles out files and pipes;
  // the mode itself is not used.
  if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return nullptr;
  return handle;
}

std::string windows_reason(unsigned long error) {
  wchar_t* message = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address in `message`, hence
  // the cast of a pointer to a pointer. IGNORE_INSERTS leaves placeholders such as %1 as they are,
  // since no arguments are supplied.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  // No message was found and no buffer allocated, so there is nothing to free.
  if (length == 0) return error_code_text(static_cast<uint32_t>(error));
  std::wstring_view text(message, length);
  // "Access is denied.\r\n" loses its line feed, carriage return and full stop in turn.
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.')) {
    text.remove_suffix(1);
  }
  // `text` only views the system's buffer, so it must be converted before LocalFree.
  std::string reason = utf8_from_utf16(text);
  LocalFree(message);
  return reason;
}

std::string posix_reason(unsigned long error) {
  struct Counterpart {
    DWORD error;
    const char* reason;
  };
  // Several Windows errors may share one reason, but each error needs only one row, as the first
  // match is returned.
  static const Counterpart kCounterparts[] = {
      {ERROR_FILE_NOT_FOUND, "No such file or directory"},
      {ERROR_PATH_NOT_FOUND, "No such file or directory"},
      {ERROR_INVALID_DRIVE, "No such file or directory"},
      {ERROR_BAD_NETPATH, "No such file or directory"},
      {ERROR_ACCESS_DENIED, "Permission denied"},
      {ERROR_SHARING_VIOLATION, "Device or resource busy"},
      {ERROR_LOCK_VIOLATION, "Device or resource busy"},
      {kErrorIsDirectory, "Is a directory"},
      {ERROR_DIRECTORY, "Not a directory"},
      {ERROR_BROKEN_PIPE, "Broken pipe"},
      {ERROR_NO_DATA, "Broken pipe"},
      {ERROR_PIPE_NOT_CONNECTED, "Broken pipe"},
      {ERROR_DISK_FULL, "No space left on device"},
      {ERROR_HANDLE_DISK_FULL, "No space left on device"},
      {kErrorDiskQuotaExceeded, "Disk quota exceeded"},
      {ERROR_NOT_ENOUGH_QUOTA, "Disk quota exceeded"},
      {ERROR_WRITE_PROTECT, "Read-only file system"},
      {ERROR_FILENAME_EXCED_RANGE, "File name too long"},
      {ERROR_INVALID_NAME, "Invalid argument"},
      {ERROR_INVALID_HANDLE, "Bad file descriptor"},
      {ERROR_NOT_ENOUGH_MEMORY, "Cannot allocate memory"},
      {ERROR_OUTOFMEMORY, "Cannot allocate memory"},
  };
  for (const Counterpart& counterpart : kCounterparts) {
    if (counterpart.error == error) return counterpart.reason;
  }
  return windows_reason(error);
}
