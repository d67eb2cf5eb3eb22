// A repeatable uniform generator: the same seed gives the same sequence on every machine.
#pragma once

#include <cstdint>

#include "platform/random/random.h"

namespace platform {

class SeededRandom : public Random {
 public:
  explicit SeededRandom(double seed = 0) { Reseed(seed); }

  double Uniform() override;
  void Reseed(double seed) override;

 private:
  std::uint64_t state_ = 0;
};

}  // namespace platform
