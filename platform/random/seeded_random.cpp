/*
 * Steps a 64-bit state and mixes it into uniform doubles; Reseed derives that state from a
 * double's bit pattern.
 */
#include "platform/random/seeded_random.h"

#include <cmath>
#include <cstring>

namespace platform {

// splitmix64: small, fast, and the same everywhere.
double SeededRandom::Uniform() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits fit a double exactly, so the largest result stays below 1.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

void SeededRandom::Reseed(double seed) {
  // NaN and the infinities all act as seed 0.
  if (!std::isfinite(seed)) seed = 0;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &seed, sizeof bits);
  state_ = bits ^ 0x5DEECE66Dull;
}

}  // namespace platform
