#pragma once

namespace platform {

class Random {
 public:
  virtual ~Random() = default;
  // Uniform in [0, 1).
  virtual double Uniform() = 0;
  virtual void Reseed(double seed) = 0;
};

}  // namespace platform
