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

#endif  // MAZE_TERMINAL_KEY_DECODING_H_
