// A clock that moves only when the program lets time pass: Wait(s) advances it by s, Idle()
// by kIdleStep_s (10 ms), so a 20-second prompt timeout costs no real time.
#pragma once

#include <cstdint>

#include "platform/clock/clock.h"

namespace platform {

class VirtualClock : public Clock {
 public:
  static constexpr double kIdleStep_s = 0.01;

  // Starts at the host's current local date and time.
  VirtualClock();
  explicit VirtualClock(const DateTime& start);

  double SecondsSinceMidnight() override;
  DateTime Now() override;
  void Set(const DateTime& when) override;
  void Wait(double seconds) override;
  void Idle() override;

  // For tests: moves time on without counting it as a wait.
  void Advance(double seconds) { Wait(seconds); }
  // Total seconds let pass through Wait and Idle since the start.
  double Elapsed() const { return elapsed_s_; }

 private:
  // CivilSeconds of the current moment in whole microseconds, so that thousands of idle steps
  // add up exactly.
  std::int64_t now_us_;
  double elapsed_s_ = 0;
  // The date of day `date_day_` (days since 1970-01-01), kept for the next Now() that day.
  bool date_made_ = false;
  std::int64_t date_day_ = 0;
  DateTime date_;
  // The time of day and Now() as last made, and the moment they were made for.
  void Refresh();
  bool now_made_ = false;
  std::int64_t now_made_us_ = 0;
  double in_day_s_ = 0;
  DateTime now_;
};

}  // namespace platform
