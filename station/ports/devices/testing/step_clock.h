// The clock of the stand-in devices' tests: it moves only when the test moves it (`now_s`,
// seconds since midnight) or the code under test waits. Now() is that moment of 25 Dec 2026,
// for the devices that pace themselves by the civil time.
#pragma once

#include "platform/clock/clock.h"

namespace tncsim::testing {

class StepClock : public platform::Clock {
 public:
  explicit StepClock(double start_s) : now_s(start_s) {}

  double SecondsSinceMidnight() override { return now_s; }
  platform::DateTime Now() override {
    return platform::FromCivilSeconds(platform::CivilSeconds({2026, 12, 25, 0, 0, 0}) + now_s);
  }
  void Set(const platform::DateTime&) override {}
  void Wait(double seconds) override { now_s += seconds; }
  void Idle() override { now_s += 0.01; }

  double now_s;
};

}  // namespace tncsim::testing
