// The arguments as the program was given them, on each platform.
#include <string>
#include <vector>

#include "console/options.h"
#ifdef _WIN32
#include "text/windows_text.h"
#endif  // _WIN32

#ifdef _WIN32

std::vector<std::string> program_arguments(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(utf8_from_utf16(argv[i]));
  return arguments;
}

#else

std::vector<std::string> program_arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

#endif  // _WIN32
