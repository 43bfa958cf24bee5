#include "generate/random.h"

#include <chrono>
#include <random>

namespace {

uint64_t rotate_left(uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

// SplitMix64 (Steele, Lea and Flood, 2014), which the authors of xoshiro recommend for filling
// its state from one number.
uint64_t split_mix(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15u);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}

}  // namespace

Random::Random(uint64_t seed) {
  for (uint64_t& word : state_) word = split_mix(seed);
}

uint64_t Random::Next() {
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

uint32_t Random::Below(uint32_t bound) {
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

uint64_t fresh_seed() {
  std::random_device device;
  const uint64_t from_device = (static_cast<uint64_t>(device()) << 32) ^ device();
  const uint64_t from_clock =
      static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  return from_device ^ rotate_left(from_clock, 17);
}
