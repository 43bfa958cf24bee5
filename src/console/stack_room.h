// Room for the main thread's stack, taken when the program starts.
#ifndef MAZE_CONSOLE_STACK_ROOM_H_
#define MAZE_CONSOLE_STACK_ROOM_H_

// Maps the main thread's stack down to the depth the program needs, at once, where it would
// otherwise be mapped as it deepens (Linux): from the same address space as the heap, so that
// under a limit of it (ulimit -v) a deep call after the heap has taken the rest would end the
// program by SIGSEGV, which no handler can turn into a line. Returns false, with nothing done,
// where the address space has no room for it; true elsewhere (Windows reserves the stack whole
// when the program starts).
bool deepen_stack();

#endif  // MAZE_CONSOLE_STACK_ROOM_H_
