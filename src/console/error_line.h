// Error lines on standard error. Every one has the same form, "maze: " then a fixed text then
// a detail, so that they all look alike and can be matched.
#ifndef MAZE_CONSOLE_ERROR_LINE_H_
#define MAZE_CONSOLE_ERROR_LINE_H_

#include <string>
#include <string_view>
#include <vector>

#include "search/state.h"
#include "text/texts.h"

// Writes "maze: ", `text`, `detail` and a line break to standard error, in the character set
// of standard error (see output_charset). `detail` is UTF-8 on Windows and written as given
// elsewhere. A failure to write can be told nowhere; standard_error_lost() remembers it.
void report_error(Text text, std::string_view detail = {});

// The same, with the text `after` after the detail.
void report_error(Text text, std::string_view detail, Text after);

// Writes "maze: " and `text` with its "{}" filled from `values` (see format_text), then
// `detail`, to standard error, as report_error does; the values may name files, as a detail
// does.
void report_text(Text text, const std::vector<std::string>& values, std::string_view detail = {});

// Writes `lines`, whole lines in standard error's character set, to standard error as they are,
// without the program's name; a failure is remembered as report_error's.
void report_lines(std::string_view lines);

// Writes that `cell`, the start or the target (`which` says, kStartOutside or kTargetOutside),
// lies outside the maze of `rows` x `columns` cells.
void report_outside_maze(Text which, const Cell& cell, int32_t rows, int32_t columns);

// Writes why `option` cannot have the full screen it needs: no terminal, or one whose TERM
// (unset, empty or dumb) takes no screen sequences.
void report_no_full_screen(std::string_view option);

// Whether a line meant for standard error could not be written, so that the exit status says
// what the lost line could not.
bool standard_error_lost();

#endif  // MAZE_CONSOLE_ERROR_LINE_H_
