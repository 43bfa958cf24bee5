// Holding interruptions on Windows: a console control handler that waits until the hold ends.
#include <windows.h>

#include "terminal/interruption_hold.h"

namespace {

bool held = false;
// Set whenever nothing is held (manual reset), so that a handler that waits goes on at once.
HANDLE released = nullptr;

// Runs first, as the last handler added: waits, on the system's handler thread, until the hold
// ends; then hands the event on ("not handled") to the other handlers, the terminal's that gives
// the console back and in the end the system's, which ends the program. Closing the console
// gives the handlers some seconds before the system ends the program anyway, more than a write
// takes.
BOOL WINAPI wait_for_release(DWORD) {
  WaitForSingleObject(released, INFINITE);
  return FALSE;
}

}  // namespace

void hold_interruptions() {
  if (held) return;
  if (released == nullptr) released = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  if (released == nullptr) return;
  ResetEvent(released);
  held = SetConsoleCtrlHandler(wait_for_release, TRUE) != FALSE;
  if (!held) SetEvent(released);
}

void release_interruptions() {
  if (!held) return;
  held = false;
  // The event first: a handler that waits may hold the lock of the list of handlers (Wine's
  // does), which removing this one takes. Once the handlers have run, the removal goes on, or
  // the program has ended by the interruption meanwhile.
  SetEvent(released);
  SetConsoleCtrlHandler(wait_for_release, FALSE);
}
