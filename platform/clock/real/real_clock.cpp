/*
 * Reads the host's clock afresh for each query and adds one stored offset, so a time given to Set
 * runs on from there. The waiting methods block the calling thread and leave the offset alone.
 */
#include "platform/clock/real/real_clock.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace platform {

double RealClock::NowCivil() const {
  return CivilSeconds(HostNow()) + offset_s_;
}

double RealClock::SecondsSinceMidnight() {
  const double now = NowCivil();
  // Using floor keeps the result from going negative for dates before 1970.
  return now - std::floor(now / 86400.0) * 86400.0;
}

DateTime RealClock::Now() {
  return FromCivilSeconds(NowCivil());
}

void RealClock::Set(const DateTime& when) {
  const double target = CivilSeconds(when);
  // Setting 12:00 while the host says 11:30 on the same day stores 1800.
  if (std::isfinite(target)) offset_s_ = target - CivilSeconds(HostNow());
}

void RealClock::Wait(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return;
  if (seconds > 3600) seconds = 3600;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void RealClock::BetweenPasses() {
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void RealClock::Idle() {
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace platform
