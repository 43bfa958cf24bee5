// The bytes a POSIX terminal sends for a key or a mouse report, decoded into one event.
#ifndef MAZE_TERMINAL_KEY_DECODING_H_
#define MAZE_TERMINAL_KEY_DECODING_H_

#include <cstddef>

#include "terminal/terminal.h"

// Decodes the first event of `bytes` (`size` > 0): a single byte, an escape sequence (ESC [ or
// ESC O, parameters, a final letter or ~), an SGR mouse report (ESC [ < button ; column ; row
// M or m) or an X10 one (ESC [ M and three bytes: button, column and row, each plus 32). Sets `*length` to the bytes it took, or to 0 for a sequence cut off by the end of
// `bytes`, whose rest may still come (and then returns Key::kOther): an escape alone too, which
// the Esc key sends.
Event decode_event(const char* bytes, size_t size, size_t* length);

// The bytes a terminal sends, as they arrive, taken one event at a time: a bracketed paste is
// one kPaste, whatever it holds and however many reads bring it.
class KeyStream {
 public:
  // How long the rest of a cut sequence may take to come, as editors wait after an escape.
  static constexpr int kRestMs = 100;

  // Where the next bytes go, and how many fit there; Added(count) once they are there.
  char* free_space() { return bytes_ + size_; }
  size_t room() const { return sizeof bytes_ - size_; }
  void Added(size_t count) { size_ += count; }

  // Whether the bytes end in part of a sequence, whose rest may still come.
  bool cut() const { return cut_; }
  // Whether a bracketed paste has begun and not ended: what comes meanwhile is pasted.
  bool pasting() const { return pasting_; }

  // The first whole event, taken out; false when there is none yet. With `whole`, a sequence
  // cut off at the start is taken as it stands (an escape alone: the Esc key, some other key).
  bool Next(Event* event, bool whole = false);

 private:
  char bytes_[64];
  size_t size_ = 0;
  bool cut_ = false;
  bool pasting_ = false;  // between the two sequences of a bracketed paste
};

#endif  // MAZE_TERMINAL_KEY_DECODING_H_
