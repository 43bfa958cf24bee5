// Bands run side by side: each band of every run taken exactly once, whatever the count; a
// band's failure thrown again to the caller after all have ended, and the threads still
// serving the runs after it; a band that runs bands itself running them on its own thread.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#endif  // _WIN32

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "scan/side_by_side.h"

namespace {

TEST(SideBySide, EveryItemOnceInItsBand) {
  for (size_t items = 0; items < 3000; items += 1 + items / 3) {
    for (const size_t least : {size_t{1}, size_t{7}, size_t{1000}}) {
      const Bands bands = bands_of(items, least);
      ASSERT_GE(bands.count, 1u);
      std::vector<std::atomic<int>> seen(items);
      std::vector<std::atomic<int>> band_runs(bands.count);
      side_by_side(bands, [&](size_t band, size_t first, size_t last) {
        ++band_runs[band];
        EXPECT_EQ(first, bands.first(band));
        EXPECT_EQ(last, bands.first(band + 1));
        for (size_t item = first; item < last; ++item) ++seen[item];
      });
      for (size_t band = 0; band < bands.count; ++band) {
        EXPECT_EQ(band_runs[band], 1) << items << " items, band " << band;
      }
      for (size_t item = 0; item < items; ++item) {
        EXPECT_EQ(seen[item], 1) << items << " items, item " << item;
      }
    }
  }
}

TEST(SideBySide, AFailureCarriedToTheCallerAndTheThreadsServeOn) {
  const Bands bands = bands_of(64, 1);
  for (int run = 0; run < 200; ++run) {
    std::atomic<size_t> ended{0};
    const size_t failing = static_cast<size_t>(run) % bands.count;
    try {
      side_by_side(bands, [&](size_t band, size_t, size_t) {
        if (band == failing) throw std::runtime_error("band " + std::to_string(band));
        ++ended;
      });
      ADD_FAILURE() << "run " << run << ": no failure carried";
    } catch (const std::runtime_error& failure) {
      EXPECT_EQ(failure.what(), "band " + std::to_string(failing));
    }
    EXPECT_EQ(ended, bands.count - 1) << "run " << run;
  }
}

TEST(SideBySide, BandsWithinABandRunOnItsThread) {
  const Bands outer = bands_of(16, 1), inner = bands_of(16, 1);
  std::atomic<size_t> items{0};
  side_by_side(outer, [&](size_t, size_t first, size_t last) {
    for (size_t at = first; at < last; ++at) {
      side_by_side(inner, [&](size_t, size_t from, size_t to) { items += to - from; });
    }
  });
  EXPECT_EQ(items, 16u * 16u);
}

#ifndef _WIN32
// The thread that last ran the handler of SIGUSR1.
std::atomic<pthread_t> handled_on{};
std::atomic<bool> handled{false};
void note_handler(int) {
  handled_on = pthread_self();
  handled = true;
}

// A signal for the process goes to the thread that runs the bands' caller, never to one of
// the bands' threads, which would run its handler beside the caller's writes and leave the
// caller's reads uninterrupted: held back while the caller blocks it, however long, and
// handled on the caller's thread once it lets it through.
TEST(SideBySide, SignalsGoToTheCallersThread) {
  side_by_side(bands_of(64, 1), [](size_t, size_t, size_t) {});  // the threads made
  struct sigaction action = {}, before = {};
  action.sa_handler = note_handler;
  sigemptyset(&action.sa_mask);
  sigaction(SIGUSR1, &action, &before);
  sigset_t just_this, mask;
  sigemptyset(&just_this);
  sigaddset(&just_this, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &just_this, &mask);
  handled = false;
  kill(getpid(), SIGUSR1);
  for (int wait = 0; wait < 50 && !handled; ++wait) usleep(1000);
  EXPECT_FALSE(handled) << "a band's thread took the signal";
  pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  EXPECT_TRUE(handled);
  EXPECT_TRUE(pthread_equal(handled_on.load(), pthread_self()));
  sigaction(SIGUSR1, &before, nullptr);
}
#endif  // _WIN32

}  // namespace
