// Bands side by side on Windows: threads of the Windows API (the MinGW runtime the program is
// built with has no std::thread), made the first time a picture is read in bands and kept
// waiting for the next picture's bands until the program ends.
#include <windows.h>

#include <algorithm>
#include <exception>
#include <vector>

#include "scan/side_by_side.h"

namespace {

// The threads that take bands, and the one run of bands they take them from.
class Workers {
 public:
  // Runs the bands as run_side_by_side says, with `count` - 1 threads or as many as could be
  // made; on this thread alone where a run is already going (a band that runs bands itself).
  void Run(size_t count, void (*work)(void*, size_t), void* context) {
    AcquireSRWLockExclusive(&lock_);
    if (running_) {
      ReleaseSRWLockExclusive(&lock_);
      for (size_t band = 0; band < count; ++band) work(context, band);
      return;
    }
    running_ = true;
    for (size_t made = threads_; made + 1 < count; ++made) {
      HANDLE thread = CreateThread(nullptr, 0, &Workers::Serve, this, 0, nullptr);
      if (thread == nullptr) break;  // this thread takes the bands no thread was made for
      CloseHandle(thread);
      ++threads_;
    }
    work_ = work;
    context_ = context;
    count_ = count;
    next_ = 0;
    ended_ = 0;
    failures_.assign(count, nullptr);
    WakeAllConditionVariable(&wake_);
    Take();
    while (ended_ != count_) SleepConditionVariableSRW(&done_, &lock_, INFINITE, 0);
    running_ = false;
    std::exception_ptr failure;
    for (const std::exception_ptr& band : failures_) {
      if (band && !failure) failure = band;
    }
    failures_.clear();
    ReleaseSRWLockExclusive(&lock_);
    if (failure) std::rethrow_exception(failure);
  }

 private:
  // Takes bands of the run until none is left, the lock held between them.
  void Take() {
    while (next_ < count_) {
      const size_t band = next_++;
      ReleaseSRWLockExclusive(&lock_);
      std::exception_ptr failure;
      try {
        work_(context_, band);
      } catch (...) {
        failure = std::current_exception();
      }
      AcquireSRWLockExclusive(&lock_);
      failures_[band] = failure;
      if (++ended_ == count_) WakeConditionVariable(&done_);
    }
  }

  static DWORD WINAPI Serve(void* opaque) {
    Workers& workers = *static_cast<Workers*>(opaque);
    AcquireSRWLockExclusive(&workers.lock_);
    for (;;) {
      while (workers.next_ >= workers.count_) {
        SleepConditionVariableSRW(&workers.wake_, &workers.lock_, INFINITE, 0);
      }
      workers.Take();
    }
  }

  SRWLOCK lock_ = SRWLOCK_INIT;
  CONDITION_VARIABLE wake_ = CONDITION_VARIABLE_INIT, done_ = CONDITION_VARIABLE_INIT;
  bool running_ = false;
  size_t threads_ = 0;
  void (*work_)(void*, size_t) = nullptr;
  void* context_ = nullptr;
  size_t count_ = 0, next_ = 0, ended_ = 0;
  std::vector<std::exception_ptr> failures_;
};

}  // namespace

size_t band_processors() {
  static const size_t processors =
      std::max<size_t>(1, std::min<size_t>(16, GetActiveProcessorCount(ALL_PROCESSOR_GROUPS)));
  return processors;
}

void run_side_by_side(size_t count, void (*work)(void*, size_t), void* context) {
  // Never destroyed: its threads wait on it until the process ends them.
  static Workers* const workers = new Workers;
  workers->Run(count, work, context);
}
