// --generate: a random maze on standard output, in the form that the dialogue reads; its making
// played or drawn as a GIF, its picture and its texture as the options ask.
#include <cstdio>
#include <memory>
#include <string>

#include "console/error_line.h"
#include "console/modes.h"
#include "console/option_values.h"
#include "files/input.h"
#include "formats/grid_text.h"
#include "formats/maze_text.h"
#include "generate/generator.h"
#include "generate/graph_makers.h"
#include "generate/making_log.h"
#include "generate/maze_ends.h"
#include "generate/random.h"
#include "scan/maze_files.h"
#include "terminal/colour.h"
#include "terminal/terminal.h"
#include "view/cell_classes.h"
#include "view/making_playback.h"
#include "view/picture.h"
#include "view/search_gif.h"
#include "view/status_lines.h"

namespace {

// The recipe that the options give, in --mask's shape: the exit status when the shape cannot be
// read or holds no maze, having said why.
std::optional<int> take_recipe(const Options& options, MazeRecipe& recipe) {
  recipe = *options.generate;
  recipe.seed = options.seed ? *options.seed : fresh_seed();
  if (!options.mask) return std::nullopt;
  const std::string& name = *options.mask;
  std::string bytes;
  if (!read_whole_or_reported(name, Text::kCannotOpenInput, &bytes)) return 1;
  auto shape = std::make_shared<std::vector<uint8_t>>();
  if (const auto error = read_shape_file(bytes, name, recipe.rows, recipe.columns, *shape)) {
    report_text(error->text, error->values, error->detail);
    return 1;
  }
  const ShapeRooms rooms = shape_rooms(recipe.rows, recipe.columns, *shape);
  if (rooms.rooms < 2) {
    report_text(Text::kMaskTooSmall,
                {name, std::to_string(recipe.rows), std::to_string(recipe.columns)});
    return 1;
  }
  if (rooms.parts > 1) {
    report_text(Text::kMaskParts, {name, std::to_string(rooms.parts)});
    return 1;
  }
  recipe.shape = std::move(shape);
  return std::nullopt;
}

// Where the maze's ends go: the corners; in a shape, the rooms nearest them; or, with --ends
// farthest, the two rooms farthest apart.
SearchEnds ends_of(const Options& options, const MazeRecipe& recipe, const std::vector<uint8_t>& cells) {
  SearchEnds ends = recipe.shape ? rooms_nearest_corners(recipe.rows, recipe.columns, cells)
                               : SearchEnds{{1, 1}, {recipe.rows, recipe.columns}};
  if (options.farthest_ends) {
    ends = farthest_ends(recipe.rows, recipe.columns, cells, ends.start,
                         recipe.kind != MazeKind::kWalls);
  }
  return ends;
}

// Says which options give the maze's ends where they are not the corners, which a maze text
// cannot hold.
void report_ends(const MazeRecipe& recipe, const SearchEnds& ends) {
  if (at_corners(ends, recipe.rows, recipe.columns)) return;
  report_text(Text::kGeneratedEnds, {ends_options(ends)});
}

// The name of what made the maze, for the picture's title.
std::string made_by(const MazeRecipe& recipe) {
  if (recipe.kind == MazeKind::kWalls) return "--walls " + std::to_string(recipe.percent);
  std::string name = algorithm_name(recipe.algorithm);
  if (recipe.algorithm == Algorithm::kGrowingTree) {
    name += ":" + std::to_string(recipe.newest_percent);
  }
  return name;
}

// The command that makes the maze of `recipe` again, its ends `ends`; with a search named, the
// maze goes on to the dialogue, which answers it with that search between those ends, as the
// worksheet does. "" when the shape's file cannot be named again.
std::string remake_command(const Options& options, const MazeRecipe& recipe,
                           const SearchEnds& ends) {
  // In the size the reader gave: rooms (the cells at odd rows and columns), or cells.
  const int32_t rows = options.rooms ? (recipe.rows + 1) / 2 : recipe.rows;
  const int32_t columns = options.rooms ? (recipe.columns + 1) / 2 : recipe.columns;
  std::string command = std::string(options.rooms ? "maze --rooms " : "maze --generate ") +
                        std::to_string(rows) + "x" + std::to_string(columns);
  if (recipe.kind == MazeKind::kWalls) {
    command += " --walls " + std::to_string(recipe.percent);
  } else {
    command += " --algorithm " + made_by(recipe);
    if (recipe.kind == MazeKind::kLoops) command += " --loops " + std::to_string(recipe.percent);
  }
  command += " --seed " + std::to_string(recipe.seed);
  if (options.mask) {
    const std::string word = shell_word(*options.mask);
    if (word.empty()) return "";
    command += " --mask " + word;
  }
  if (options.farthest_ends) command += " --ends farthest";
  // A maze text holds no ends: the dialogue is told them unless they are its own.
  if (options.search_chosen) {
    const bool corners = at_corners(ends, recipe.rows, recipe.columns);
    command +=
        " | maze" + search_options(options, corners ? std::nullopt : std::optional(ends.start),
                                   corners ? std::nullopt : std::optional(ends.target));
  }
  return command;
}

// The most seeds tried for one puzzle with a way through.
constexpr uint64_t kThroughTries = 1000;

// Makes into `cells` and `ends` the maze of `recipe` from its seed on, and on a worksheet of
// --walls, whose blocks may close every way, from the seeds that follow until one has a path
// from its start to its target; `recipe.seed` becomes the seed that made it. Returns the exit
// status, having said so, when none of kThroughTries seeds makes one.
std::optional<int> make_puzzle(const Options& options, MazeRecipe& recipe,
                               std::vector<uint8_t>& cells, SearchEnds& ends,
                               MakingLog* log = nullptr) {
  const bool need_path = options.worksheet && recipe.kind == MazeKind::kWalls;
  const uint64_t first = recipe.seed;
  for (uint64_t tries = 0; tries < kThroughTries; ++tries) {
    // Seeds wrap round past the largest, as the printed command then names them.
    recipe.seed = first + tries;
    cells = generate_maze(recipe);
    ends = ends_of(options, recipe, cells);
    if (need_path && !measure_texture(recipe.rows, recipe.columns, cells, ends.start.row,
                                      ends.start.column, ends.target.row, ends.target.column)
                          .path_cells) {
      continue;
    }
    // The making that the views play is the one of the seed taken.
    if (log != nullptr) cells = generate_maze(recipe, log);
    return std::nullopt;
  }
  report_text(Text::kNoMazeThrough,
              {std::to_string(kThroughTries), std::to_string(first), std::to_string(recipe.seed)},
              *options.worksheet);
  return 1;
}

}  // namespace

std::optional<int> generated_maze(const Options& options, GeneratedMaze& maze) {
  MazeRecipe recipe;
  if (const std::optional<int> status = take_recipe(options, recipe)) return status;
  maze.cells = generate_maze(recipe);
  maze.ends = ends_of(options, recipe, maze.cells);
  return std::nullopt;
}

void report_texture(const Texture& texture) {
  report_lines({"maze: " + texture_line(texture, output_charset(2)) + "\n"});
}

int generate_mode(const Options& options, Output& output, Charset charset) {
  // The making is watched on standard output's terminal, or, when the maze goes to a file or
  // a pipe, on standard error's.
  const int screen_fd = Terminal::Available(1) ? 1 : 2;
  if (options.animate && !Terminal::Available(screen_fd)) {
    report_no_full_screen("--animate");
    return 2;
  }
  if (const std::optional<int> status = refuse_shared_outputs(options, false)) return *status;
  MazeRecipe recipe;
  if (const std::optional<int> status = take_recipe(options, recipe)) return *status;
  if (recipe.grid != GridKind::kSquare) {
    const std::string text = grid_text(generate_grid_maze(recipe_graph(recipe), recipe));
    output.Append(text.data(), text.size());
    output.Flush();
    return 0;
  }
  const int32_t rows = recipe.rows, columns = recipe.columns;
  MakingLog log;
  const bool watched = options.animate || options.gif;
  std::vector<uint8_t> cells;
  SearchEnds ends;
  if (const std::optional<int> status =
          make_puzzle(options, recipe, cells, ends, watched ? &log : nullptr)) {
    return *status;
  }
  const bool corners = at_corners(ends, rows, columns);
  // A worksheet's mazes go to standard output only where they can be kept: a file or a pipe
  // takes them, a terminal would only scroll them past, and a PDF there takes none.
  const bool texts =
      !options.worksheet || (!worksheet_on_standard_output(options) && !Terminal::IsTerminal(1));
  // A reader of the texts that goes away (| head -1) must not cost the worksheet: the writes
  // fail instead of the signal ending the run, and the loss is told once the PDF is written.
  if (options.worksheet) refuse_closed_pipes();
  std::string lost;
  const auto show = [&](const std::vector<uint8_t>& maze) {
    if (!texts || !lost.empty()) return;
    try {
      write_maze(rows, columns, maze, output);
      output.Flush();
    } catch (const WriteFailure& failure) {
      if (!options.worksheet) throw;
      lost = failure.reason;
    }
  };
  std::optional<Worksheet> sheet;
  if (options.worksheet) {
    const WorksheetMaze first = worksheet_maze(rows, columns, cells, ends.start, ends.target,
                                               options, remake_command(options, recipe, ends));
    if (const std::optional<int> status = refuse_worksheet_sizes(options, first)) return *status;
    sheet.emplace(worksheet_layout(options), first);
    sheet->Add(first);
  }
  if (options.animate) {
    // The terminal was there a moment ago; if it has gone since, there is nothing to show.
    if (const auto terminal = Terminal::Take(screen_fd, true)) {
      MakingPlayback playback(log, rows, columns, cells, ends);
      AnimationSettings settings = animation_settings(options, *options.animate, charset);
      if (screen_fd == 1) {
        animate_replay(playback, settings, *terminal, output);
      } else {
        FileOutput screen(2);
        settings.colour = colour_wanted(2);
        settings.charset = output_charset(2);
        animate_replay(playback, settings, *terminal, screen);
        screen.Flush();
      }
    }
  }
  show(cells);
  report_ends(recipe, ends);
  int status = 0;
  // The maze as its picture and its GIF show it.
  CellGrid grid;
  if (options.picture || options.gif) {
    grid.rows = rows;
    grid.columns = columns;
    grid.start = ends.start;
    grid.target = ends.target;
    // Ends away from the corners are shown, as a maze text cannot.
    grid.marked = !corners;
    // A shape that fills the grid leaves nothing outside it, and its outline is still drawn.
    grid.in_shape = recipe.shape != nullptr;
    for (const uint8_t cell : cells) grid.cells.push_back(cell ? CellClass::kBlocked : CellClass::kOpen);
    mark_outside(grid);
  }
  if (options.picture) {
    if (!written_or_reported(write_picture(grid, made_by(recipe), *options.picture),
                             Text::kDanglingPictureLink, Text::kCannotWritePicture,
                             *options.picture)) {
      status = 1;
    }
  }
  if (options.gif) {
    MakingPlayback playback(log, rows, columns, cells, ends);
    const GifSettings settings = {options.gif_frames, options.gif_delay};
    if (!written_or_reported(write_replay_gif(playback, grid, settings, *options.gif, true),
                             Text::kDanglingGifLink, Text::kCannotWriteGif, *options.gif)) {
      status = 1;
    }
  }
  if (options.measure) {
    report_texture(measure_texture(rows, columns, cells, ends.start.row, ends.start.column,
                                   ends.target.row, ends.target.column));
  }
  // The worksheet's further mazes, from the seeds that follow the last one taken.
  MazeRecipe next = recipe;
  for (int32_t i = 1; i < options.count; ++i) {
    ++next.seed;
    std::vector<uint8_t> more;
    SearchEnds its;
    if (const std::optional<int> status = make_puzzle(options, next, more, its)) return *status;
    show(more);
    report_ends(next, its);
    if (options.measure) {
      report_texture(measure_texture(rows, columns, more, its.start.row, its.start.column,
                                     its.target.row, its.target.column));
    }
    sheet->Add(worksheet_maze(rows, columns, std::move(more), its.start, its.target, options,
                              remake_command(options, next, its)));
  }
  if (sheet && !write_worksheet_file(options, *sheet)) status = 1;
  if (!lost.empty()) {
    report_error(Text::kCannotWrite, lost);
    status = 1;
  }
  return status;
}
