// maze: reads a maze from standard input and prints the first path that a depth-first search
// finds from the top-left to the bottom-right cell.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/compare.h"
#include "console/dialogue.h"
#include "console/error_line.h"
#include "console/input.h"
#include "console/options.h"
#include "console/output.h"
#include "console/texts.h"
#include "generate/generator.h"
#include "generate/maze_text.h"
#include "generate/random.h"
#include "search/state.h"
#include "terminal/colour.h"
#include "terminal/key_wait.h"
#include "terminal/terminal.h"
#include "view/animation.h"
#include "view/editor.h"
#include "view/output_file.h"
#include "view/picture.h"

namespace {

// Writes the picture that --picture asks for; false, with an error line, when it cannot.
bool write_picture_file(const CellGrid& cells, const std::string& file) {
  if (cells.empty()) {
    report_error(Text::kNoPicture, file);
    return false;
  }
  const FileWrite written = write_picture(cells, file);
  if (written.dangling_link) {
    report_error(Text::kDanglingPictureLink, file);
  } else if (!written.written()) {
    report_error(Text::kCannotWritePicture, file + ": " + written.failure);
  }
  return written.written();
}

// The line that --stats writes on standard error.
void report_statistics(const SearchStatistics& figures, SearchKind search) {
  char time[32];
  std::snprintf(time, sizeof time, "%.3f", figures.milliseconds);
  const std::string path = std::to_string(figures.path_cells);
  const std::string entered = std::to_string(figures.entered);
  const std::string retreats = std::to_string(figures.retreats);
  const std::string expanded = std::to_string(figures.expanded);
  switch (search) {
    case SearchKind::kDepthFirst:
      if (figures.found)
        return report_text(Text::kStatsDepthFirst, {path, entered, retreats, time});
      return report_text(Text::kStatsDepthFirstNoPath, {entered, retreats, time});
    case SearchKind::kBreadthFirst:
      if (figures.found) return report_text(Text::kStatsBreadthFirst, {path, entered, time});
      return report_text(Text::kStatsBreadthFirstNoPath, {entered, time});
    case SearchKind::kAStar:
      if (figures.found) return report_text(Text::kStatsAStar, {path, entered, expanded, time});
      return report_text(Text::kStatsAStarNoPath, {entered, expanded, time});
    case SearchKind::kGreedy:
      if (figures.found) return report_text(Text::kStatsGreedy, {path, entered, expanded, time});
      return report_text(Text::kStatsGreedyNoPath, {entered, expanded, time});
  }
}

// The animation's status line, in the texts' character set.
std::string animation_status(const AnimationStatus& status, bool expands, Charset charset) {
  const Text state = status.ended    ? Text::kAnimationOver
                     : status.paused ? Text::kAnimationPaused
                                     : Text::kAnimationRunning;
  std::string window;
  if (!status.whole) {
    window = format_text(Text::kAnimationWindow, charset,
                         {std::to_string(status.first_row), std::to_string(status.last_row),
                          std::to_string(status.first_column), std::to_string(status.last_column)});
  }
  // The window first: a narrow terminal cuts the line's end off.
  std::vector<std::string> values = {window, std::to_string(status.moves_made),
                                     std::to_string(status.moves)};
  if (expands) {
    values.insert(values.end(), {std::to_string(status.entered), std::to_string(status.expanded)});
  } else {
    values.insert(values.end(),
                  {std::to_string(status.path_cells), std::to_string(status.entered)});
  }
  values.insert(values.end(),
                {std::to_string(status.speed), std::string(text_bytes(state, charset))});
  return format_text(expands ? Text::kAnimationExpanding : Text::kAnimationDepthFirst, charset,
                     values);
}

// The animation's bottom line: the keys that apply where it stands, in the texts' character
// set. On the final frame the keys that go back and "any other key"; at the start none that go
// back.
std::string animation_keys(const AnimationStatus& status, Charset charset) {
  const bool back = status.moves_made > 0;
  // The key that goes back, the one that goes forward, or the text naming both.
  const auto either = [&](Text backward, Text forward, Text both) {
    return back ? (status.ended ? backward : both) : forward;
  };
  std::vector<Text> keys;
  if (status.ended) {
    keys = {Text::kAnimationEnded};
    if (back) keys.insert(keys.end(), {Text::kKeyStepBack, Text::kKeyStart, Text::kKeyJumpBack});
    keys.push_back(Text::kKeyLeave);
  } else {
    keys = {status.paused ? Text::kKeyResume : Text::kKeyPause,
            either(Text::kKeyStepBack, Text::kKeyStepForward, Text::kKeySteps),
            either(Text::kKeyStart, Text::kKeyEnd, Text::kKeyEnds),
            either(Text::kKeyJumpBack, Text::kKeyJumpForward, Text::kKeyJumps),
            Text::kKeySpeed,
            Text::kKeyFinish};
  }
  std::string line;
  for (const Text key : keys) {
    if (!line.empty()) line += "  ";
    line += text_bytes(key, charset);
  }
  return line;
}

// The animation's settings for `search` at `speed`, its texts in `charset`.
AnimationSettings animation_settings(SearchKind search, int64_t speed, Charset charset) {
  AnimationSettings settings;
  settings.speed = speed;
  settings.expands = expands_cells(search);
  settings.colour = colour_wanted(1);
  settings.status_line = [expands = settings.expands, charset](const AnimationStatus& status) {
    return animation_status(status, expands, charset);
  };
  settings.keys_line = [charset](const AnimationStatus& status) {
    return animation_keys(status, charset);
  };
  return settings;
}

// Plays the search on the terminal's full screen, the frames through `output`.
void play(const MoveLog& moves, const CellGrid& cells, const Options& options, Output& output,
          Charset charset) {
  // The terminal was there before the dialogue; if it has gone since, there is nothing to show.
  const auto terminal = Terminal::Take(1, true);
  if (terminal == nullptr || cells.empty()) return;
  const AnimationSettings settings = animation_settings(options.search, *options.animate, charset);
  animate(moves, cells, settings, *terminal, output);
}

// The dialogue, the picture before its closing text, then the key wait, so that a console
// window stays open while any error line is read. Returns the exit status; throws WriteFailure.
int converse(const Options& options, Output& output, Charset charset) {
  FileInput input(0);
  DialogueOptions views;
  // The animation ends in the drawing's final frame, and the drawing stays after it.
  views.draw = options.draw || options.animate;
  views.colour = views.draw && colour_wanted(1);
  if (options.animate) {
    views.animate = [&](const MoveLog& moves, const CellGrid& cells) {
      play(moves, cells, options, output, charset);
    };
  }
  views.keep_cells = options.picture.has_value();
  views.search = options.search;
  SearchStatistics figures;
  if (options.stats) views.statistics = &figures;
  int status = 0;
  // The lines on standard error come before the closing text, which stays last.
  views.before_closing = [&](const CellGrid& cells) {
    // No maze, no search, no figures.
    if (options.stats && !path.empty()) report_statistics(figures, options.search);
    if (options.picture && !write_picture_file(cells, *options.picture)) status = 1;
  };
  if (options.compare) {
    views.with_typed_cells = [&](const std::vector<bool>& typed) {
      report_lines(comparison_table(compare_searches(typed), output_charset(2)));
    };
  }
  run_dialogue(input, output, charset, views);
  // The dialogue went on as at the end of the input; the line says why it ended early.
  if (!input.failure().empty()) {
    report_error(Text::kCannotRead, input.failure());
    status = 1;
  }
  wait_for_key(1);
  return status;
}

// Writes the maze that --generate asks for; returns the exit status; throws WriteFailure.
int generate(const Options& options, Output& output) {
  MazeRecipe recipe = *options.generate;
  recipe.seed = options.seed ? *options.seed : fresh_seed();
  write_maze(recipe.rows, recipe.columns, generate_maze(recipe), output);
  output.Flush();
  return 0;
}

// The editor's status line: the window, the cursor, the size, whether changed.
std::string editor_status(const EditorStatus& status, Charset charset) {
  std::string window;
  if (!status.whole) {
    window = format_text(Text::kAnimationWindow, charset,
                         {std::to_string(status.first_row), std::to_string(status.last_row),
                          std::to_string(status.first_column), std::to_string(status.last_column)});
  }
  return format_text(
      Text::kEditorStatus, charset,
      {window, std::to_string(status.row), std::to_string(status.column),
       std::to_string(status.rows), std::to_string(status.columns),
       status.modified ? std::string(text_bytes(Text::kEditorModified, charset)) : std::string()});
}

// The line under it: the keys, or what the last key did.
std::string editor_message(const EditorStatus& status, Charset charset) {
  switch (status.message) {
    case EditorStatus::Message::kKeys:
      break;
    case EditorStatus::Message::kFound:
      return format_text(Text::kEditorFound, charset, {std::to_string(status.path_cells)});
    case EditorStatus::Message::kNoPath:
      return std::string(text_bytes(Text::kEditorNoPath, charset));
    case EditorStatus::Message::kWritten:
      return std::string(text_bytes(Text::kEditorWritten, charset));
    case EditorStatus::Message::kWriteFailed:
      if (status.write.dangling_link) {
        return std::string(text_bytes(Text::kEditorDanglingLink, charset));
      }
      return std::string(text_bytes(Text::kEditorWriteFailed, charset)) + status.write.failure;
    case EditorStatus::Message::kAskToQuit:
      return std::string(text_bytes(Text::kEditorAskToQuit, charset));
  }
  return std::string(text_bytes(Text::kEditorKeys, charset));
}

// Edits the maze of --edit FILE, or a new one that --generate makes; returns the exit status.
int edit_file(const Options& options, Output& output, Charset charset) {
  const std::string& file = *options.edit;
  MazeCells maze;
  if (options.generate) {
    MazeRecipe recipe = *options.generate;
    recipe.seed = options.seed ? *options.seed : fresh_seed();
    maze = {recipe.rows, recipe.columns, generate_maze(recipe)};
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
  settings.animation = animation_settings(options.search, options.animate.value_or(25), charset);
  settings.status_line = [charset](const EditorStatus& status) {
    return editor_status(status, charset);
  };
  settings.message_line = [charset](const EditorStatus& status) {
    return editor_message(status, charset);
  };
  settings.write = [&file](const std::string& text) { return write_output_file(file, text); };
  return edit(maze, options.generate.has_value(), settings, *terminal, output);
}

// Everything but the exit status's last word.
int run(const std::vector<std::string>& arguments) {
  Options options;
  if (const auto error = parse_options(arguments, options)) {
    report_error(error->text, error->argument);
    return 2;
  }
  FileOutput output(1);
  const Charset charset = output_charset(1);
  try {
    if (options.help || options.version) {
      output.Append(options.help ? text_bytes(Text::kHelp, charset)
                                 : std::string_view("maze " MAZE_VERSION "\n"));
      output.Flush();
      return 0;
    }
    if (options.edit) {
      // Refused before the file is read, as --animate is before the dialogue.
      if (!Terminal::Available(1)) {
        report_error(Text::kNeedsTerminal, "--edit");
        return 2;
      }
      return edit_file(options, output, charset);
    }
    if (options.generate) return generate(options, output);
    // Refused before the dialogue, so that nobody types a maze for nothing.
    if (options.animate && !Terminal::Available(1)) {
      report_error(Text::kNeedsTerminal, "--animate");
      return 2;
    }
    if (options.input) {
      const std::string failure = open_as_standard_input(*options.input);
      if (!failure.empty()) {
        report_error(Text::kCannotOpenInput, *options.input + ": " + failure);
        return 1;
      }
    }
    return converse(options, output, charset);
  } catch (const WriteFailure& failure) {
    // The answer is lost: say so and stop, with nothing more read or written and no key to
    // wait for, since whoever would read the closing text cannot.
    report_error(Text::kCannotWrite, failure.reason);
    return 1;
  }
}

}  // namespace

// wmain on Windows (linked with -municode), where the arguments come in UTF-16.
#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
  hold_closed_standard_descriptors();
  const int status = run(program_arguments(argc, argv));
  // A line lost on standard error (a full disk, a closed descriptor) is a failure too.
  return status == 0 && standard_error_lost() ? 1 : status;
}
