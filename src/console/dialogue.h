// The whole exchange with the user, from the size question to the closing text.
#ifndef MAZE_CONSOLE_DIALOGUE_H_
#define MAZE_CONSOLE_DIALOGUE_H_

#include "console/input.h"
#include "console/output.h"
#include "console/texts.h"

// Asks for the maze's size until it is acceptable, reads the cells, searches, reports the path
// or that there is none, and writes the closing text in `charset`; everything written is
// flushed when it returns. Waits for no key. Invalid input is answered with a message and
// never ends the dialogue early, except that the size question stops when the input has
// ended; no maze is read then. Works on the state in search/state.h, which must hold its
// initial values.
void run_dialogue(Input& input, Output& output, Charset charset);

#endif  // MAZE_CONSOLE_DIALOGUE_H_
