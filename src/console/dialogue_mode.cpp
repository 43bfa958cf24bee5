// The dialogue with its views: the drawing, the animation, the figures of --stats and
// --compare, and the picture, each where it belongs around the dialogue's own texts.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/dialogue.h"
#include "console/error_line.h"
#include "console/modes.h"
#include "console/option_values.h"
#include "files/input.h"
#include "files/output_file.h"
#include "formats/file_kind.h"
#include "formats/maze_file.h"
#include "scan/maze_files.h"
#include "search/state.h"
#include "terminal/colour.h"
#include "terminal/interruption_hold.h"
#include "terminal/key_wait.h"
#include "terminal/terminal.h"
#include "view/comparison_table.h"
#include "view/picture.h"
#include "view/search_gif.h"

namespace {

// read_whole_or_reported, of `file`, which has the file `name` open.
bool bytes_or_reported(const std::string& name, WholeFile& file, Text failed, std::string* bytes) {
  const WholeRead read = read_maze_bytes(file, bytes);
  if (!read.failure.empty()) {
    report_error(failed, name + ": " + read.failure);
  } else if (read.too_large != 0) {
    report_text(Text::kFileTooLarge, {name, std::to_string(read.too_large)});
  }
  return read.failure.empty() && read.too_large == 0;
}

// Writes the picture that --picture asks for; false, with an error line, when it cannot.
bool write_picture_file(const CellGrid& cells, SearchKind search, const std::string& file) {
  if (cells.empty()) {
    report_error(Text::kNoPicture, file);
    return false;
  }
  return written_or_reported(write_picture(cells, search, file), Text::kDanglingPictureLink,
                             Text::kCannotWritePicture, file);
}

// Writes the picture `file` was read from with the answer on it, as --overlay asks; false, with
// an error line, when it cannot. `path` and `found` hold the search's answer.
bool write_overlay_file(const MazeFile& file, const CellGrid& cells, const std::string& name) {
  const std::vector<Cell> answer = found ? path : std::vector<Cell>();
  return written_or_reported(
      write_overlay(file.pixels,
                    {file.column_edges, file.row_edges, static_cast<int32_t>(file.corridor)},
                    answer, cells.start, cells.target, name),
      Text::kDanglingPictureLink, Text::kCannotWritePicture, name);
}

// Writes the GIF that --gif asks for; false, with an error line, when it cannot.
bool write_gif_file(const MoveLog& moves, const CellGrid& cells, const Options& options,
                    const std::string& file) {
  if (cells.empty()) {
    report_error(Text::kNoGif, file);
    return false;
  }
  const GifSettings settings = {options.gif_frames, options.gif_delay,
                                options.search};
  return written_or_reported(write_search_gif(moves, cells, settings, file),
                             Text::kDanglingGifLink, Text::kCannotWriteGif, file);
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
    case SearchKind::kLeftHand:
    case SearchKind::kRightHand:
    case SearchKind::kTremaux: {
      const std::string name(text_bytes(search_title(search), Charset::kUtf8));
      const std::string steps = std::to_string(figures.steps);
      if (figures.found) return report_text(Text::kStatsWalker, {name, path, entered, steps, time});
      if (figures.loop_length > 0) {
        const std::string loop = std::to_string(figures.loop_length);
        return report_text(Text::kStatsWalkerLoop, {name, loop, entered, steps, time});
      }
      return report_text(Text::kStatsWalkerNoPath, {name, entered, steps, time});
    }
    case SearchKind::kDeadEndFilling: {
      const std::string filled = std::to_string(figures.steps);
      if (figures.found)
        return report_text(Text::kStatsFilling, {path, entered, retreats, filled, time});
      return report_text(Text::kStatsFillingNoPath, {entered, retreats, filled, time});
    }
  }
}

// Whether `cell` is a blocked cell of `maze`; a cell outside it is not.
bool blocked_cell(const MazeCells& maze, const Cell& cell) {
  if (cell.row < 1 || cell.row > maze.rows || cell.column < 1 || cell.column > maze.columns) {
    return false;
  }
  return maze.cells[static_cast<size_t>(cell.row - 1) * static_cast<size_t>(maze.columns) +
                    static_cast<size_t>(cell.column - 1)] != 0;
}

// Tells, with `text`, that `end` is a blocked cell of `maze` (an end outside it is told later).
void name_blocked_end(const MazeCells& maze, const Cell& end, Text text) {
  if (blocked_cell(maze, end)) report_text(text, {std::to_string(end.row), std::to_string(end.column)});
}

// Plays the search on the terminal's full screen, the frames through `output`.
void play(const MoveLog& moves, const CellGrid& cells, const Options& options, Output& output,
          Charset charset) {
  // The terminal was there before the dialogue; if it has gone since, there is nothing to show.
  const auto terminal = Terminal::Take(1, true);
  if (terminal == nullptr || cells.empty()) return;
  animate(moves, cells, animation_settings(options, *options.animate, charset), *terminal, output);
}

// What a reader types to read FILE's maze again and answer it as the worksheet does: its name
// (when a shell can spell it on a page), the search and the ends the command line gives.
std::string remake_of_file(const Options& options) {
  const std::string word = shell_word(*options.input);
  if (word.empty()) return "";
  return "maze " + word + search_options(options, options.start, options.target);
}

// The dialogue on standard input, the picture before its closing text, then the key wait, so
// that a console window stays open while any error line is read. A picture's or text art's
// `file` gives the cells, and the start and the target unless the command line gives them.
int converse(const Options& options, const MazeFile& file, Output& standard_output,
             Charset charset) {
  // A PDF on standard output stands there alone: the dialogue's texts go nowhere. Beside a
  // PDF elsewhere, a reader of the texts that goes away costs no PDF: the writes fail rather
  // than the signal ending the run, and the loss is told at the end.
  DiscardedOutput discarded;
  FailureKeepingOutput kept(standard_output);
  if (options.worksheet) refuse_closed_pipes();
  Output& output = worksheet_on_standard_output(options) ? static_cast<Output&>(discarded)
                   : options.worksheet                   ? static_cast<Output&>(kept)
                                                         : standard_output;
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
  views.keep_cells =
      options.picture.has_value() || options.overlay.has_value() || options.worksheet.has_value();
  views.search = options.search;
  views.start = options.start ? options.start : file.start;
  views.target = options.target ? options.target : file.target;
  // A picture's or text art's cells, read already; an end it leaves on a blocked cell, by
  // whatever rule it got there, is named rather than searched from or for in silence.
  if (file.kind != MazeFileKind::kText) {
    views.maze = &file.maze;
    views.walls = &file.walls;
    // A goal of several cells: the first is the target, and the line says so.
    if (file.target_marks > 1 && file.target) {
      report_text(Text::kManyTargets, {std::to_string(file.target_marks),
                                       std::to_string(file.target->row),
                                       std::to_string(file.target->column)});
    }
    // The corners of a picture of this program's own are the dialogue's ends, of which it
    // says nothing, as it says nothing of the maze text's.
    if (!file.own_picture || options.start) {
      name_blocked_end(file.maze, views.start.value_or(Cell{1, 1}), Text::kStartBlocked);
    }
    if (!file.own_picture || options.target) {
      name_blocked_end(file.maze, views.target.value_or(Cell{file.maze.rows, file.maze.columns}),
                       Text::kTargetBlocked);
    }
  }
  int status = 0;
  views.outside_maze = [&](Text which, const Cell& cell) {
    report_outside_maze(which, cell, n, m);
    status = 1;
  };
  SearchStatistics figures;
  if (options.stats) views.statistics = &figures;
  // The lines on standard error come before the closing text, which stays last.
  views.before_closing = [&](const CellGrid& cells) {
    // No maze, no search, no figures.
    if (options.stats && !path.empty() && n > 0 && m > 0) {
      report_statistics(figures, options.search);
    }
    if (options.picture && !write_picture_file(cells, options.search, *options.picture)) {
      status = 1;
    }
    if (options.overlay && !write_overlay_file(file, cells, *options.overlay)) status = 1;
    // No maze, no cells: no worksheet, as no picture (a maze's is written with its texture).
    if (options.worksheet && cells.empty()) {
      report_error(Text::kNoWorksheet, *options.worksheet);
      status = 1;
    }
  };
  if (options.gif) {
    views.with_moves = [&](const MoveLog& moves, const CellGrid& cells) {
      if (!write_gif_file(moves, cells, options, *options.gif)) status = 1;
    };
  }
  if (options.compare || options.measure || options.worksheet) {
    views.with_typed_cells = [&](const std::vector<bool>& typed) {
      if (typed.empty()) return;  // no cells, nothing to measure or compare
      if (options.measure) {
        const Cell start = views.start.value_or(Cell{1, 1});
        const Cell target = views.target.value_or(Cell{n, m});
        report_texture(measure_texture(n, m, std::vector<uint8_t>(typed.begin(), typed.end()),
                                       start.row, start.column, target.row, target.column));
      }
      if (options.compare) {
        report_lines(comparison_table(compare_searches(typed), output_charset(2)));
      }
      if (options.worksheet) {
        const Cell start = views.start.value_or(Cell{1, 1});
        const Cell target = views.target.value_or(Cell{n, m});
        const WorksheetMaze maze =
            worksheet_maze(n, m, std::vector<uint8_t>(typed.begin(), typed.end()), start, target,
                           options, options.input ? remake_of_file(options) : "");
        if (const std::optional<int> refused = refuse_worksheet_sizes(options, maze)) {
          status = *refused;
        } else {
          Worksheet worksheet(worksheet_layout(options), maze);
          worksheet.Add(maze);
          if (!write_worksheet_file(options, worksheet)) status = 1;
        }
      }
    };
  }
  run_dialogue(input, output, charset, views);
  // The dialogue went on as at the end of the input; the line says why it ended early.
  if (!input.failure().empty()) {
    report_error(Text::kCannotRead, input.failure());
    status = 1;
  }
  if (options.worksheet) output.Flush();
  if (!kept.lost().empty()) {
    report_error(Text::kCannotWrite, kept.lost());
    return 1;
  }
  wait_for_key(1);
  return status;
}

// FILE's maze when FILE is a picture or text art, with the start and the target that it gives,
// into `file`. Returns the exit status when it holds none.
std::optional<int> read_drawn_maze(const Options& options, MazeFile& file) {
  // Enough to tell the kinds apart, and only of a regular file: anything else is read as it
  // comes, as the dialogue's input.
  const std::string head = regular_input_head(kMazeFileHead);
  const std::string_view foreign = foreign_file_kind(head);
  if (!foreign.empty()) {
    report_text(Text::kForeignFile, {*options.input, std::string(foreign)});
    return 1;
  }
  // Larger than any maze of its kind, the maze text too: refused before the dialogue reads it.
  WholeFile input;
  const std::optional<uint64_t> size = input.regular_size();
  if (!head.empty() && size && *size > largest_maze_file(head)) {
    report_text(Text::kFileTooLarge, {*options.input, std::to_string(largest_maze_file(head))});
    return 1;
  }
  const MazeFileKind kind = maze_file_kind(head);
  // The answer goes onto a picture: a file that is none is a mistake of the command line.
  if (options.overlay && kind != MazeFileKind::kPicture && kind != MazeFileKind::kGif &&
      kind != MazeFileKind::kJpeg) {
    report_error(Text::kOverlayNeedsPicture, "--overlay");
    return 2;
  }
  if (kind == MazeFileKind::kText) {
    // The dialogue reads the maze text from after a byte-order mark.
    if (std::string_view(head).substr(0, kByteOrderMark.size()) == kByteOrderMark)
      skip_input_start(kByteOrderMark.size());
    return std::nullopt;
  }
  std::string bytes;
  if (!bytes_or_reported(*options.input, input, Text::kCannotOpenInput, &bytes)) return 1;
  if (const auto error = read_maze_file(bytes, *options.input, file, options.overlay.has_value())) {
    report_text(error->text, error->values, error->detail);
    return 1;
  }
  return std::nullopt;
}

// Refuses a maze read from a picture, text art or wall text whose own ends (marks, doors, or
// else the corners) lie on blocked cells: its ends were not found, and searching from a wall
// would answer "no path" for a maze that may well have one. Ends given on the command line are
// the user's, and the dialogue's rule holds for them, as it does for the corners of a picture of
// this program's own: they are the ends of the maze it was drawn from, found, whatever they
// show. Returns the exit status when it refuses.
std::optional<int> refuse_ends_on_walls(const Options& options, const MazeFile& file) {
  if (file.kind == MazeFileKind::kText || file.own_picture || file.maze.rows < 1 ||
      file.maze.columns < 1) {
    return std::nullopt;
  }
  const Cell start = file.start.value_or(Cell{1, 1});
  const Cell target = file.target.value_or(Cell{file.maze.rows, file.maze.columns});
  const bool start_lost = !options.start && blocked_cell(file.maze, start);
  const bool target_lost = !options.target && blocked_cell(file.maze, target);
  const std::string name = *options.input;
  if (start_lost && target_lost) {
    report_text(Text::kFileEndsOnWalls,
                {name, std::to_string(start.row), std::to_string(start.column),
                 std::to_string(target.row), std::to_string(target.column)});
  } else if (start_lost) {
    report_text(Text::kFileStartOnWall,
                {name, std::to_string(start.row), std::to_string(start.column)});
  } else if (target_lost) {
    report_text(Text::kFileTargetOnWall,
                {name, std::to_string(target.row), std::to_string(target.column)});
  } else {
    return std::nullopt;
  }
  return 1;
}

// The outputs' names with their options, for the line that refuses them.
std::vector<std::pair<std::string, std::string>> outputs_of(const Options& options) {
  std::vector<std::pair<std::string, std::string>> outputs;
  if (options.picture) outputs.emplace_back("--picture", *options.picture);
  if (options.gif) outputs.emplace_back("--gif", *options.gif);
  if (options.overlay) outputs.emplace_back("--overlay", *options.overlay);
  // "-" is no file's name but standard output.
  if (options.worksheet && *options.worksheet != "-") {
    outputs.emplace_back("--worksheet", *options.worksheet);
  }
  return outputs;
}

}  // namespace

std::optional<int> refuse_shared_outputs(const Options& options, bool with_input) {
  const auto outputs = outputs_of(options);
  std::vector<FileIdentity> identities;
  for (const auto& output : outputs) identities.push_back(identify_file(output.second));
  // FILE by its name: Wine gives no identity for a standard input that is a POSIX file.
  // --generate reads no FILE, but a shape's file maybe.
  const std::optional<std::string> read =
      with_input ? options.input : options.mask ? std::optional<std::string>("--mask " + *options.mask) : std::nullopt;
  const FileIdentity input = !with_input   ? !options.mask          ? FileIdentity{}
                                           : *options.mask == "-" ? identify_standard_input()
                                                                  : identify_file(*options.mask)
                             : options.input ? identify_file(*options.input)
                                             : identify_standard_input();
  for (size_t i = 0; i < outputs.size(); ++i) {
    const std::string named = outputs[i].first + " " + outputs[i].second;
    if (identities[i].SameSingleFile(input)) {
      if (read) report_text(Text::kSameFile, {named, *read});
      else report_text(Text::kOutputIsInput, {named});
      return 2;
    }
    for (size_t j = 0; j < i; ++j) {
      if (same_output_file(outputs[i].second, outputs[j].second)) {
        report_text(Text::kSameFile, {outputs[j].first + " " + outputs[j].second, named});
        return 2;
      }
    }
  }
  return std::nullopt;
}

bool read_whole_or_reported(const std::string& name, Text failed, std::string* bytes) {
  if (name == "-") {
    WholeFile input;
    return bytes_or_reported(name, input, failed, bytes);
  }
  WholeFile file(name);
  if (!file.failure().empty()) {
    report_error(failed, name + ": " + file.failure());
    return false;
  }
  return bytes_or_reported(name, file, failed, bytes);
}

bool written_or_reported(const FileWrite& written, Text dangling, Text failed,
                         const std::string& file) {
  if (written.dangling_link) {
    report_error(dangling, file);
  } else if (!written.written()) {
    // The reason, and whether the file is now damaged.
    if (!written.incomplete) {
      report_error(failed, file + ": " + written.failure);
    } else {
      report_error(failed, file + ": " + written.failure, Text::kFileIncomplete);
    }
  }
  // The line is out: an interrupt held while the damaged file was written may end the program.
  release_interruptions();
  return written.written();
}

AnimationSettings animation_settings(const Options& options, int64_t speed, Charset charset) {
  AnimationSettings settings;
  settings.speed = speed;
  settings.search = options.search;
  settings.colour = colour_wanted(1);
  settings.charset = charset;
  return settings;
}

int dialogue_mode(const Options& options, Output& output, Charset charset) {
  // Refused before the dialogue, so that nobody types a maze for nothing.
  if (options.animate && !Terminal::Available(1)) {
    report_no_full_screen("--animate");
    return 2;
  }
  MazeFile file;
  // Before FILE is opened: a FIFO that is also an output would wait for ever on itself.
  if (const std::optional<int> status = refuse_shared_outputs(options, true)) return *status;
  if (options.input) {
    const std::string failure = open_as_standard_input(*options.input);
    if (!failure.empty()) {
      report_error(Text::kCannotOpenInput, *options.input + ": " + failure);
      return 1;
    }
    if (const std::optional<int> status = read_drawn_maze(options, file)) return *status;
    if (file.kind == MazeFileKind::kGridText) return grid_dialogue(options, file.grid, output, charset);
    // A cell past the 1000th column, which only a circle's ring holds.
    if (!options.ring_end.empty()) {
      report_error(Text::kBadCell, options.ring_end);
      return 2;
    }
    if (const std::optional<int> status = refuse_ends_on_walls(options, file)) return *status;
  }
  return converse(options, file, output, charset);
}
