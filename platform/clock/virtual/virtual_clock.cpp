#include "platform/clock/virtual/virtual_clock.h"

#include <cmath>

namespace platform {

VirtualClock::VirtualClock() : VirtualClock(HostNow()) {}

VirtualClock::VirtualClock(const DateTime& start) : now_s_(CivilSeconds(start)) {}

double VirtualClock::SecondsSinceMidnight() {
  return now_s_ - std::floor(now_s_ / 86400.0) * 86400.0;
}

DateTime VirtualClock::Now() {
  return FromCivilSeconds(now_s_);
}

void VirtualClock::Set(const DateTime& when) {
  const double s = CivilSeconds(when);
  if (std::isfinite(s)) now_s_ = s;
}

void VirtualClock::Wait(double seconds) {
  // A negative or absurd delay lets no time pass (a bad setting must not run the clock away).
  if (!std::isfinite(seconds) || seconds <= 0 || seconds > 1e7) return;
  now_s_ += seconds;
  elapsed_s_ += seconds;
}

void VirtualClock::Idle() {
  Wait(kIdleStep_s);
}

}  // namespace platform
