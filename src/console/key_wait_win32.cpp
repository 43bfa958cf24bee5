#include <conio.h>
#include <windows.h>

#include "console/key_wait.h"

void wait_for_key() {
  // Without a console (input and output redirected by a service or a test harness) there is
  // no keyboard to wait on.
  const HANDLE console =
      CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return;
  CloseHandle(console);
  _getch();
}
