#include "generate/random.h"

#include <chrono>
#include <random>

namespace {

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

uint64_t fresh_seed() {
  std::random_device device;
  const uint64_t from_device = (static_cast<uint64_t>(device()) << 32) ^ device();
  const uint64_t from_clock =
      static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  return from_device ^ Random::rotate_left(from_clock, 17);
}
