// The command line: maze [--draw] [--picture FILE] [--help] [--version].
#ifndef MAZE_CONSOLE_OPTIONS_H_
#define MAZE_CONSOLE_OPTIONS_H_

#include <optional>
#include <string>
#include <vector>

#include "console/texts.h"

struct Options {
  bool draw = false;                   // draw the maze and the path as text before the closing text
  std::optional<std::string> picture;  // write a picture of the maze to this file
  bool help = false;                   // write the usage and exit
  bool version = false;                // write the version and exit
};

// A command line that cannot be followed: what is wrong, and the argument that is.
struct UsageError {
  Text text;
  std::string argument;
};

// Reads the arguments that follow the program's name into `options`. Returns the first
// argument that is not an option of this program, or an option that lacks its value; then
// `options` is unspecified.
std::optional<UsageError> parse_options(const std::vector<std::string>& arguments,
                                        Options& options);

// The arguments after the program's name: as given on POSIX, in UTF-8 on Windows.
std::vector<std::string> program_arguments(int argc, char** argv);

#endif  // MAZE_CONSOLE_OPTIONS_H_
