// Bands side by side on POSIX: threads made the first time a picture is read in bands, kept
// waiting for the next picture's bands until the program ends.
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "scan/band_run.h"
#include "scan/side_by_side.h"

namespace {

// The threads that take bands, and the one run of bands they take them from.
class Workers {
 public:
  // Runs the bands as run_side_by_side says, with `count` - 1 threads or as many as could be
  // made; on this thread alone where a run is already going (a band that runs bands itself).
  void Run(size_t count, BandRun::Work work, void* context) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (run_.running()) {
      lock.unlock();
      run_alone(count, work, context);
      return;
    }
    if (threads_ + 1 < count) {
      // The threads are made with every signal blocked, and keep them blocked: a signal for
      // the process (a key's interrupt, a resized terminal) goes to this thread, whose reads it
      // must interrupt, and a handler never runs beside this thread's own writes.
      sigset_t every, before;
      sigfillset(&every);
      pthread_sigmask(SIG_BLOCK, &every, &before);
      for (size_t made = threads_; made + 1 < count; ++made) {
        try {
          std::thread([this] { Serve(); }).detach();
          ++threads_;
        } catch (const std::system_error&) {
          break;  // this thread takes the bands no thread was made for
        } catch (const std::bad_alloc&) {
          break;  // no memory for a thread's state: the same, the signals unblocked below
        }
      }
      pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    run_.Start(count, work, context);
    lock.unlock();
    wake_.notify_all();
    lock.lock();
    Take(lock);
    done_.wait(lock, [&] { return run_.done(); });
    const std::exception_ptr failure = run_.Finish();
    lock.unlock();
    if (failure) std::rethrow_exception(failure);
  }

 private:
  // Takes bands of the run until none is left, `lock` held between them.
  void Take(std::unique_lock<std::mutex>& lock) {
    while (run_.waiting()) {
      const size_t band = run_.Take();
      lock.unlock();
      const std::exception_ptr failure = run_.RunBand(band);
      lock.lock();
      if (run_.End(band, failure)) done_.notify_one();
    }
  }

  void Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return run_.waiting(); });
      Take(lock);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  size_t threads_ = 0;
  BandRun run_;
};

}  // namespace

size_t band_processors() {
  static const size_t processors = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  return processors;
}

void run_side_by_side(size_t count, void (*work)(void*, size_t), void* context) {
  // Never destroyed: its threads wait on it until the process ends them.
  static Workers* const workers = new Workers;
  workers->Run(count, work, context);
}
