// The command line: maze [OPTIONS] [FILE], maze --generate RxC (or --rooms RxC)
// [--algorithm NAME] [--loops P | --walls P] [--seed N] [--measure] [--animate[=SPEED]]
// [--picture FILE] [--gif FILE] [--worksheet FILE [--count N] ...] [--mask FILE]
// [--ends farthest] [--grid G], and
// maze --edit FILE [--generate ...]
// [--search NAME] [--animate[=SPEED]].
#ifndef MAZE_CONSOLE_OPTIONS_H_
#define MAZE_CONSOLE_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/option_kinds.h"
#include "console/option_values.h"
#include "generate/generator.h"
#include "search/search_kind.h"
#include "search/state.h"
#include "text/paper.h"
#include "text/texts.h"

struct Options {
  bool draw = false;                   // draw the maze and the path as text before the closing text
  std::optional<std::string> picture;  // write a picture of the maze to this file
  std::optional<std::string> gif;      // write the search as an animated GIF to this file
  std::optional<std::string> overlay;  // write the picture read with the answer on it to this file
  int64_t gif_frames = 200;            // at most this many frames of the search
  int64_t gif_delay = 4;               // each in hundredths of a second
  SearchKind search = SearchKind::kDepthFirst;  // the search that the dialogue runs
  bool stats = false;                           // the search's figures on standard error
  bool compare = false;                         // every search's figures on standard error
  bool measure = false;                         // the maze's texture on standard error
  std::optional<Cell> start;   // where the searches begin, when not at (1, 1)
  std::optional<Cell> target;  // where they end, when not at (n, m)
  // "--start R,C" or "--target R,C" of a column past 1000, which only a circle's ring holds: a
  // mistake for every other maze. "" when none.
  std::string ring_end;
  std::optional<int64_t> animate;    // play the search in the terminal, this many moves a second
  std::optional<std::string> input;  // read the dialogue's input from this file
  std::optional<std::string> edit;   // edit the maze in this file instead of the dialogue
  bool help = false;                 // write the usage and exit
  bool version = false;              // write the version and exit
  // Write a random maze instead of the dialogue; its seed is in `seed` when given.
  std::optional<MazeRecipe> generate;
  bool rooms = false;  // `generate`'s size came from --rooms, in rooms
  std::optional<uint64_t> seed;
  bool search_chosen = false;  // --search or --shortest given
  // Write printable pages of the maze (or of `count` generated mazes) and the answers to this file.
  std::optional<std::string> worksheet;
  int32_t count = 1;                // mazes that --generate makes for the worksheet
  int32_t per_page = 1;             // the worksheet's mazes a page
  std::optional<double> cell_mm;    // a cell's side on the page
  std::optional<double> wall_mm;    // a wall's width on the page
  std::optional<Paper> paper;       // else the locale's
  bool landscape = false;           // the paper turned, its long side across
  std::string title;                // atop each puzzle page (UTF-8), or none when empty
  std::string note;                 // the instruction under it (UTF-8), or none when empty
  std::optional<std::string> mask;  // --generate's mazes in the shape this file shows
  bool farthest_ends = false;       // their ends the two rooms farthest apart, not the corners
};

// --cell-mm's range, in hundredths of a millimetre: what it takes, and what a refusal may
// suggest.
constexpr uint64_t kLeastCellHundredths = 100;
constexpr uint64_t kMostCellHundredths = 3000;
// --wall-mm's likewise.
constexpr uint64_t kLeastWallHundredths = 10;
constexpr uint64_t kMostWallHundredths = 1000;

// Reads the arguments that follow the program's name into `options`. Returns the first
// mistake: an argument that is no option, an option that lacks its value or has one it does not
// take, a value out of range, options that do not go together, a second file; then `options`
// is unspecified. With --help or --version only the first kind of mistake counts.
std::optional<UsageError> parse_options(const std::vector<std::string>& arguments,
                                        Options& options);

struct OptionInfo {
  std::string name;
  OptionValue value;
  bool value_optional;  // given only after "=", as --animate's
  std::string summary;  // what it does in a few words, UTF-8, for the completions
  std::vector<std::string> choices;  // kChoice's values
};

// Every option of the command line, as the parser reads them.
std::vector<OptionInfo> option_list();

// The arguments after the program's name: as given on POSIX; on Windows the C runtime's wide
// ones (wmain's), which spell what the ANSI code page cannot, in UTF-8.
#ifdef _WIN32
std::vector<std::string> program_arguments(int argc, wchar_t** argv);
#else
std::vector<std::string> program_arguments(int argc, char** argv);
#endif

#endif  // MAZE_CONSOLE_OPTIONS_H_
