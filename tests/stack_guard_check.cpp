// The Windows program's stack protector, with the canary it draws itself: prints the canary,
// and with an argument copies it into a buffer of 8 bytes, which a longer one overruns.
//   stack_guard_check.exe [TEXT]
#include <cstdint>
#include <cstdio>
#include <cstring>

extern "C" uintptr_t __stack_chk_guard;

namespace {

__attribute__((noinline)) void copy(const char* text) {
  char buffer[8];
  std::strcpy(buffer, text);
  std::printf("%s\n", buffer);
}

}  // namespace

int main(int argc, char** argv) {
  std::printf("%016llx\n", static_cast<unsigned long long>(__stack_chk_guard));
  std::fflush(stdout);
  if (argc > 1) copy(argv[1]);
  return 0;
}
