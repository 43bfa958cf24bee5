#include "terminal/key_wait.h"

#include "terminal/terminal.h"

void wait_for_key(int output_fd) {
  // The closing text asks for a key so that the answer stays on the screen while it is read;
  // written to a file or a pipe (into less, say, which reads the terminal too), the answer is
  // not on the screen and a wait would only look like a hang. The key comes from the terminal
  // itself, not from standard input, which may be a file or still hold lines typed after the
  // maze.
  const auto terminal = Terminal::Take(output_fd, false);
  if (terminal == nullptr) return;
  terminal->ReadEvent(-1);
  // The closing text has no line break of its own (standard output stays as it is), so the
  // terminal gets one, and the shell's prompt starts a line of its own.
  terminal->Write("\n", 1);
}
