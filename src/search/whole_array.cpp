/*
 * Hands out raw memory for arrays, from mmap on Linux and from operator new elsewhere or under
 * AddressSanitizer; each release matches its own allocator.
 */
#include "search/whole_array.h"

#include <new>

// Under AddressSanitizer the memory comes from operator new, whose bounds it checks.
#if defined(__SANITIZE_ADDRESS__)
#define MAZE_CHECKED_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MAZE_CHECKED_MEMORY 1
#endif
#endif

#if defined(__linux__) && !defined(MAZE_CHECKED_MEMORY)
#include <sys/mman.h>

void* allocate_whole(size_t bytes) {
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  // mmap reports failure as MAP_FAILED, not null; a length of zero fails too.
  if (memory == MAP_FAILED) throw std::bad_alloc();
  return memory;
}

// Needs the length given to mmap, or some pages stay mapped.
void release_whole(void* memory, size_t bytes) { munmap(memory, bytes); }

#else

void* allocate_whole(size_t bytes) { return ::operator new(bytes); }

void release_whole(void* memory, size_t) { ::operator delete(memory); }

#endif  // __linux__ && !MAZE_CHECKED_MEMORY
