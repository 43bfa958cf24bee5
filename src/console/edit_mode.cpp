// --edit: the maze editor on a maze file, or on a new maze that --generate makes.
#include <cerrno>

#include "console/error_line.h"
#include "console/modes.h"
#include "files/input.h"
#include "files/system_reason.h"
#include "formats/maze_file.h"
#include "scan/maze_files.h"
#include "terminal/colour.h"
#include "terminal/terminal.h"
#include "view/editor.h"
#include "view/status_lines.h"

int edit_mode(const Options& options, Output& output, Charset charset) {
  // Refused before the file is read, as --animate is before the dialogue.
  if (!Terminal::Available(1)) {
    report_no_full_screen("--edit");
    return 2;
  }
  const std::string& file = *options.edit;
  // A maze text, a picture or text art, written back in its own kind.
  MazeFile format;
  // Taken before the file is read, so that a change while it is read counts as one.
  const FileIdentity read_as = identify_file(file);
  if (options.generate) {
    // A new maze is written only at w: a folder would refuse it then, after the work.
    if (is_folder(file)) {
      report_error(Text::kEditorWriteFailed, file + ": " + system_reason(EISDIR));
      return 1;
    }
    GeneratedMaze made;
    if (const std::optional<int> status = generated_maze(options, made)) return *status;
    format.maze = {options.generate->rows, options.generate->columns, std::move(made.cells)};
    // Ends away from the corners, as the file will not hold them.
    if (!at_corners(made.ends, format.maze.rows, format.maze.columns)) {
      format.start = made.ends.start;
      format.target = made.ends.target;
    }
    // Written as --generate writes a maze into a file on this platform.
    format.crlf = kTextFilesEndLinesWithCrLf;
  } else {
    std::string bytes;
    if (!read_whole_or_reported(file, Text::kCannotReadMaze, &bytes)) return 1;
    if (const auto error = read_maze_file(bytes, file, format)) {
      report_text(error->text, error->values, error->detail);
      return 1;
    }
    // The editor draws square cells only, for now.
    if (format.kind == MazeFileKind::kGridText) {
      report_error(Text::kGridNotShown, "--edit");
      return 2;
    }
    // Read, but not written back in their kind: the changes would have nowhere to go.
    if (format.kind == MazeFileKind::kGif || format.kind == MazeFileKind::kSvg ||
        format.kind == MazeFileKind::kJpeg) {
      report_text(Text::kCannotEditKind, {file});
      return 1;
    }
  }
  MazeCells maze = format.maze;
  SearchEnds ends = {options.start.value_or(format.start.value_or(Cell{1, 1})),
                     options.target.value_or(format.target.value_or(Cell{maze.rows, maze.columns}))};
  const auto inside = [&](const Cell& cell) {
    return cell.row >= 1 && cell.row <= maze.rows && cell.column >= 1 &&
           cell.column <= maze.columns;
  };
  for (const auto& [given, text] : {std::pair(options.start, Text::kStartOutside),
                                    std::pair(options.target, Text::kTargetOutside)}) {
    if (given && !inside(*given)) {
      report_outside_maze(text, *given, maze.rows, maze.columns);
      return 1;
    }
  }
  auto terminal = Terminal::Take(1, true);
  if (terminal == nullptr) {
    report_no_full_screen("--edit");
    return 2;
  }
  EditorSettings settings;
  settings.search = options.search;
  settings.colour = colour_wanted(1);
  settings.animation = animation_settings(options, options.animate.value_or(25), charset);
  settings.file = file;
  settings.format = format;
  settings.read_as = read_as;
  const int status = edit(maze, ends, options.generate.has_value(), settings, *terminal, output);
  // Where the file does not hold the start and the target, say how to give them again, once the
  // screen is the shell's again.
  terminal.reset();
  if (!keeps_ends(format, maze, ends.start, ends.target)) {
    report_text(Text::kEditorEndsNotWritten, {ends_options(ends)});
  }
  return status;
}
