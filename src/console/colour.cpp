/*
 * Judges from the terminal and the environment whether a descriptor should get colour; on Windows,
 * never.
 */
#include "console/colour.h"

#ifndef _WIN32
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#endif  // _WIN32

#ifdef _WIN32

bool colour_wanted(int) { return false; }

#else

bool colour_wanted(int fd) {
  // Even an empty NO_COLOR turns colour off.
  if (!isatty(fd) || std::getenv("NO_COLOR") != nullptr) return false;
  const char* term = std::getenv("TERM");
  return term != nullptr && std::strcmp(term, "dumb") != 0;
}

#endif  // _WIN32
