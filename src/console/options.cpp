#include "console/options.h"

#ifdef _WIN32
#include <windows.h>
// shellapi.h needs what windows.h declares.
#include <shellapi.h>

#include "terminal/windows_text.h"
#endif  // _WIN32

std::optional<UsageError> parse_options(const std::vector<std::string>& arguments,
                                        Options& options) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--draw") {
      options.draw = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--picture" || argument.rfind("--picture=", 0) == 0) {
      // The file comes after "=" or as the next argument, whatever that looks like.
      std::string file;
      if (argument.size() > sizeof "--picture" - 1) {
        file = argument.substr(sizeof "--picture=" - 1);
      } else if (i + 1 < arguments.size()) {
        file = arguments[++i];
      }
      if (file.empty()) return UsageError{Text::kMissingFile, "--picture"};
      options.picture = file;
    } else {
      // The program takes no operands, so anything else is a mistake worth stopping for.
      return UsageError{Text::kUnknownArgument, argument};
    }
  }
  return std::nullopt;
}

#ifdef _WIN32

std::vector<std::string> program_arguments(int, char**) {
  // The C runtime's argv is in the ANSI code page and loses what that cannot spell; the
  // command line itself is UTF-16.
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(utf8_from_utf16(wide[i]));
  LocalFree(wide);
  return arguments;
}

#else

std::vector<std::string> program_arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

#endif  // _WIN32
