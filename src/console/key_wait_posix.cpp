#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "console/key_wait.h"

void wait_for_key() {
  // The key comes from the terminal itself, not from standard input, which may be a file or
  // still hold lines typed after the maze.
  const int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) return;
  termios saved;
  if (tcgetattr(tty, &saved) != 0) {
    close(tty);
    return;
  }
  termios raw = saved;
  // No echo and no waiting for Enter. Without ISIG, Ctrl-C arrives as a key like any other
  // instead of killing the program with the terminal left raw; without IXON, so does Ctrl-S.
  raw.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~IXON;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // TCSAFLUSH drops what was typed ahead, so only a new key ends the wait.
  if (tcsetattr(tty, TCSAFLUSH, &raw) == 0) {
    char key;
    while (read(tty, &key, 1) < 0 && errno == EINTR) {
    }
    // Flushing again drops the rest of a key that sends several bytes (an arrow key), which
    // the shell would otherwise read as typed text.
    tcsetattr(tty, TCSAFLUSH, &saved);
  }
  close(tty);
}
