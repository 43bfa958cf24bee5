#include "console/out_of_memory.h"

#ifdef __linux__
#include <alloca.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#endif  // __linux__
#ifndef _WIN32
#include <unistd.h>
#endif  // _WIN32

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>
#include <string_view>

#include "console/error_line.h"
#include "terminal/terminal.h"
#include "text/texts.h"

namespace {

// What the end may need once memory has run out: room for the line, the unwinding's exception
// objects and the strings of the reports the unwinding passes. A block this large is mapped on
// its own, so freeing it gives the room back to the system at once.
constexpr size_t kReserve = 1 << 20;
std::atomic<char*> reserve{nullptr};

void free_reserve() { delete[] reserve.exchange(nullptr); }

// The band threads may run out side by side: the reserve is freed once, by whichever is first.
void on_allocation_failure() {
  free_reserve();
  throw std::bad_alloc();
}

std::terminate_handler runtime_terminate = nullptr;

// Ends the program where a failed allocation's exception could not travel to run(): the
// terminal back first, so that the line lands on the shell's screen, not the full screen's.
[[noreturn]] void end_out_of_memory() {
  Terminal::GiveBack();
  report_out_of_memory();
  std::_Exit(1);
}

[[noreturn]] void on_terminate() {
  if (const std::exception_ptr failure = std::current_exception()) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
      end_out_of_memory();
    } catch (const std::length_error&) {
      end_out_of_memory();
    } catch (...) {
    }
  }
  runtime_terminate();
  std::abort();
}

#ifdef __linux__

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

// The main thread's stack is mapped as it deepens, from the same address space as the heap: under
// a limit of it (ulimit -v) a call that finds no room ends the program by SIGSEGV, which no
// handler can turn into the line. Deepened here at the start to four times what any run was seen
// to use (256 KiB), or half the stack's own limit where that is less, its pages then given
// back: the mapping stays, and a deep call later needs no new room. False, with nothing done,
// where the address space has no room for it.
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
  for (size_t at = depth; at > 0; at -= page) deepest[at - 1] = 0;
  const uintptr_t low = (reinterpret_cast<uintptr_t>(deepest) + page - 1) / page * page;
  const uintptr_t high = (reinterpret_cast<uintptr_t>(deepest) + depth) / page * page;
  if (high > low) madvise(reinterpret_cast<void*>(low), high - low, MADV_DONTNEED);
  return true;
}

#else

// Elsewhere (Windows) the main thread's stack is reserved whole when the program starts.
bool deepen_stack() { return true; }

#endif  // __linux__

}  // namespace

bool prepare_for_out_of_memory() {
  if (!deepen_stack()) {
    report_out_of_memory();
    return false;
  }
  // Without the reserve the end still works, only with less room.
  reserve = new (std::nothrow) char[kReserve];
  std::set_new_handler(on_allocation_failure);
  runtime_terminate = std::set_terminate(on_terminate);
  return true;
}

#ifdef _WIN32

void report_out_of_memory() {
  free_reserve();
  try {
    // Through the writer that gives a console UTF-16.
    report_error(Text::kOutOfMemory);
  } catch (const std::bad_alloc&) {
    // Nothing left even for the line: the exit status says it alone.
  }
}

#else

void report_out_of_memory() {
  free_reserve();
  // Put together without the heap, which may have nothing left, not even for an exception.
  const std::string_view text = text_bytes(Text::kOutOfMemory, output_charset(2));
  char line[256] = "maze: ";
  const size_t length = std::min(text.size(), sizeof line - 8);
  std::memcpy(line + 6, text.data(), length);
  line[6 + length] = '\n';
  const char* at = line;
  size_t left = 7 + length;
  while (left > 0) {
    const ssize_t count = write(2, at, left);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    at += count;
    left -= static_cast<size_t>(count);
  }
}

#endif  // _WIN32
