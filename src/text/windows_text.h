// What only the Windows program needs of text: its command line and its consoles speak
// UTF-16, its files and pipes get GBK, and the program's own texts are UTF-8 or GBK.
#ifndef MAZE_TEXT_WINDOWS_TEXT_H_
#define MAZE_TEXT_WINDOWS_TEXT_H_

#include <string>
#include <string_view>

std::wstring utf16_from_utf8(std::string_view utf8);
std::string utf8_from_utf16(std::wstring_view utf16);
// Characters that GBK lacks become '?'.
std::string gbk_from_utf8(std::string_view utf8);

// The console behind the descriptor `fd` (a HANDLE), or nullptr when it is a file, a pipe or
// nothing: the one test of whether text goes out as UTF-16.
void* console_handle(int fd);

// The system's text for a Windows error code (from GetLastError, or an HRESULT), in UTF-8,
// without the final full stop and line break.
std::string windows_reason(unsigned long error);

// ERROR_DIRECTORY_NOT_SUPPORTED, which older SDK headers lack: the file is a folder.
constexpr unsigned long kErrorIsDirectory = 336;

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack: the user's quota on the disk is used up.
constexpr unsigned long kErrorDiskQuotaExceeded = 1295;

// The reason that POSIX gives for the same case as the Windows error `error`, as the C library
// of POSIX systems words it ("Broken pipe" for a pipe closed at its other end, "Is a directory"
// for kErrorIsDirectory, "Permission denied" for ERROR_ACCESS_DENIED), so that both
// programs say the same; the system's own text for errors without a counterpart.
std::string posix_reason(unsigned long error);

#endif  // MAZE_TEXT_WINDOWS_TEXT_H_
