// The terminal on POSIX: /dev/tty with termios, signals that give it back, and SIGWINCH.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "terminal/ending_signals.h"
#include "terminal/key_decoding.h"
#include "terminal/terminal.h"

namespace {

// What the signal handlers need to give the terminal back: set before they are installed.
int tty = -1;
termios saved_settings;
termios raw_settings;
bool full_screen = false;
volatile sig_atomic_t redraw_wanted = 0;

// Leaves the alternate screen after the mouse reports are off, the colours reset, line wrap is
// back on and the cursor shown, in that order, so the normal screen comes back as it was.
// Mouse reports: presses and releases (1000), motion while a button is held (1002), in the SGR
// form (1006), which has no limit on the column and cannot be mistaken for typed text.
// Bracketed paste (2004): pasted text comes between two sequences, so it is never taken for
// keys.
constexpr char kLeaveScreen[] =
    "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
constexpr char kTakeScreen[] =
    "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[2J\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?2004h";

void write_all(const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t count = write(tty, bytes, size);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    bytes += count;
    size -= static_cast<size_t>(count);
  }
}

// Whether the raw settings (and the full screen) are on the terminal now.
volatile sig_atomic_t taken = 0;

// The one way the terminal is given back, by the destructor and by every signal handler: only
// async-signal-safe calls (write, tcsetattr). Once given back, it is not given back again: a
// second "leave the alternate screen" would move the cursor of whatever the shell wrote since.
void give_back() {
  if (!taken) return;
  const int saved_errno = errno;
  if (full_screen) write_all(kLeaveScreen, sizeof kLeaveScreen - 1);
  tcsetattr(tty, TCSANOW, &saved_settings);
  taken = 0;
  errno = saved_errno;
}

// Whether this process's group is the terminal's foreground group, which the shell gives to
// the job it has in front; true where that cannot be told, so that nothing waits for it.
bool in_foreground() {
  const pid_t foreground = tcgetpgrp(tty);
  return foreground < 0 || foreground == getpgrp();
}

// Continued, by fg, bg or anyone's SIGCONT. In the background the terminal belongs to the shell
// and whatever job it has in front: it is left to them, and the program stops again, as the
// system stops a background job that takes its terminal, until it is continued in front. There
// the terminal is taken again (raw, and the screen to be drawn anew).
void on_continue() {
  if (!in_foreground()) {
    give_back();
    stop_until_continued(SIGTTOU);
    // Continued once more: that continue signal, held back until this returns, decides anew.
    return;
  }
  if (!taken) {
    tcsetattr(tty, TCSAFLUSH, &raw_settings);
    if (full_screen) write_all(kTakeScreen, sizeof kTakeScreen - 1);
    taken = 1;
  }
  // Whoever had the terminal meanwhile may have written over the screen.
  if (full_screen) redraw_wanted = 1;
}

void on_resize(int) { redraw_wanted = 1; }

class PosixTerminal final : public Terminal {
 public:
  PosixTerminal() : handlers_(give_back, give_back, on_continue) {
    if (full_screen) {
      struct sigaction action = {};
      action.sa_handler = on_resize;
      sigemptyset(&action.sa_mask);
      sigaction(SIGWINCH, &action, &previous_resize_);
    }
  }

  ~PosixTerminal() override {
    if (full_screen) sigaction(SIGWINCH, &previous_resize_, nullptr);
    give_back();
    // Drops the rest of a key that sends several bytes (an arrow key), which the shell would
    // otherwise read as typed text.
    tcflush(tty, TCIFLUSH);
    close(tty);
    tty = -1;
  }

  Event ReadEvent(int timeout_ms) override {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
      if (redraw_wanted) {
        redraw_wanted = 0;
        return {Key::kRedraw};
      }
      // Keys typed faster than they are read arrive together: one at a time. A paste is one
      // event, whatever it holds.
      Event event;
      if (keys_.Next(&event)) return event;
      // A sequence cut off by the end of a read: its rest follows at once, or it is taken as
      // it stands (an escape alone is the Esc key), as editors wait after an escape.
      if (keys_.cut()) {
        ReadMore(KeyStream::kRestMs);
        if (keys_.Next(&event, true)) return event;
        continue;
      }
      int wait = timeout_ms;
      if (timeout_ms >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        wait = left.count() > 0 ? static_cast<int>(left.count()) : 0;
      }
      pollfd readable = {tty, POLLIN, 0};
      const int ready = poll(&readable, 1, wait);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return {Key::kNone};
      const ssize_t count = read(tty, keys_.free_space(), keys_.room());
      if (count < 0 && errno == EINTR) continue;
      // A terminal that has gone (hung up) gives no more keys: as if q were pressed.
      if (count <= 0) return {Key::kQuit};
      keys_.Added(static_cast<size_t>(count));
    }
  }

  void Write(const char* bytes, size_t size) override { write_all(bytes, size); }

  int rows() const override { return size().ws_row > 0 ? size().ws_row : 24; }
  int columns() const override { return size().ws_col > 0 ? size().ws_col : 80; }

 private:
  static winsize size() {
    winsize window = {};
    ioctl(tty, TIOCGWINSZ, &window);
    return window;
  }

  // Reads what the terminal has within `timeout_ms` after what `keys_` holds.
  void ReadMore(int timeout_ms) {
    pollfd readable = {tty, POLLIN, 0};
    if (poll(&readable, 1, timeout_ms) <= 0) return;
    const ssize_t count = read(tty, keys_.free_space(), keys_.room());
    if (count > 0) keys_.Added(static_cast<size_t>(count));
  }

  EndingSignalHandlers handlers_;
  struct sigaction previous_resize_ = {};
  KeyStream keys_;
};

}  // namespace

std::unique_ptr<Terminal> Terminal::Take(int output_fd, bool take_full_screen) {
  if (!isatty(output_fd) || tty >= 0) return nullptr;
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (tcgetattr(fd, &saved_settings) != 0) {
    close(fd);
    return nullptr;
  }
  raw_settings = saved_settings;
  // No echo and no waiting for Enter. In the key wait, without ISIG, Ctrl-C arrives as a key
  // like any other instead of killing the program; without IXON, so does Ctrl-S.
  raw_settings.c_lflag &= ~(ICANON | ECHO);
  if (!take_full_screen) {
    raw_settings.c_lflag &= ~(ISIG | IEXTEN);
    raw_settings.c_iflag &= ~IXON;
  }
  raw_settings.c_cc[VMIN] = 1;
  raw_settings.c_cc[VTIME] = 0;
  tty = fd;
  full_screen = take_full_screen;
  redraw_wanted = 0;
  taken = 1;
  // The handlers first, so that no signal finds the terminal raw without them.
  auto terminal = std::unique_ptr<Terminal>(new PosixTerminal());
  // TCSAFLUSH drops what was typed ahead, so only a new key counts.
  if (tcsetattr(fd, TCSAFLUSH, &raw_settings) != 0) return nullptr;
  if (full_screen) write_all(kTakeScreen, sizeof kTakeScreen - 1);
  return terminal;
}

void Terminal::GiveBack() { give_back(); }

bool Terminal::IsTerminal(int fd) { return isatty(fd) == 1; }

bool Terminal::TakesSequences() {
  const char* type = std::getenv("TERM");
  return type != nullptr && *type != '\0' && std::strcmp(type, "dumb") != 0;
}

bool Terminal::Available(int output_fd) {
  if (!isatty(output_fd) || !TakesSequences()) return false;
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}
