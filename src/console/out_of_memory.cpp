#include "console/out_of_memory.h"

#ifndef _WIN32
#include <unistd.h>
#endif  // _WIN32

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>
#include <string_view>

#include "console/error_line.h"
#include "console/stack_room.h"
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
