/*
 * Turns one PC clock reading into the day, hour and minute texts, shifting it to UTC first when HF
 * is on and the clock keeps local time.
 */
#include "station/transmit/clock_stamps.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace station {
namespace {

// The added 100 keeps the result at two digits for a negative n too: -1 gives 99.
std::string TwoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", ((n % 100) + 100) % 100);
  return buf;
}

}  // namespace

ClockStamps BuildClockStamps(const platform::DateTime& now, bool hf, bool pc_clock_utc,
                             double time_zone_h) {
  using namespace std::chrono;
  int day = now.day;
  int hour = now.hour;
  int minute = now.minute;
  const bool to_utc = hf && !pc_clock_utc;
  if (to_utc) {
    // Whole minutes of the shift: -5 adds 300 minutes, +5.5 takes away 330.
    const long shift_min = std::lround(-time_zone_h * 60.0);
    long minutes = hour * 60L + minute + shift_min;
    long day_shift = 0;
    // Zone -5 at 22:30 gives 1350 + 300 = 1650 minutes, which becomes 03:30 with day_shift 1. Zone
    // +5.5 at 02:00 gives -210, which becomes 20:30 with day_shift -1.
    while (minutes < 0) {
      minutes += 24 * 60;
      --day_shift;
    }
    while (minutes >= 24 * 60) {
      minutes -= 24 * 60;
      ++day_shift;
    }
    hour = static_cast<int>(minutes / 60);
    minute = static_cast<int>(minutes % 60);
    if (day_shift != 0) {
      const year_month_day date{year{now.year}, month{static_cast<unsigned>(now.month)},
                                std::chrono::day{static_cast<unsigned>(now.day)}};
      if (date.ok()) {
        // Going through sys_days lets the calendar carry the month: 31 January plus one day gives
        // day 1.
        const year_month_day moved{sys_days{date} + days{day_shift}};
        day = static_cast<int>(static_cast<unsigned>(moved.day()));
      } else {
        day += static_cast<int>(day_shift);  // a clock that gives no real date: plain shift
      }
    }
  }
  ClockStamps stamps;
  stamps.day_hour_minute = TwoDigits(day) + TwoDigits(hour) + TwoDigits(minute);
  stamps.day_time_field = stamps.day_hour_minute + " ";
  stamps.time_stamp = stamps.day_hour_minute + ((pc_clock_utc || hf) ? "z" : "/");
  return stamps;
}

}  // namespace station
