// One run of bands (see side_by_side.h) as the platforms' threads take them: which band is
// next, how many have ended, and each band's failure. Its calls are made under the platform's
// lock, except RunBand, which the band's own thread makes between taking it and ending it.
#ifndef MAZE_SCAN_BAND_RUN_H_
#define MAZE_SCAN_BAND_RUN_H_

#include <cstddef>
#include <exception>
#include <vector>

class BandRun {
 public:
  using Work = void (*)(void* context, size_t band);

  // Starts a run of `count` bands of `work`; throws std::bad_alloc, with no run started, where
  // the bands' failures find no room.
  void Start(size_t count, Work work, void* context) {
    failures_.assign(count, nullptr);
    running_ = true;
    work_ = work;
    context_ = context;
    count_ = count;
    next_ = ended_ = 0;
  }

  // Whether a run is going (a band that runs bands is in one).
  bool running() const { return running_; }
  // Whether a band is left to take, and whether every band has ended.
  bool waiting() const { return next_ < count_; }
  bool done() const { return ended_ == count_; }

  // The band taken next.
  size_t Take() { return next_++; }

  // Runs `band`; its failure, if it threw.
  std::exception_ptr RunBand(size_t band) const {
    try {
      work_(context_, band);
    } catch (...) {
      return std::current_exception();
    }
    return nullptr;
  }

  // Ends `band` with `failure`; whether it was the last to end.
  bool End(size_t band, std::exception_ptr failure) {
    failures_[band] = failure;
    return ++ended_ == count_;
  }

  // Ends the run, every band done; the first band's failure, in band order, if any.
  std::exception_ptr Finish() {
    running_ = false;
    std::exception_ptr failure;
    for (const std::exception_ptr& band : failures_) {
      if (band && !failure) failure = band;
    }
    failures_.clear();
    return failure;
  }

 private:
  bool running_ = false;
  Work work_ = nullptr;
  void* context_ = nullptr;
  size_t count_ = 0, next_ = 0, ended_ = 0;
  std::vector<std::exception_ptr> failures_;
};

// Runs `count` bands of `work` one after another on this thread, as a run already going does the
// runs its bands start; the first failure thrown again after all have ended.
inline void run_alone(size_t count, BandRun::Work work, void* context) {
  BandRun run;
  run.Start(count, work, context);
  while (run.waiting()) {
    const size_t band = run.Take();
    run.End(band, run.RunBand(band));
  }
  if (const std::exception_ptr failure = run.Finish()) std::rethrow_exception(failure);
}

#endif  // MAZE_SCAN_BAND_RUN_H_
