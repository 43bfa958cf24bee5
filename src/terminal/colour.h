// Whether to add terminal colours to what goes to a file descriptor.
#ifndef MAZE_TERMINAL_COLOUR_H_
#define MAZE_TERMINAL_COLOUR_H_

// True when `fd` is a terminal that takes ANSI colours and the user has not declined them
// (NO_COLOR set and not empty, TERM=dumb); always false on Windows, where the drawing stays plain.
bool colour_wanted(int fd);

#endif  // MAZE_TERMINAL_COLOUR_H_
