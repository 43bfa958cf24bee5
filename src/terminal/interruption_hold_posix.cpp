// Holding interruptions on POSIX: the signals blocked, and left pending until the hold ends.
#include <pthread.h>
#include <signal.h>

#include "terminal/interruption_hold.h"

namespace {

bool held = false;
// The mask before the hold, given back whole: a signal that the caller itself blocked stays
// blocked after the hold.
sigset_t before_hold;

}  // namespace

void hold_interruptions() {
  if (held) return;
  sigset_t interruptions;
  sigemptyset(&interruptions);
  sigaddset(&interruptions, SIGINT);
  sigaddset(&interruptions, SIGTERM);
  sigaddset(&interruptions, SIGHUP);
  held = pthread_sigmask(SIG_BLOCK, &interruptions, &before_hold) == 0;
}

void release_interruptions() {
  if (!held) return;
  held = false;
  // A pending signal is delivered before this returns: by its default action the program ends
  // here, or the handler installed (one that gives the terminal back) runs.
  pthread_sigmask(SIG_SETMASK, &before_hold, nullptr);
}
