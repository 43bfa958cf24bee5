#include <conio.h>
#include <windows.h>

#include "terminal/key_wait.h"
#include "text/windows_text.h"

void wait_for_key(int output_fd) {
  // The closing text asks for a key so that the console window stays open while the answer is
  // read; written to a file or a pipe, the answer is not in the window.
  const HANDLE console = static_cast<HANDLE>(console_handle(output_fd));
  if (console == nullptr) return;
  // Only a key pressed after the closing text counts: whatever was typed or pasted ahead (a
  // spare Enter after the maze) is dropped first, as on POSIX.
  const HANDLE keyboard =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (keyboard != INVALID_HANDLE_VALUE) {
    FlushConsoleInputBuffer(keyboard);
    CloseHandle(keyboard);
  }
  // _getch reads the console keyboard, not standard input. A process with no console (input
  // and output redirected by a service) gets no key and returns at once.
  _getch();
  // cmd.exe starts its prompt on a line of its own, PowerShell does not: a line break where
  // the closing text left the cursor.
  CONSOLE_SCREEN_BUFFER_INFO screen;
  if (GetConsoleScreenBufferInfo(console, &screen) && screen.dwCursorPosition.X != 0) {
    DWORD written = 0;
    WriteConsoleW(console, L"\r\n", 2, &written, nullptr);
  }
}
