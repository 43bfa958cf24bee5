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

  // The next 64 random bits. Here, like Below, so that the generators' loops inline it.
  uint64_t Next() {
    const uint64_t result = rotate_left(state_[1] * 5, 7) * 9;
    const uint64_t shifted = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= shifted;
    state_[3] = rotate_left(state_[3], 45);
    return result;
  }

  // A number from 0 to bound - 1, each as likely as the others; `bound` must not be 0.
  uint32_t Below(uint32_t bound) {
    // Lemire's multiply-shift (2019): the high half of a 32-bit random number times `bound` is
    // below `bound`; the low halves that would make some results likelier than others are
    // rejected, which happens rarely for the small bounds used here.
    uint64_t product = (Next() >> 32) * bound;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < bound) {
      const uint32_t threshold = (0u - bound) % bound;
      while (low < threshold) {
        product = (Next() >> 32) * bound;
        low = static_cast<uint32_t>(product);
      }
    }
    return static_cast<uint32_t>(product >> 32);
  }

  static uint64_t rotate_left(uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
  }

 private:
  uint64_t state_[4];
};

// A seed that differs from run to run: std::random_device mixed with the clock, since on some
// platforms random_device is not random.
uint64_t fresh_seed();

#endif  // MAZE_GENERATE_RANDOM_H_
