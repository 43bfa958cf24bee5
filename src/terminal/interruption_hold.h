// Holding back the interruptions that end the program from outside (a key's interrupt, a kill,
// a closed terminal) while something must be finished first: a file written over in place,
// which would otherwise be left neither old nor new.
#ifndef MAZE_TERMINAL_INTERRUPTION_HOLD_H_
#define MAZE_TERMINAL_INTERRUPTION_HOLD_H_

// From now until release_interruptions(), an interruption waits instead of acting. On POSIX
// SIGINT, SIGTERM and SIGHUP are blocked in the calling thread (every other thread of the
// program blocks every signal, so none takes them instead); on Windows Ctrl-C, Ctrl-Break and
// closing the console wait in the thread that the system runs the control handlers on. Holding
// while held changes nothing; where the hold cannot be made (no event object), nothing is held.
void hold_interruptions();

// Ends the hold: an interruption that came meanwhile acts now as it would have, through the
// handlers installed now, so the program ends as it would have (on POSIX with status 128 + the
// signal). Does nothing when nothing is held.
void release_interruptions();

#endif  // MAZE_TERMINAL_INTERRUPTION_HOLD_H_
