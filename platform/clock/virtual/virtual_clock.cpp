#include "platform/clock/virtual/virtual_clock.h"

#include <cmath>

namespace platform {
namespace {

constexpr std::int64_t kDay_us = 86400LL * 1000000LL;

std::int64_t ToMicros(double seconds) {
  return std::llround(seconds * 1e6);
}

}  // namespace

VirtualClock::VirtualClock() : VirtualClock(HostNow()) {}

VirtualClock::VirtualClock(const DateTime& start) : now_us_(0) {
  Set(start);
}

double VirtualClock::SecondsSinceMidnight() {
  Refresh();
  return in_day_s_;
}

DateTime VirtualClock::Now() {
  Refresh();
  return now_;
}

void VirtualClock::Refresh() {
  // Between two waits the time stands still, however often it is asked for (the decoder asks
  // several times a line).
  if (now_made_ && now_made_us_ == now_us_) return;
  std::int64_t r = now_us_ % kDay_us;
  if (r < 0) r += kDay_us;
  in_day_s_ = static_cast<double>(r) / 1e6;
  const std::int64_t day = (now_us_ - r) / kDay_us;
  // The calendar date changes once a day.
  if (!date_made_ || day != date_day_) {
    date_ = FromCivilSeconds(static_cast<double>(day) * 86400.0);
    date_day_ = day;
    date_made_ = true;
  }
  DateTime t = date_;
  t.hour = static_cast<int>(in_day_s_ / 3600);
  t.minute = static_cast<int>((in_day_s_ - t.hour * 3600.0) / 60);
  t.second = in_day_s_ - t.hour * 3600.0 - t.minute * 60.0;
  now_ = t;
  now_made_us_ = now_us_;
  now_made_ = true;
}

void VirtualClock::Set(const DateTime& when) {
  const double s = CivilSeconds(when);
  if (std::isfinite(s) && std::abs(s) < 1e12) now_us_ = ToMicros(s);
}

void VirtualClock::Wait(double seconds) {
  // A negative or absurd delay lets no time pass (a bad setting must not run the clock away).
  if (!std::isfinite(seconds) || seconds <= 0 || seconds > 1e7) return;
  now_us_ += ToMicros(seconds);
  elapsed_s_ += seconds;
}

void VirtualClock::Idle() {
  Wait(kIdleStep_s);
}

}  // namespace platform
