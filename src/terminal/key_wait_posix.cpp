#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "terminal/ending_signals.h"
#include "terminal/key_wait.h"

namespace {

// The terminal while it is raw, for the signal handlers. Set before they are installed.
int raw_tty = -1;
termios saved_settings;
termios raw_settings;

// Only async-signal-safe calls in these two.
void restore_terminal() { tcsetattr(raw_tty, TCSANOW, &saved_settings); }
void take_terminal_again() { tcsetattr(raw_tty, TCSAFLUSH, &raw_settings); }

}  // namespace

void wait_for_key(int output_fd) {
  // The closing text asks for a key so that the answer stays on the screen while it is read;
  // written to a file or a pipe (into less, say, which reads the terminal too), the answer is
  // not on the screen and a wait would only look like a hang.
  if (!isatty(output_fd)) return;
  // The key comes from the terminal itself, not from standard input, which may be a file or
  // still hold lines typed after the maze.
  const int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) return;
  if (tcgetattr(tty, &saved_settings) != 0) {
    close(tty);
    return;
  }
  raw_settings = saved_settings;
  // No echo and no waiting for Enter. Without ISIG, Ctrl-C arrives as a key like any other
  // instead of killing the program with the terminal left raw; without IXON, so does Ctrl-S.
  raw_settings.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
  raw_settings.c_iflag &= ~IXON;
  raw_settings.c_cc[VMIN] = 1;
  raw_settings.c_cc[VTIME] = 0;

  raw_tty = tty;
  {
    // A signal from outside (kill, a closed terminal, a stop) must not leave the terminal raw:
    // the handlers restore it first. A stop gives it back while stopped; fg takes it again.
    const EndingSignalHandlers handlers(restore_terminal, restore_terminal, take_terminal_again);
    // TCSAFLUSH drops what was typed ahead, so only a new key ends the wait.
    if (tcsetattr(tty, TCSAFLUSH, &raw_settings) == 0) {
      char key;
      while (read(tty, &key, 1) < 0 && errno == EINTR) {
      }
      // Flushing again drops the rest of a key that sends several bytes (an arrow key), which
      // the shell would otherwise read as typed text.
      tcsetattr(tty, TCSAFLUSH, &saved_settings);
      // The closing text has no line break of its own (standard output stays as it is), so
      // the terminal gets one.
      while (write(tty, "\n", 1) < 0 && errno == EINTR) {
      }
    }
  }
  close(tty);
}
