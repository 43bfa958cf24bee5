// The console on Windows: terminal sequences through ENABLE_VIRTUAL_TERMINAL_PROCESSING, keys
// through the console input, and a control handler that gives the console back.
#include <windows.h>

#include "terminal/console_keys.h"
#include "terminal/terminal.h"
#include "text/windows_text.h"

namespace {

// What the control handler needs to give the console back: set before it is installed.
HANDLE output = nullptr;
HANDLE input = nullptr;
DWORD saved_output_mode = 0;
DWORD saved_input_mode = 0;
bool full_screen = false;
// The console takes terminal input sequences: pastes come bracketed, and the mouse as reports.
bool terminal_input = false;
bool mouse_reports = false;  // asked for (not under Wine)

constexpr wchar_t kLeaveScreen[] = L"\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
// In terminal input mode the console (Windows Terminal) sends the mouse only as reports, and
// only when asked, as a POSIX terminal does: presses and releases (1000), motion with a button
// held (1002), in the SGR form (1006); and bracketed paste (2004). Wine's console (8.0) takes
// the mouse modes for text, which then pushes the screen's lines past their ends, and sends the
// mouse as records anyway: there only the paste is asked for.
constexpr wchar_t kAskTerminalInput[] = L"\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?2004h";
constexpr wchar_t kAskPaste[] = L"\x1b[?2004h";
constexpr wchar_t kEndTerminalInput[] = L"\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1000l";
constexpr wchar_t kEndPaste[] = L"\x1b[?2004l";
constexpr wchar_t kTakeScreen[] = L"\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[2J";

void write_console(const wchar_t* text, DWORD length) {
  DWORD written = 0;
  WriteConsoleW(output, text, length, &written, nullptr);
}

// The one way the console is given back, by the destructor and by the control handler.
void give_back() {
  if (terminal_input) {
    const wchar_t* end = mouse_reports ? kEndTerminalInput : kEndPaste;
    write_console(end, static_cast<DWORD>(wcslen(end)));
  }
  if (full_screen) write_console(kLeaveScreen, static_cast<DWORD>(wcslen(kLeaveScreen)));
  SetConsoleMode(output, saved_output_mode);
  // With ENABLE_EXTENDED_FLAGS, so that Quick Edit and Insert come back as they were.
  SetConsoleMode(input, saved_input_mode | ENABLE_EXTENDED_FLAGS);
}

// Ctrl-C, Ctrl-Break, a closed window, a logoff: the console back, then the default action,
// which ends the program.
BOOL WINAPI on_control(DWORD) {
  give_back();
  return FALSE;
}

class WindowsTerminal final : public Terminal {
 public:
  WindowsTerminal() { SetConsoleCtrlHandler(on_control, TRUE); }

  ~WindowsTerminal() override {
    give_back();
    SetConsoleCtrlHandler(on_control, FALSE);
    FlushConsoleInputBuffer(input);
    CloseHandle(input);
    output = input = nullptr;
    terminal_input = mouse_reports = false;
  }

  Event ReadEvent(int timeout_ms) override {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout_ms);
    for (;;) {
      Event event;
      if (keys_.Next(&event)) return event;
      DWORD wait = INFINITE;
      if (keys_.cut()) {
        // The rest of a sequence follows at once, or it is taken as it stands (an escape
        // alone is the Esc key), as editors wait after an escape.
        wait = KeyStream::kRestMs;
      } else if (timeout_ms >= 0) {
        const ULONGLONG now = GetTickCount64();
        wait = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
      }
      // Waits without spinning until the console has input.
      if (WaitForSingleObject(input, wait) != WAIT_OBJECT_0) {
        if (!keys_.cut()) return {Key::kNone};
        if (keys_.Next(&event, true)) return event;
        continue;
      }
      INPUT_RECORD record;
      DWORD count = 0;
      if (!ReadConsoleInputW(input, &record, 1, &count) || count == 0) return {Key::kQuit};
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) return {Key::kRedraw};
      if (record.EventType == MOUSE_EVENT) {
        event = MouseEvent(record.Event.MouseEvent);
        if (event.key == Key::kOther || keys_.pasting()) continue;
        return event;
      }
      if (record.EventType != KEY_EVENT) continue;
      const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
      keys_.Add({key.bKeyDown != FALSE, key.wRepeatCount, key.wVirtualKeyCode,
                 static_cast<char16_t>(key.uChar.UnicodeChar)});
    }
  }

  void Write(const char* bytes, size_t size) override {
    const std::wstring text = utf16_from_utf8({bytes, size});
    write_console(text.data(), static_cast<DWORD>(text.size()));
  }

  int rows() const override {
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (!GetConsoleScreenBufferInfo(output, &screen)) return 24;
    return screen.srWindow.Bottom - screen.srWindow.Top + 1;
  }
  int columns() const override {
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (!GetConsoleScreenBufferInfo(output, &screen)) return 80;
    return screen.srWindow.Right - screen.srWindow.Left + 1;
  }

 private:
  // The left button's press, motion while held, and release, at the cell of the window (not
  // of the screen buffer, which may be scrolled); kOther for anything else.
  Event MouseEvent(const MOUSE_EVENT_RECORD& mouse) {
    const bool held = (mouse.dwButtonState & FROM_LEFT_1ST_BUTTON_PRESSED) != 0;
    Event event;
    if ((mouse.dwEventFlags & (MOUSE_WHEELED | MOUSE_HWHEELED | DOUBLE_CLICK)) != 0) return event;
    if (held && !left_held_) {
      event.key = Key::kPress;
    } else if (!held && left_held_) {
      event.key = Key::kRelease;
    } else if (held && (mouse.dwEventFlags & MOUSE_MOVED) != 0) {
      event.key = Key::kDrag;
    } else {
      return event;
    }
    left_held_ = held;
    CONSOLE_SCREEN_BUFFER_INFO screen;
    const bool known = GetConsoleScreenBufferInfo(output, &screen) != 0;
    event.row = mouse.dwMousePosition.Y - (known ? screen.srWindow.Top : 0) + 1;
    event.column = mouse.dwMousePosition.X - (known ? screen.srWindow.Left : 0) + 1;
    return event;
  }

  ConsoleKeys keys_;
  bool left_held_ = false;
};

// Whether the program runs under Wine, whose ntdll says its version.
bool under_wine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Whether the console `console` takes terminal sequences; leaves its mode as it was.
bool takes_sequences(HANDLE console) {
  DWORD mode = 0;
  if (!GetConsoleMode(console, &mode)) return false;
  if (!SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) return false;
  SetConsoleMode(console, mode);
  return true;
}

}  // namespace

std::unique_ptr<Terminal> Terminal::Take(int output_fd, bool take_full_screen) {
  const HANDLE console = static_cast<HANDLE>(console_handle(output_fd));
  if (console == nullptr || output != nullptr) return nullptr;
  // The keyboard, even when standard input is a file.
  const HANDLE keyboard =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (keyboard == INVALID_HANDLE_VALUE) return nullptr;
  if (!GetConsoleMode(console, &saved_output_mode) ||
      !GetConsoleMode(keyboard, &saved_input_mode) ||
      (take_full_screen &&
       !SetConsoleMode(console, saved_output_mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING))) {
    CloseHandle(keyboard);
    return nullptr;
  }
  output = console;
  input = keyboard;
  full_screen = take_full_screen;
  auto terminal = std::unique_ptr<Terminal>(new WindowsTerminal());
  // Keys one at a time without echo; Ctrl-C stays a signal in full screen, where the mouse is
  // reported too, Quick Edit off (it would take the clicks for selecting text).
  DWORD mode = ENABLE_WINDOW_INPUT;
  if (take_full_screen) mode |= ENABLE_PROCESSED_INPUT | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS;
  // In full screen, keys as terminal sequences where the console sends them (Windows 10 and
  // later): then a paste comes bracketed, as Windows Terminal sends it, and is no command. The
  // classic console brackets nothing: there a paste arrives as the keys it holds.
  terminal_input = take_full_screen && SetConsoleMode(input, mode | ENABLE_VIRTUAL_TERMINAL_INPUT);
  if (!terminal_input) SetConsoleMode(input, mode);
  FlushConsoleInputBuffer(input);
  if (full_screen) write_console(kTakeScreen, static_cast<DWORD>(wcslen(kTakeScreen)));
  if (terminal_input) {
    mouse_reports = !under_wine();
    const wchar_t* ask = mouse_reports ? kAskTerminalInput : kAskPaste;
    write_console(ask, static_cast<DWORD>(wcslen(ask)));
  }
  return terminal;
}

bool Terminal::TakesSequences() { return true; }

void Terminal::GiveBack() {
  // Once: the destructor that never runs would not give it back again either.
  if (output == nullptr) return;
  give_back();
  output = nullptr;
}

bool Terminal::IsTerminal(int fd) { return console_handle(fd) != nullptr; }

bool Terminal::Available(int output_fd) {
  const HANDLE console = static_cast<HANDLE>(console_handle(output_fd));
  return console != nullptr && takes_sequences(console);
}
