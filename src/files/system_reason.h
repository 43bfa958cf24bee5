// The system's words for a failed call, as every failure to read or write a file tells it.
#ifndef MAZE_FILES_SYSTEM_REASON_H_
#define MAZE_FILES_SYSTEM_REASON_H_

#include <cstring>
#include <string>

// The system's text for an errno value.
inline std::string system_reason(int error) { return std::strerror(error); }

#endif  // MAZE_FILES_SYSTEM_REASON_H_
