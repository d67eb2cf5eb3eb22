// The host's clock. Setting the time keeps an offset inside the program; the system clock is
// never touched. Wait sleeps; Idle sleeps 10 ms, the step a virtual clock's Idle makes, so a
// polling loop (a prompt waiting for its answer) costs little and still answers a key at once.
#pragma once

#include "platform/clock/clock.h"

namespace platform {

class RealClock : public Clock {
 public:
  double SecondsSinceMidnight() override;
  DateTime Now() override;
  void Set(const DateTime& when) override;
  void Wait(double seconds) override;
  void Idle() override;
  // 20 ms: short against a key, or the TNC buffer at 9600 baud.
  void BetweenPasses() override;

 private:
  double NowCivil() const;
  double offset_s_ = 0;
};

}  // namespace platform
