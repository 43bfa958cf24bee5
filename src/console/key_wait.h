// The wait for one key press at the end of the program.
#ifndef MAZE_CONSOLE_KEY_WAIT_H_
#define MAZE_CONSOLE_KEY_WAIT_H_

// Waits until the user presses one key on the console keyboard and returns without echoing
// it. Input typed before the wait does not count. Returns at once where there is no console
// to wait on.
void wait_for_key();

#endif  // MAZE_CONSOLE_KEY_WAIT_H_
