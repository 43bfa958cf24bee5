// The signals whose default action ends the process, and handlers that tidy up (give the
// terminal back, remove a half-written file) before such a signal ends it. POSIX only.
#ifndef MAZE_TERMINAL_ENDING_SIGNALS_H_
#define MAZE_TERMINAL_ENDING_SIGNALS_H_

#include <signal.h>

#include <vector>

// Every signal of this platform whose default action ends the process, real-time signals
// included; all but SIGKILL, which cannot be caught.
const std::vector<int>& ending_signals();

// While an object lives, each ending signal (and, when `stop` is given, SIGTSTP) is caught:
// `tidy` runs, then the signal ends the program by its default action. For SIGTSTP `stop`
// runs instead and the program stops; `resume`, when given, runs on every SIGCONT, whoever
// sent it and whether or not the program had stopped through `stop`. The callbacks may call
// only async-signal-safe functions, and run with every other signal blocked. A signal that
// was ignored when the object was made stays ignored; the previous actions come back when it
// is destroyed. One object at a time.
// Stops the program now by `signal`'s default action (SIGTTOU, say, as the system stops a
// background job that takes its terminal) and returns once it is continued, with the signal's
// action and the blocked signals as they were. For the callbacks above too.
void stop_until_continued(int signal);

class EndingSignalHandlers {
 public:
  explicit EndingSignalHandlers(void (*tidy)(), void (*stop)() = nullptr,
                                void (*resume)() = nullptr);
  ~EndingSignalHandlers();
  EndingSignalHandlers(const EndingSignalHandlers&) = delete;
  EndingSignalHandlers& operator=(const EndingSignalHandlers&) = delete;

 private:
  struct Saved {
    int signal;
    struct sigaction action;
  };
  std::vector<Saved> saved_;
};

#endif  // MAZE_TERMINAL_ENDING_SIGNALS_H_
