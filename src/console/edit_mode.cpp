// --edit: the maze editor on a maze file, or on a new maze that --generate makes.
#include "console/error_line.h"
#include "console/modes.h"
#include "files/input.h"
#include "files/maze_text.h"
#include "terminal/colour.h"
#include "terminal/terminal.h"
#include "view/editor.h"

int edit_mode(const Options& options, Output& output, Charset charset) {
  // Refused before the file is read, as --animate is before the dialogue.
  if (!Terminal::Available(1)) {
    report_error(Text::kNeedsTerminal, "--edit");
    return 2;
  }
  const std::string& file = *options.edit;
  MazeCells maze;
  if (options.generate) {
    maze = {options.generate->rows, options.generate->columns, generated_cells(options)};
  } else {
    std::string text;
    const std::string failure = read_whole_file(file, &text);
    if (!failure.empty()) {
      report_error(Text::kCannotReadMaze, file + ": " + failure);
      return 1;
    }
    std::optional<MazeCells> read = parse_maze_text(text);
    if (!read) {
      report_error(Text::kNotCleanMaze, file);
      return 1;
    }
    maze = std::move(*read);
  }
  const auto terminal = Terminal::Take(1, true);
  if (terminal == nullptr) {
    report_error(Text::kNeedsTerminal, "--edit");
    return 2;
  }
  EditorSettings settings;
  settings.search = options.search;
  settings.colour = colour_wanted(1);
  settings.animation = animation_settings(options, options.animate.value_or(25), charset);
  settings.file = file;
  return edit(maze, options.generate.has_value(), settings, *terminal, output);
}
