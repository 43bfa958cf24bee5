// Whether to add terminal colours to what goes to a file descriptor, and the console mode that
// shows them on Windows.
#ifndef MAZE_TERMINAL_COLOUR_H_
#define MAZE_TERMINAL_COLOUR_H_

// True when `fd` is a terminal that takes ANSI colours and the user has not declined them
// (NO_COLOR set and not empty) and TERM says it takes them (see Terminal::TakesSequences). On
// Windows: a console that takes terminal sequences (Windows 10 and later), unless NO_COLOR declines
// them.
bool colour_wanted(int fd);

// While it lives, with `colour`, the console of standard output takes terminal sequences
// (ENABLE_VIRTUAL_TERMINAL_PROCESSING), and its previous mode comes back afterwards. Nothing
// elsewhere, where terminals take them anyway.
class ColourScope {
 public:
  explicit ColourScope(bool colour);
  ~ColourScope();
  ColourScope(const ColourScope&) = delete;
  ColourScope& operator=(const ColourScope&) = delete;

 private:
  [[maybe_unused]] void* console_ = nullptr;
  [[maybe_unused]] unsigned long mode_ = 0;
};

#endif  // MAZE_TERMINAL_COLOUR_H_
