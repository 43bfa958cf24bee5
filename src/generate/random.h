// Random numbers that are the same on every platform, compiler and standard library for the
// same seed: xoshiro256** (Blackman and Vigna, 2018), seeded through SplitMix64, with a
// bounded-integer mapping of our own. The standard library's distributions differ between
// implementations, so none is used.
#ifndef MAZE_GENERATE_RANDOM_H_
#define MAZE_GENERATE_RANDOM_H_

#include <cstdint>

class Random {
 public:
  // Every seed, 0 included, gives a sequence of its own.
  explicit Random(uint64_t seed);

  // The next 64 random bits.
  uint64_t Next();

  // A number from 0 to bound - 1, each as likely as the others; `bound` must not be 0.
  uint32_t Below(uint32_t bound);

 private:
  uint64_t state_[4];
};

// A seed that differs from run to run: std::random_device mixed with the clock, since on some
// platforms random_device is not random.
uint64_t fresh_seed();

#endif  // MAZE_GENERATE_RANDOM_H_
