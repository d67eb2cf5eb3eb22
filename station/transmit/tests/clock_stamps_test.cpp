/*
 * Checks the clock stamps built from a date and time, the HF flag, the PC clock's kind and the
 * time zone. One table drives a single loop, and each row names its case so that a failure can be
 * traced to it.
 */
#include "station/transmit/clock_stamps.h"

#include <gtest/gtest.h>

namespace station {
namespace {

// The rows pin down when the shift to UTC applies: only on HF with a local clock. The stamp ends
// in "z" for UTC digits and in "/" for VHF local time.
TEST(ClockStamps, LocalAndUtcClocksOnHfAndVhf) {
  struct Case {
    const char* name;
    platform::DateTime now;
    bool hf;
    bool utc_clock;
    double zone_h;
    const char* day_hour_minute;
    const char* stamp;
  };
  // The zone is subtracted: 21:30 at -5 becomes 26:30, so 02:30 on the 16th, "160230". East of
  // Greenwich it runs backwards: 00:10 at 5.75 is 18:25 on the 4th.
  const Case cases[] = {
      {"HF local EST evening", {2026, 6, 15, 21, 30, 0}, true, false, -5, "160230", "160230z"},
      {"VHF local keeps local time",
       {2026, 6, 15, 21, 30, 0},
       false,
       false,
       -5,
       "152130",
       "152130/"},
      {"hour 19 plus 5 is 00 of the next day",
       {2026, 6, 15, 19, 5, 0},
       true,
       false,
       -5,
       "160005",
       "160005z"},
      {"UTC clock on HF is not shifted",
       {2026, 6, 15, 21, 30, 0},
       true,
       true,
       -5,
       "152130",
       "152130z"},
      {"UTC clock on VHF", {2026, 6, 15, 21, 30, 0}, false, true, -5, "152130", "152130z"},
      {"year end carries into January",
       {2026, 12, 31, 21, 30, 0},
       true,
       false,
       -5,
       "010230",
       "010230z"},
      {"30-day month", {2026, 4, 30, 23, 59, 0}, true, false, -5, "010459", "010459z"},
      {"February of a common year", {2026, 2, 28, 22, 0, 0}, true, false, -5, "010300", "010300z"},
      {"February of a leap year", {2024, 2, 28, 22, 0, 0}, true, false, -5, "290300", "290300z"},
      {"east of Greenwich back into the last month",
       {2024, 3, 1, 1, 0, 0},
       true,
       false,
       2,
       "292300",
       "292300z"},
      {"half-hour zone east", {2026, 7, 5, 10, 15, 0}, true, false, 5.5, "050445", "050445z"},
      {"half-hour zone west past midnight",
       {2026, 7, 5, 22, 45, 0},
       true,
       false,
       -3.5,
       "060215",
       "060215z"},
      {"quarter-hour zone", {2026, 7, 5, 0, 10, 0}, true, false, 5.75, "041825", "041825z"},
  };
  for (const Case& c : cases) {
    const ClockStamps s = BuildClockStamps(c.now, c.hf, c.utc_clock, c.zone_h);
    EXPECT_EQ(s.day_hour_minute, c.day_hour_minute) << c.name;
    // Same digits with a trailing blank, whatever suffix the stamp carries.
    EXPECT_EQ(s.day_time_field, std::string(c.day_hour_minute) + " ") << c.name;
    EXPECT_EQ(s.time_stamp, c.stamp) << c.name;
  }
}

}  // namespace
}  // namespace station
