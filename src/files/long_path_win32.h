// Names of any length for the Windows calls that take them.
#ifndef MAZE_FILES_LONG_PATH_WIN32_H_
#define MAZE_FILES_LONG_PATH_WIN32_H_

#include <string>

// `path` made full as GetFullPathNameW makes it (the current folder of its drive, or the
// current drive, before a relative name); as given when it cannot be, or is a \\?\ name.
std::wstring full_path(const std::wstring& path);

// `path` as the file calls take it at any length: its full path, in its \\?\ form (absolute,
// with backslashes) where that with room for a temporary name beside it reaches MAX_PATH; as
// given for a device (NUL, CON) and when it cannot be made full.
std::wstring long_form(const std::wstring& path);

#endif  // MAZE_FILES_LONG_PATH_WIN32_H_
