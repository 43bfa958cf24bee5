// --generate: a random maze on standard output, in the form that the dialogue reads.
#include "console/modes.h"
#include "files/maze_text.h"
#include "generate/generator.h"
#include "generate/random.h"

std::vector<uint8_t> generated_cells(const Options& options) {
  MazeRecipe recipe = *options.generate;
  recipe.seed = options.seed ? *options.seed : fresh_seed();
  return generate_maze(recipe);
}

int generate_mode(const Options& options, Output& output) {
  write_maze(options.generate->rows, options.generate->columns, generated_cells(options), output);
  output.Flush();
  return 0;
}
