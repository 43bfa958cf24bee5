// --generate: a random maze on standard output, in the form that the dialogue reads; its making
// played or drawn as a GIF, its picture and its texture as the options ask.
#include <cstdio>
#include <string>

#include "console/error_line.h"
#include "console/modes.h"
#include "formats/maze_text.h"
#include "generate/generator.h"
#include "generate/making_log.h"
#include "generate/random.h"
#include "terminal/colour.h"
#include "terminal/terminal.h"
#include "view/making_playback.h"
#include "view/picture.h"
#include "view/search_gif.h"

namespace {

MazeRecipe recipe_of(const Options& options) {
  MazeRecipe recipe = *options.generate;
  recipe.seed = options.seed ? *options.seed : fresh_seed();
  return recipe;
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

// The command that makes the maze of `recipe` again.
std::string remake_command(const MazeRecipe& recipe) {
  std::string command = "maze --generate " + std::to_string(recipe.rows) + "x" +
                        std::to_string(recipe.columns);
  if (recipe.kind == MazeKind::kWalls) {
    command += " --walls " + std::to_string(recipe.percent);
  } else {
    command += " --algorithm " + made_by(recipe);
    if (recipe.kind == MazeKind::kLoops) command += " --loops " + std::to_string(recipe.percent);
  }
  return command + " --seed " + std::to_string(recipe.seed);
}

}  // namespace

std::vector<uint8_t> generated_cells(const Options& options) {
  return generate_maze(recipe_of(options));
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
  const MazeRecipe recipe = recipe_of(options);
  const int32_t rows = recipe.rows, columns = recipe.columns;
  MakingLog log;
  const bool watched = options.animate || options.gif;
  const std::vector<uint8_t> cells = generate_maze(recipe, watched ? &log : nullptr);
  const Cell corner = {rows, columns};
  std::optional<Worksheet> sheet;
  if (options.worksheet) {
    const WorksheetMaze first =
        worksheet_maze(rows, columns, cells, {1, 1}, corner, options, remake_command(recipe));
    if (const std::optional<int> status = refuse_worksheet_sizes(options, first)) return *status;
    sheet.emplace(worksheet_layout(options), first);
    sheet->Add(first);
  }
  if (options.animate) {
    // The terminal was there a moment ago; if it has gone since, there is nothing to show.
    if (const auto terminal = Terminal::Take(screen_fd, true)) {
      MakingPlayback playback(log, rows, columns);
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
  write_maze(rows, columns, cells, output);
  output.Flush();
  int status = 0;
  if (options.picture) {
    CellGrid grid;
    grid.rows = rows;
    grid.columns = columns;
    grid.target = {rows, columns};
    for (const uint8_t cell : cells) grid.cells.push_back(cell ? CellClass::kBlocked : CellClass::kOpen);
    if (!written_or_reported(write_picture(grid, made_by(recipe), *options.picture),
                             Text::kDanglingPictureLink, Text::kCannotWritePicture,
                             *options.picture)) {
      status = 1;
    }
  }
  if (options.gif) {
    MakingPlayback playback(log, rows, columns);
    const GifSettings settings = {options.gif_frames, options.gif_delay};
    if (!written_or_reported(write_replay_gif(playback, settings, *options.gif, true),
                             Text::kDanglingGifLink, Text::kCannotWriteGif, *options.gif)) {
      status = 1;
    }
  }
  if (options.measure) {
    report_texture(measure_texture(rows, columns, cells, 1, 1, rows, columns));
  }
  // The worksheet's further mazes, from the seeds that follow.
  for (int32_t i = 1; i < options.count; ++i) {
    MazeRecipe next = recipe;
    next.seed = recipe.seed + static_cast<uint64_t>(i);
    std::vector<uint8_t> more = generate_maze(next);
    write_maze(rows, columns, more, output);
    output.Flush();
    if (options.measure) report_texture(measure_texture(rows, columns, more, 1, 1, rows, columns));
    sheet->Add(
        worksheet_maze(rows, columns, std::move(more), {1, 1}, corner, options, remake_command(next)));
  }
  if (sheet && !write_worksheet_file(options, *sheet)) status = 1;
  return status;
}
