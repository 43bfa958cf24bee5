// The values that options take, read from their text: numbers, sizes, cells, millimetres, and
// the names of the files that outputs are written to.
#ifndef MAZE_CONSOLE_OPTION_VALUES_H_
#define MAZE_CONSOLE_OPTION_VALUES_H_

#include <cstdint>
#include <optional>
#include <string>

#include "generate/generator.h"
#include "search/state.h"
#include "text/texts.h"

// A command line that cannot be followed: what is wrong, and the argument that is.
struct UsageError {
  Text text;
  std::string argument;
};

// `text` with its ASCII letters in lower case, whatever the locale: a name among a few, which an
// option takes in any letter case.
std::string lower_case(std::string text);

// A whole number of decimal digits, no sign, at most `max`; false for anything else.
bool parse_number(const std::string& text, uint64_t max, uint64_t& value);

// "RxC", each from 1 to 1000, as sizes are written in other tools, into the recipe's size.
bool parse_size(const std::string& text, MazeRecipe& recipe);

// The most rooms a side that --rooms takes: 2 x 500 - 1 cells is the largest odd size.
constexpr uint64_t kMostRooms = 500;

// "RxC" in rooms, each from 1 to kMostRooms, into the recipe's size in cells: 2R-1 x 2C-1, whose
// cells at odd rows and columns are R x C rooms. False, the recipe untouched, for anything else.
bool parse_rooms(const std::string& text, MazeRecipe& recipe);

// "R,C", each from 1 to 1000, as the reports print a cell.
bool parse_cell(const std::string& text, Cell& cell);

// The most cells of a circle's ring (its 500th has 3072), and "R,C" with C up to that: a cell
// that only a circle's rings hold.
constexpr uint64_t kMostRingCells = 4096;
bool parse_ring_cell(const std::string& text, Cell& cell);

// `name` as a POSIX shell reads it back as one argument that no program takes for an option,
// for a command printed on a page: after "./" when it begins with "-", in single quotes where
// it holds a character a shell takes for its own (a single quote in it as '\''). "" for "-"
// (standard input), an empty name, or one that is not printable ASCII.
std::string shell_word(const std::string& name);

// A number of millimetres with at most two decimals, from `least` to `most` hundredths.
bool parse_millimetres(const std::string& text, uint64_t least, uint64_t most, double& value);

// Whether `name` ends in "." and one of `extensions` (lower case, ended by a null), in any
// letter case.
bool has_extension(const std::string& name, const char* const* extensions);

// The extensions of formats that --picture (PNG, or SVG for .svg), --gif and --overlay (PNG)
// do not write: a viewer would open such a file as what its name says, and fail.
extern const char* const kNotPictures[];
extern const char* const kNotGifs[];
extern const char* const kNotPng[];

// Refuses words for a worksheet's pages (`value` of `option`, UTF-8) that hold a character a
// page cannot draw: only printable ASCII, set in Helvetica, and the characters of the glyph
// table (text/page_glyphs.h) are drawn. The refusal names the option and the first other
// character by its code (and itself, where it is one); a byte that starts no character counts
// as one. Returns nothing for words a page draws whole.
std::optional<UsageError> check_page_words(const char* option, const std::string& value);

// The names that are no file on this platform: on Windows a device's (NUL alone aside) and a
// file's stream, which would write nowhere or into another file (m.txt::$DATA is m.txt).
std::optional<UsageError> check_platform_name(const std::string& file);

// A file name for an output, `option`'s: none, "-" (standard output has its own names) and a
// name that is no file here are refused.
std::optional<UsageError> check_output_name(const char* option, const std::string& file);

#endif  // MAZE_CONSOLE_OPTION_VALUES_H_
