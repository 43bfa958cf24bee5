// Names of any length for the Windows calls that take them.
#ifndef MAZE_FILES_LONG_PATH_WIN32_H_
#define MAZE_FILES_LONG_PATH_WIN32_H_

#include <string>

// `path` as the file calls take it at any length: where its full path, with room for a
// temporary name beside it, reaches MAX_PATH, in its \\?\ form (absolute, with backslashes);
// as given otherwise, and when it cannot be made full.
std::wstring long_form(const std::wstring& path);

#endif  // MAZE_FILES_LONG_PATH_WIN32_H_
