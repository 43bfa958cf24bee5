// The terminal (on Windows, the console) taken for reading keys one at a time without echo and,
// for the animation, for a full screen of its own; given back exactly as it was found on every
// way out: the normal end, an exception, and every signal that ends or stops the program.
#ifndef MAZE_TERMINAL_TERMINAL_H_
#define MAZE_TERMINAL_TERMINAL_H_

#include <cstddef>
#include <memory>

enum class Key {
  kNone,    // no key before the time ran out
  kRedraw,  // not a key: the screen was resized, or given back and taken again after a stop
  kSpace,
  kEnter,
  kRight,   // the right arrow
  kNext,    // n
  kQuit,    // q
  kFaster,  // +
  kSlower,  // -
  kOther,   // any other key
};

class Terminal {
 public:
  // Takes the terminal that the descriptor `output_fd` shows, or returns nullptr when it is not
  // a terminal (a console) or none can be opened for keys. `full_screen`: the alternate screen
  // too, the cursor hidden, no line wrap; Ctrl-C and Ctrl-Z keep their meaning, as signals, and
  // a stop gives the terminal back until the program is continued. Without it (the key wait)
  // every key is a key, Ctrl-C too. Input typed before this call is dropped. On Windows
  // nullptr also where the console cannot take terminal sequences (before Windows 10).
  static std::unique_ptr<Terminal> Take(int output_fd, bool full_screen);

  // Whether Take(output_fd, true) would succeed now and the terminal can show a full screen
  // (see TakesSequences); takes nothing.
  static bool Available(int output_fd);

  // Whether the terminal type says that the terminal takes screen and colour sequences: TERM
  // set, not empty and not "dumb". Always on Windows, where the console's modes decide.
  static bool TakesSequences();

  // Gives the terminal back as it was found.
  virtual ~Terminal() = default;

  // Waits up to `timeout_ms` milliseconds (-1: without end) for a key.
  virtual Key ReadKey(int timeout_ms) = 0;

  // Writes `bytes` to the terminal itself, whatever standard output is; a failure is ignored,
  // as there is nowhere to report it on the terminal.
  virtual void Write(const char* bytes, size_t size) = 0;

  // The size of the screen in characters.
  virtual int rows() const = 0;
  virtual int columns() const = 0;

 protected:
  Terminal() = default;
};

#endif  // MAZE_TERMINAL_TERMINAL_H_
