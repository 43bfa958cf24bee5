// Bands side by side on POSIX: a std::thread for each but the first.
#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include "scan/side_by_side.h"

Bands bands_of(size_t items, size_t least) {
  const size_t cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  return {items, std::max<size_t>(1, std::min(cores, items / std::max<size_t>(1, least)))};
}

void run_side_by_side(size_t count, void (*work)(void*, size_t), void* context) {
  std::vector<std::exception_ptr> failures(count);
  const auto band = [&](size_t which) {
    try {
      work(context, which);
    } catch (...) {
      failures[which] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  std::vector<size_t> here;  // the bands no thread could be made for
  threads.reserve(count);
  for (size_t which = 1; which < count; ++which) {
    try {
      threads.emplace_back(band, which);
    } catch (const std::system_error&) {
      here.push_back(which);
    }
  }
  band(0);
  for (const size_t which : here) band(which);
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}
