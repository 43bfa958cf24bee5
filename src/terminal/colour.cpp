/*
 * Decides whether output gets colours and, on Windows, switches the console to terminal sequences
 * for a scope's lifetime; elsewhere the scope does nothing.
 */
#include "terminal/colour.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>

#include "text/windows_text.h"
#else
#include <unistd.h>
#endif  // _WIN32

#include "terminal/terminal.h"

namespace {

// As no-color.org has it: NO_COLOR set to anything but the empty string declines colours.
bool declined() {
  const char* no_colour = std::getenv("NO_COLOR");
  // NO_COLOR=0 declines as well: the first character only has to exist.
  return no_colour != nullptr && *no_colour != '\0';
}

}  // namespace

#ifdef _WIN32

bool colour_wanted(int fd) { return !declined() && Terminal::Available(fd); }

ColourScope::ColourScope(bool colour) {
  if (!colour) return;
  const HANDLE console = static_cast<HANDLE>(console_handle(1));
  DWORD mode = 0;
  if (console == nullptr || !GetConsoleMode(console, &mode)) return;
  // The flag is added to the present mode, so the other settings stay.
  if (!SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) return;
  // Kept only once the switch has worked, so the destructor restores nothing that was not changed.
  console_ = console;
  mode_ = mode;
}

ColourScope::~ColourScope() {
  if (console_ != nullptr) SetConsoleMode(static_cast<HANDLE>(console_), mode_);
}

#else

bool colour_wanted(int fd) { return isatty(fd) && !declined() && Terminal::TakesSequences(); }

ColourScope::ColourScope(bool) {}
ColourScope::~ColourScope() = default;

#endif  // _WIN32
