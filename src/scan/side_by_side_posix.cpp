// Bands side by side on POSIX: threads made the first time a picture is read in bands, kept
// waiting for the next picture's bands until the program ends.
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "scan/side_by_side.h"

namespace {

// The threads that take bands, and the one run of bands they take them from.
class Workers {
 public:
  // Runs the bands as run_side_by_side says, with `count` - 1 threads or as many as could be
  // made; on this thread alone where a run is already going (a band that runs bands itself).
  void Run(size_t count, void (*work)(void*, size_t), void* context) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (running_) {
      lock.unlock();
      RunAlone(count, work, context);
      return;
    }
    running_ = true;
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
        }
      }
      pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    work_ = work;
    context_ = context;
    count_ = count;
    next_ = 0;
    ended_ = 0;
    failures_.assign(count, nullptr);
    lock.unlock();
    wake_.notify_all();
    lock.lock();
    Take(lock);
    done_.wait(lock, [&] { return ended_ == count_; });
    running_ = false;
    std::exception_ptr failure;
    for (const std::exception_ptr& band : failures_) {
      if (band && !failure) failure = band;
    }
    failures_.clear();
    lock.unlock();
    if (failure) std::rethrow_exception(failure);
  }

 private:
  static void RunAlone(size_t count, void (*work)(void*, size_t), void* context) {
    for (size_t band = 0; band < count; ++band) work(context, band);
  }

  // Takes bands of the run until none is left, `lock` held between them.
  void Take(std::unique_lock<std::mutex>& lock) {
    while (next_ < count_) {
      const size_t band = next_++;
      lock.unlock();
      try {
        work_(context_, band);
      } catch (...) {
        lock.lock();
        failures_[band] = std::current_exception();
        lock.unlock();
      }
      lock.lock();
      if (++ended_ == count_) done_.notify_one();
    }
  }

  void Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return next_ < count_; });
      Take(lock);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  bool running_ = false;
  size_t threads_ = 0;
  void (*work_)(void*, size_t) = nullptr;
  void* context_ = nullptr;
  size_t count_ = 0, next_ = 0, ended_ = 0;
  std::vector<std::exception_ptr> failures_;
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
