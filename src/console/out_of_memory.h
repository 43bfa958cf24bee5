// How the program ends when memory runs out, wherever an allocation fails: one line in its
// language, exit status 1, the terminal given back, and no file of the user's touched.
#ifndef MAZE_CONSOLE_OUT_OF_MEMORY_H_
#define MAZE_CONSOLE_OUT_OF_MEMORY_H_

// Sets the end up, once, before anything else is allocated: the main thread's stack taken to
// the depth the program needs, where a limit of the address space would otherwise end a deep
// call by SIGSEGV; an operator new that cannot
// allocate frees a reserve kept for the end (so that unwinding and the line find memory) and
// throws std::bad_alloc, to be caught where run() catches it; a std::bad_alloc or
// std::length_error that cannot get there (out of noexcept code, or a destructor's during
// unwinding) ends the program from std::terminate with the terminal given back, the line and
// exit status 1. Any other end in std::terminate stays the runtime's. Returns false, having
// written the line, where even the stack finds no room: the program can do nothing.
bool prepare_for_out_of_memory();

// Writes the line that memory ran out, having freed the reserve; a line that cannot be written
// for lack of memory is not written.
void report_out_of_memory();

#endif  // MAZE_CONSOLE_OUT_OF_MEMORY_H_
