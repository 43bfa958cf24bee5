// Bands side by side on Windows: a thread of the Windows API for each but the first (the
// MinGW runtime the program is built with has no std::thread).
#include <windows.h>

#include <algorithm>
#include <exception>
#include <vector>

#include "scan/side_by_side.h"

namespace {

struct Band {
  void (*work)(void*, size_t);
  void* context;
  size_t which;
  std::exception_ptr failure;
};

void run_band(Band& band) {
  try {
    band.work(band.context, band.which);
  } catch (...) {
    band.failure = std::current_exception();
  }
}

DWORD WINAPI band_thread(void* band) {
  run_band(*static_cast<Band*>(band));
  return 0;
}

}  // namespace

Bands bands_of(size_t items, size_t least) {
  const DWORD processors = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
  const size_t cores = std::max<size_t>(1, std::min<size_t>(8, processors));
  return {items, std::max<size_t>(1, std::min(cores, items / std::max<size_t>(1, least)))};
}

void run_side_by_side(size_t count, void (*work)(void*, size_t), void* context) {
  std::vector<Band> bands(count);
  std::vector<HANDLE> threads;
  std::vector<size_t> here = {0};  // the bands run on this thread: the first, and any no
                                   // thread could be made for
  for (size_t which = 0; which < count; ++which) {
    bands[which] = {work, context, which, nullptr};
    if (which == 0) continue;
    HANDLE thread = CreateThread(nullptr, 0, band_thread, &bands[which], 0, nullptr);
    if (thread == nullptr) {
      here.push_back(which);
    } else {
      threads.push_back(thread);
    }
  }
  for (const size_t which : here) run_band(bands[which]);
  for (size_t at = 0; at < threads.size(); at += MAXIMUM_WAIT_OBJECTS) {
    const DWORD waited =
        static_cast<DWORD>(std::min<size_t>(MAXIMUM_WAIT_OBJECTS, threads.size() - at));
    WaitForMultipleObjects(waited, &threads[at], TRUE, INFINITE);
  }
  for (HANDLE thread : threads) CloseHandle(thread);
  for (const Band& band : bands) {
    if (band.failure) std::rethrow_exception(band.failure);
  }
}
