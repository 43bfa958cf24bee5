// maze: reads a maze from standard input and prints the first path that a depth-first search
// finds from the top-left to the bottom-right cell.
#include "console/dialogue.h"
#include "console/error_line.h"
#include "console/input.h"
#include "console/key_wait.h"
#include "console/output.h"
#include "console/texts.h"

int main() {
  FileInput input(0);
  FileOutput output(1);
  try {
    run_dialogue(input, output, output_charset(1));
  } catch (const WriteFailure& failure) {
    // The answer is lost: say so and stop, with nothing more read or written and no key to
    // wait for, since whoever would read the closing text cannot.
    report_error(Text::kCannotWrite, failure.reason);
    return 1;
  }
  int status = 0;
  // The dialogue went on as at the end of the input; the line says why it ended early.
  if (!input.failure().empty()) {
    report_error(Text::kCannotRead, input.failure());
    status = 1;
  }
  wait_for_key();
  return status;
}
