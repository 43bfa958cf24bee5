// Bands side by side on Windows: threads of the Windows API (the MinGW runtime the program is
// built with has no std::thread), made the first time a picture is read in bands and kept
// waiting for the next picture's bands until the program ends.
#include <windows.h>

#include <algorithm>
#include <exception>

#include "scan/band_run.h"
#include "scan/side_by_side.h"

namespace {

// The threads that take bands, and the one run of bands they take them from.
class Workers {
 public:
  // Runs the bands as run_side_by_side says, with `count` - 1 threads or as many as could be
  // made; on this thread alone where a run is already going (a band that runs bands itself).
  void Run(size_t count, BandRun::Work work, void* context) {
    AcquireSRWLockExclusive(&lock_);
    if (run_.running()) {
      ReleaseSRWLockExclusive(&lock_);
      run_alone(count, work, context);
      return;
    }
    for (size_t made = threads_; made + 1 < count; ++made) {
      HANDLE thread = CreateThread(nullptr, 0, &Workers::Serve, this, 0, nullptr);
      if (thread == nullptr) break;  // this thread takes the bands no thread was made for
      CloseHandle(thread);
      ++threads_;
    }
    try {
      run_.Start(count, work, context);
    } catch (...) {
      // The lock is no object that lets itself go on the way out.
      ReleaseSRWLockExclusive(&lock_);
      throw;
    }
    WakeAllConditionVariable(&wake_);
    Take();
    while (!run_.done()) SleepConditionVariableSRW(&done_, &lock_, INFINITE, 0);
    const std::exception_ptr failure = run_.Finish();
    ReleaseSRWLockExclusive(&lock_);
    if (failure) std::rethrow_exception(failure);
  }

 private:
  // Takes bands of the run until none is left, the lock held between them.
  void Take() {
    while (run_.waiting()) {
      const size_t band = run_.Take();
      ReleaseSRWLockExclusive(&lock_);
      const std::exception_ptr failure = run_.RunBand(band);
      AcquireSRWLockExclusive(&lock_);
      if (run_.End(band, failure)) WakeConditionVariable(&done_);
    }
  }

  static DWORD WINAPI Serve(void* opaque) {
    Workers& workers = *static_cast<Workers*>(opaque);
    AcquireSRWLockExclusive(&workers.lock_);
    for (;;) {
      while (!workers.run_.waiting()) {
        SleepConditionVariableSRW(&workers.wake_, &workers.lock_, INFINITE, 0);
      }
      workers.Take();
    }
  }

  SRWLOCK lock_ = SRWLOCK_INIT;
  CONDITION_VARIABLE wake_ = CONDITION_VARIABLE_INIT, done_ = CONDITION_VARIABLE_INIT;
  size_t threads_ = 0;
  BandRun run_;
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
