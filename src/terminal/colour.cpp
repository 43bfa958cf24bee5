#include "terminal/colour.h"

#ifndef _WIN32
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#endif  // _WIN32

#ifdef _WIN32

bool colour_wanted(int) { return false; }

#else

bool colour_wanted(int fd) {
  // As no-color.org has it: NO_COLOR set to anything but the empty string declines colours.
  const char* no_colour = std::getenv("NO_COLOR");
  if (!isatty(fd) || (no_colour != nullptr && *no_colour != '\0')) return false;
  const char* term = std::getenv("TERM");
  return term != nullptr && std::strcmp(term, "dumb") != 0;
}

#endif  // _WIN32
