// The terminal (on Windows, the console) taken for reading keys one at a time without echo and,
// for the animation, for a full screen of its own; given back exactly as it was found on every
// way out: the normal end, an exception, and every signal that ends or stops the program.
#ifndef MAZE_TERMINAL_TERMINAL_H_
#define MAZE_TERMINAL_TERMINAL_H_

#include <cstddef>
#include <memory>

enum class Key {
  kNone,    // no key before the time ran out
  kRedraw,  // the screen was resized, or given back and taken again after a stop, or Ctrl-L
  kSpace,
  kEnter,
  kRight,     // the right arrow
  kLeft,      // the left arrow
  kUp,        // the up arrow
  kDown,      // the down arrow
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kNext,      // n
  kBack,      // b
  kQuit,      // q
  kFaster,    // +
  kSlower,    // -
  kPress,     // not a key: the left mouse button pressed, at the event's row and column
  kDrag,      // not a key: the mouse moved with the left button held
  kRelease,   // not a key: the left mouse button released
  kPaste,     // not a key: text pasted, all of it, which is no command
  kPasteStart,  // the bytes that begin and end a bracketed paste, which ReadEvent joins into
  kPasteEnd,    // one kPaste
  kOther,     // any other key
};

// What the terminal reported: a key, or the mouse at a place on the screen.
struct Event {
  Key key = Key::kOther;
  int row = 0, column = 0;  // the mouse's cell, from 1 at the top left; 0 for a key
  char character = 0;       // a key that types a printable ASCII character: that character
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

  // Whether the descriptor `fd` is a terminal (on Windows, a console).
  static bool IsTerminal(int fd);

  // Whether the terminal type says that the terminal takes screen and colour sequences: TERM
  // set, not empty and not "dumb". Always on Windows, where the console's modes decide.
  static bool TakesSequences();

  // Gives the taken terminal back now, as it was found, for an end that runs no destructor (a
  // failure that ends the program at once); nothing when none is taken, or it was given back.
  // Async-signal-safe on POSIX.
  static void GiveBack();

  // Gives the terminal back as it was found.
  virtual ~Terminal() = default;

  // Waits up to `timeout_ms` milliseconds (-1: without end) for a key, or in full screen a
  // left mouse button's press, motion or release where the terminal reports them (the mouse
  // is asked for on taking the full screen and given back with it).
  virtual Event ReadEvent(int timeout_ms) = 0;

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
