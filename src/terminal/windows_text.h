// What only the Windows program needs of text: its command line and its consoles speak
// UTF-16, its files and pipes get GBK, and the program's own texts are UTF-8 or GBK.
#ifndef MAZE_TERMINAL_WINDOWS_TEXT_H_
#define MAZE_TERMINAL_WINDOWS_TEXT_H_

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

#endif  // MAZE_TERMINAL_WINDOWS_TEXT_H_
