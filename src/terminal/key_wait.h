// The wait for one key press at the end of the program.
#ifndef MAZE_TERMINAL_KEY_WAIT_H_
#define MAZE_TERMINAL_KEY_WAIT_H_

// Waits until the user presses one key on the console keyboard and returns without echoing
// it; then starts a new line on the terminal, so that the shell's prompt does not run on after
// the closing text. Input typed before the wait does not count. Returns at once, waiting for
// nothing, when the answer is not on the screen (the descriptor `output_fd` is not a terminal,
// or on Windows not a console) or there is no terminal to read a key from.
void wait_for_key(int output_fd);

#endif  // MAZE_TERMINAL_KEY_WAIT_H_
