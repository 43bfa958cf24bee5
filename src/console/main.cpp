// maze: reads a maze from standard input and prints the first path that a depth-first search
// finds from the top-left to the bottom-right cell; or, as the command line asks, generates or
// edits a maze.
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/error_line.h"
#include "console/modes.h"
#include "console/options.h"
#include "console/out_of_memory.h"
#include "files/input.h"
#include "files/output.h"
#include "text/texts.h"

namespace {

// The run of a mode, as the options give it.
int run_mode(const Options& options) {
  FileOutput output(1);
  const Charset charset = output_charset(1);
  try {
    if (options.help || options.version) {
      output.Append(options.help ? text_bytes(Text::kHelp, charset)
                                 : std::string_view("maze " MAZE_VERSION "\n"));
      output.Flush();
      return 0;
    }
    if (options.edit) return edit_mode(options, output, charset);
    if (options.generate) return generate_mode(options, output, charset);
    return dialogue_mode(options, output, charset);
  } catch (const WriteFailure& failure) {
    // The answer is lost: say so and stop, with nothing more read or written and no key to
    // wait for, since whoever would read the closing text cannot.
    report_error(Text::kCannotWrite, failure.reason);
    return 1;
  }
}

// Everything but the exit status's last word.
int run(const std::vector<std::string>& arguments) {
  try {
    Options options;
    if (const auto error = parse_options(arguments, options)) {
      report_error(error->text, error->argument);
      return 2;
    }
    return run_mode(options);
  } catch (const std::bad_alloc&) {
    // Caught here, after the unwinding: every terminal given back and every temporary file
    // removed by the destructors on the way.
    report_out_of_memory();
    return 1;
  } catch (const std::length_error&) {
    // A size past what a string or a vector can hold is the same lack of memory.
    report_out_of_memory();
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
  if (!prepare_for_out_of_memory()) return 1;
  hold_closed_standard_descriptors();
  const int status = run(program_arguments(argc, argv));
  // A line lost on standard error (a full disk, a closed descriptor) is a failure too.
  return status == 0 && standard_error_lost() ? 1 : status;
}
