// The stack protector's canary and its failure, for the MinGW build. GCC's own (libssp) draws
// the canary with CryptGenRandom, which loads the whole CryptoAPI into every run (rsaenh,
// crypt32 and through them user32 and gdi32): under Wine, half of the program's start-up
// time. The system's preferred generator gives a canary as random without them. Linked into the
// program itself, so that libssp's object that defines the same names is never pulled in.
#include <windows.h>
// bcrypt.h needs what windows.h declares.
#include <bcrypt.h>

#include <cstdint>

extern "C" {

uintptr_t __stack_chk_guard;

[[noreturn]] void __stack_chk_fail() {
  static const char kMessage[] = "*** stack smashing detected ***: terminated\n";
  DWORD written;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), kMessage, sizeof kMessage - 1, &written, nullptr);
  TerminateProcess(GetCurrentProcess(), 3);
  for (;;) {
  }
}

}  // extern "C"

namespace {

// Runs before the C++ constructors, none of which is protected while it changes the canary.
__attribute__((constructor(101), no_stack_protector)) void draw_canary() {
  if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&__stack_chk_guard),
                                      sizeof __stack_chk_guard,
                                      BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
    // What the Microsoft compiler's own cookie is drawn from.
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    FILETIME time;
    GetSystemTimeAsFileTime(&time);
    __stack_chk_guard = static_cast<uintptr_t>(counter.QuadPart) ^
                        (static_cast<uintptr_t>(time.dwHighDateTime) << 32) ^
                        time.dwLowDateTime ^ GetCurrentProcessId() ^
                        (static_cast<uintptr_t>(GetCurrentThreadId()) << 16);
  }
}

}  // namespace
