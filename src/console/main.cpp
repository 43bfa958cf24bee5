// maze: reads a maze from standard input and prints the first path that a depth-first search
// finds from the top-left to the bottom-right cell.
#include "console/dialogue.h"
#include "console/input.h"
#include "console/key_wait.h"
#include "console/output.h"
#include "console/texts.h"

int main() {
  FileInput input(0);
  FileOutput output(1);
  run_dialogue(input, output, console_charset());
  wait_for_key();
  return 0;
}
