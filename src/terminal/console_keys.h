// The Windows console's key events turned into the program's events, in portable code so that
// it is tested everywhere: a character goes into the key stream (in the console's terminal
// input mode, keys, mouse reports and a bracketed paste come as characters of the sequences a
// POSIX terminal sends), a key without one by its virtual-key code, and a key held down as
// often as its repeat count says.
#ifndef MAZE_TERMINAL_CONSOLE_KEYS_H_
#define MAZE_TERMINAL_CONSOLE_KEYS_H_

#include <cstdint>

#include "terminal/key_decoding.h"
#include "terminal/terminal.h"

// A KEY_EVENT_RECORD's fields.
struct ConsoleKey {
  bool down;
  uint16_t repeat;       // wRepeatCount: the key held, and repeated this often
  uint16_t virtual_key;  // wVirtualKeyCode
  char16_t character;    // uChar.UnicodeChar; 0 for none
};

class ConsoleKeys {
 public:
  // Takes a key event; what it means comes out of Next.
  void Add(const ConsoleKey& key);

  // The next event of those added, in order; false when there is none yet. `whole` as for
  // KeyStream::Next.
  bool Next(Event* event, bool whole = false);

  // Whether the stream ends in part of a sequence, and whether a paste is under way.
  bool cut() const { return keys_.cut(); }
  bool pasting() const { return keys_.pasting(); }

 private:
  KeyStream keys_;
  // A held key's repeats still to come: a key's event, or a character for the stream.
  Event repeated_;
  char repeated_character_ = 0;
  uint32_t repeats_ = 0;
};

#endif  // MAZE_TERMINAL_CONSOLE_KEYS_H_
