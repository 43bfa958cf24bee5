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

}  // namespace

std::vector<uint8_t> generated_cells(const Options& options) {
  return generate_maze(recipe_of(options));
}

void report_texture(const Texture& texture) {
  std::vector<std::string> values = {std::to_string(texture.open), std::to_string(texture.dead_ends),
                                     std::to_string(texture.junctions),
                                     std::to_string(texture.loops)};
  if (texture.path_cells) values.push_back(std::to_string(*texture.path_cells));
  if (texture.rooms_layout) {
    char share[32];
    std::snprintf(share, sizeof share, "%.1f",
                  100.0 * static_cast<double>(texture.dead_end_rooms) /
                      static_cast<double>(texture.rooms));
    values.insert(values.end(), {std::to_string(texture.rooms), share});
    return report_text(texture.path_cells ? Text::kMeasureRooms : Text::kMeasureRoomsNoPath,
                       values);
  }
  report_text(texture.path_cells ? Text::kMeasure : Text::kMeasureNoPath, values);
}

int generate_mode(const Options& options, Output& output, Charset charset) {
  // The making is watched on standard output's terminal, or, when the maze goes to a file or
  // a pipe, on standard error's.
  const int screen_fd = Terminal::Available(1) ? 1 : 2;
  if (options.animate && !Terminal::Available(screen_fd)) {
    report_no_full_screen("--animate");
    return 2;
  }
  if (options.picture && options.gif && same_output_file(*options.picture, *options.gif)) {
    report_text(Text::kSameFile, {"--picture " + *options.picture, "--gif " + *options.gif});
    return 2;
  }
  const MazeRecipe recipe = recipe_of(options);
  const int32_t rows = recipe.rows, columns = recipe.columns;
  MakingLog log;
  const bool watched = options.animate || options.gif;
  const std::vector<uint8_t> cells = generate_maze(recipe, watched ? &log : nullptr);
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
  return status;
}
