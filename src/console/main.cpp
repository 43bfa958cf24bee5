// maze: reads a maze from standard input and prints the first path that a depth-first search
// finds from the top-left to the bottom-right cell.
#include <cstdio>
#include <string>
#include <string_view>

#include "console/dialogue.h"
#include "console/error_line.h"
#include "console/input.h"
#include "console/options.h"
#include "console/output.h"
#include "console/texts.h"
#include "generate/generator.h"
#include "generate/random.h"
#include "search/state.h"
#include "terminal/colour.h"
#include "terminal/key_wait.h"
#include "view/picture.h"

namespace {

// Writes the picture that --picture asks for; false, with an error line, when it cannot.
bool write_picture_file(const CellGrid& cells, const std::string& file) {
  if (cells.empty()) {
    report_error(Text::kNoPicture, file);
    return false;
  }
  const std::string reason = write_picture(cells, file);
  if (reason.empty()) return true;
  report_error(Text::kCannotWritePicture, file + ": " + reason);
  return false;
}

// The line that --stats writes on standard error.
void report_statistics(const SearchStatistics& figures, bool shortest) {
  char time[32];
  std::snprintf(time, sizeof time, "%.3f", figures.milliseconds);
  const std::string path = std::to_string(figures.path_cells);
  const std::string entered = std::to_string(figures.entered);
  const std::string retreats = std::to_string(figures.retreats);
  if (shortest) {
    if (figures.found) {
      report_text(Text::kStatsBreadthFirst, {path, entered, time});
    } else {
      report_text(Text::kStatsBreadthFirstNoPath, {entered, time});
    }
  } else if (figures.found) {
    report_text(Text::kStatsDepthFirst, {path, entered, retreats, time});
  } else {
    report_text(Text::kStatsDepthFirstNoPath, {entered, retreats, time});
  }
}

// The dialogue, the picture before its closing text, then the key wait, so that a console
// window stays open while any error line is read. Returns the exit status; throws WriteFailure.
int converse(const Options& options, Output& output, Charset charset) {
  FileInput input(0);
  DialogueOptions views;
  views.draw = options.draw;
  views.colour = options.draw && colour_wanted(1);
  views.keep_cells = options.picture.has_value();
  views.shortest = options.shortest;
  SearchStatistics figures;
  if (options.stats) views.statistics = &figures;
  int status = 0;
  // The lines on standard error come before the closing text, which stays last.
  views.before_closing = [&](const CellGrid& cells) {
    // No maze, no search, no figures.
    if (options.stats && !path.empty()) report_statistics(figures, options.shortest);
    if (options.picture && !write_picture_file(cells, *options.picture)) status = 1;
  };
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

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const auto error = parse_options(program_arguments(argc, argv), options)) {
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
    if (options.generate) return generate(options, output);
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
