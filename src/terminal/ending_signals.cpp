#include "terminal/ending_signals.h"

#include <cerrno>

namespace {

void (*tidy_callback)() = nullptr;
void (*stop_callback)() = nullptr;
void (*resume_callback)() = nullptr;

// Hands `signal` to its default action, unblocked, so that it acts now: the program ends, or
// stops and carries on here once continued. The signal's action is left at the default.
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

void install(int signal, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  // One handler at a time: a second signal waits until the first has tidied up.
  sigfillset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

void on_ending_signal(int signal) {
  if (tidy_callback != nullptr) tidy_callback();
  act_by_default(signal);
}

void on_stop_signal(int signal) {
  const int saved_errno = errno;
  if (stop_callback != nullptr) stop_callback();
  act_by_default(signal);
  // Continued: catch the next stop too. The continue signal, held back until this returns,
  // calls `resume`.
  install(signal, on_stop_signal);
  errno = saved_errno;
}

void on_continue_signal(int) {
  const int saved_errno = errno;
  if (resume_callback != nullptr) resume_callback();
  errno = saved_errno;
}

std::vector<int> list_ending_signals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                              SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                              SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS};
#ifdef SIGSTKFLT
  signals.push_back(SIGSTKFLT);
#endif
#ifdef SIGPOLL
  signals.push_back(SIGPOLL);
#endif
#ifdef SIGPWR
  signals.push_back(SIGPWR);
#endif
#ifdef SIGEMT
  signals.push_back(SIGEMT);
#endif
#ifdef SIGLOST
  signals.push_back(SIGLOST);
#endif
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
#endif
  return signals;
}

}  // namespace

void stop_until_continued(int signal) {
  struct sigaction previous;
  sigaction(signal, nullptr, &previous);
  sigset_t mask;
  sigprocmask(SIG_SETMASK, nullptr, &mask);
  act_by_default(signal);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  sigaction(signal, &previous, nullptr);
}

const std::vector<int>& ending_signals() {
  static const std::vector<int> signals = list_ending_signals();
  return signals;
}

EndingSignalHandlers::EndingSignalHandlers(void (*tidy)(), void (*stop)(), void (*resume)()) {
  tidy_callback = tidy;
  stop_callback = stop;
  resume_callback = resume;
  std::vector<int> signals = ending_signals();
  if (stop != nullptr) signals.push_back(SIGTSTP);
  if (resume != nullptr) signals.push_back(SIGCONT);
  saved_.reserve(signals.size());
  for (int signal : signals) {
    Saved saved = {signal, {}};
    if (sigaction(signal, nullptr, &saved.action) != 0) continue;
    // Started ignored (as by nohup): the user asked for that, and it stays so. Ignoring the
    // continue signal does not keep the program from being continued, so it is caught anyway.
    if (saved.action.sa_handler == SIG_IGN && signal != SIGCONT) continue;
    saved_.push_back(saved);
    install(signal, signal == SIGTSTP   ? on_stop_signal
                    : signal == SIGCONT ? on_continue_signal
                                        : on_ending_signal);
  }
}

EndingSignalHandlers::~EndingSignalHandlers() {
  for (const Saved& saved : saved_) sigaction(saved.signal, &saved.action, nullptr);
  tidy_callback = nullptr;
  stop_callback = nullptr;
  resume_callback = nullptr;
}
