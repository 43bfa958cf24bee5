#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <iterator>

#include "console/key_wait.h"

namespace {

// The terminal while it is raw, for the signal handlers. Set before they are installed.
int raw_tty = -1;
termios saved_settings;
termios raw_settings;

// The signals that end the program from outside, or stop it (SIGTSTP), while the terminal is
// raw. Each handler blocks all of them, so that one restores the terminal at a time.
constexpr int kHandledSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP};

// Hands `signal` to its default action, unblocked, so it acts now: the program ends, or stops
// and carries on here once continued.
void act_by_default(int signal) {
  struct sigaction default_action = {};
  default_action.sa_handler = SIG_DFL;
  sigaction(signal, &default_action, nullptr);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  raise(signal);
}

// Only async-signal-safe calls below: tcsetattr, sigaction, sigprocmask, raise.
void on_ending_signal(int signal) {
  tcsetattr(raw_tty, TCSANOW, &saved_settings);
  act_by_default(signal);
}

void install(int signal, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int handled : kHandledSignals) sigaddset(&action.sa_mask, handled);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

void on_stop_signal(int signal) {
  const int saved_errno = errno;
  // The user gets the terminal back as it was while the program is stopped, and the wait
  // goes on raw once it is continued.
  tcsetattr(raw_tty, TCSANOW, &saved_settings);
  act_by_default(signal);
  install(signal, on_stop_signal);
  tcsetattr(raw_tty, TCSAFLUSH, &raw_settings);
  errno = saved_errno;
}

}  // namespace

void wait_for_key() {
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

  // Signals sent from outside (kill, a closed terminal, a stop) must not leave the terminal
  // raw: the handlers restore it first. Outside the wait the defaults stay, and a signal that
  // the program was started with ignored (as by nohup) stays ignored.
  raw_tty = tty;
  constexpr size_t kCount = std::size(kHandledSignals);
  struct sigaction previous[kCount];
  for (size_t i = 0; i < kCount; ++i) {
    const int signal = kHandledSignals[i];
    sigaction(signal, nullptr, &previous[i]);
    if (previous[i].sa_handler == SIG_IGN) continue;
    install(signal, signal == SIGTSTP ? on_stop_signal : on_ending_signal);
  }

  // TCSAFLUSH drops what was typed ahead, so only a new key ends the wait.
  if (tcsetattr(tty, TCSAFLUSH, &raw_settings) == 0) {
    char key;
    while (read(tty, &key, 1) < 0 && errno == EINTR) {
    }
    // Flushing again drops the rest of a key that sends several bytes (an arrow key), which
    // the shell would otherwise read as typed text.
    tcsetattr(tty, TCSAFLUSH, &saved_settings);
  }
  for (size_t i = 0; i < kCount; ++i) sigaction(kHandledSignals[i], &previous[i], nullptr);
  close(tty);
}
