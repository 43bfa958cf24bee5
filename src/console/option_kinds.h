// What the value of each option is, for the shells' completions: a file, a name among the
// searches or the algorithms, one of a few choices, or a number to type.
#ifndef MAZE_CONSOLE_OPTION_KINDS_H_
#define MAZE_CONSOLE_OPTION_KINDS_H_

#include <string>
#include <vector>

enum class OptionValue {
  kNone,           // no value
  kNumber,         // a number or a size: nothing to complete
  kFile,           // a file name
  kSearchName,     // one of the searches' names
  kAlgorithmName,  // one of the generator's algorithms
  kChoice,         // one of `choices`
  kPdfFile,        // a PDF file's name
};

// What the value that the option `name` takes is; kNumber for any option not named here.
OptionValue value_kind(const std::string& name);

// The values the option `name` takes where they are a few (its kind kChoice); else none.
std::vector<std::string> value_choices(const std::string& name);

#endif  // MAZE_CONSOLE_OPTION_KINDS_H_
