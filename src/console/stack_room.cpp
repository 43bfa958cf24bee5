// Built without stack-clash probes (see CMakeLists.txt): the one alloca here is meant to reach
// its depth in one step, not a page at a time.
#include "console/stack_room.h"

#ifdef __linux__
#include <alloca.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif  // __linux__

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#ifdef __linux__

namespace {

// Whether the address space, where it is limited (ulimit -v), has room for `bytes` more.
bool room_for(size_t bytes, size_t page) {
  rlimit limit;
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
  // The pages mapped now, from the system's own count; read without the heap.
  const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  char text[64];
  const ssize_t count = read(fd, text, sizeof text - 1);
  close(fd);
  if (count <= 0) return true;
  text[count] = '\0';
  const uint64_t mapped = std::strtoull(text, nullptr, 10) * page;
  return mapped + bytes <= limit.rlim_cur;
}

}  // namespace

// Four times what any run was seen to use (256 KiB), or half the stack's own limit where that
// is less. One byte written at that depth maps the whole way down to it, and only its page
// takes memory; the system keeps the stack's limit free of other mappings below it, so the
// step lands on nothing else. Written a page at a time, as the probes would, it cost a
// millisecond on every run.
[[gnu::noinline]] bool deepen_stack() {
  constexpr size_t kDepth = 1 << 20;
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  rlimit stack;
  size_t depth = kDepth;
  if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY) {
    depth = std::min<size_t>(depth, stack.rlim_cur / 2 / page * page);
  }
  if (!room_for(depth, page)) return false;
  volatile char* const deepest = static_cast<volatile char*>(alloca(depth));
  deepest[0] = 0;
  return true;
}

#else

bool deepen_stack() { return true; }

#endif  // __linux__
