/*
 * Checks the colour chosen for a weather report from the alarm limits, the distance to the view
 * centre and the relay mark in column 80. Colour 3 goes in as the ordinary colour, so getting 3
 * back means that nothing changed it.
 */
#include "station/weather/weather_alarm.h"

#include <gtest/gtest.h>

#include <string>

namespace station {
namespace {

common::Record80 Report(const std::string& weather) {
  common::Record80 r("KB3WX");
  r.Put(26, "3855.12N/07702.34W");
  // With the weather at column 44, the wind speed falls in columns 49-51 and the temperature
  // letter in 53.
  r.Put(44, weather);
  return r;
}

const WeatherAlarmPlace kNearCentre{38.9, 77.0, 39.0, 77.5};

TEST(WeatherAlarmTest, LimitsRaiseTheAlarmColour) {
  struct Case {
    const char* name;
    std::string weather;
    WeatherAlarmLimits limits;
    int expected;
  };
  WeatherAlarmLimits hot;
  hot.high_temp_f = 95;
  WeatherAlarmLimits cold;
  cold.low_temp_f = 32;
  WeatherAlarmLimits no_wind;
  // Zero switches the wind alarm off, so even 120 mph leaves the colour alone.
  no_wind.wind_mph = 0;
  WeatherAlarmLimits wet;
  wet.rain_tenths = 10;
  // The high limit is inclusive (95 alarms at 95), the low one is not (32 passes at 32).
  const Case cases[] = {
      {"defaults, ordinary weather", "_270/010/T075/R001p002", {}, 3},
      {"defaults, 99 mph wind", "_270/099/T075/R001p002", {}, 12},
      {"wind alarm off", "_270/120/T075/R001p002", no_wind, 3},
      {"hot", "_270/010/T095/R001p002", hot, 12},
      {"hot, lower case t", "_270/010/t096", hot, 12},
      {"cold", "_270/010/T031", cold, 12},
      {"not cold", "_270/010/T032", cold, 3},
      {"rain at the limit", "_270/010/T075/R10", wet, 12},
      {"rain below", "_270/010/T075/R09", wet, 3},
      {"no digits after T", "_270/010/Tx", hot, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WeatherAlarmColour(Report(c.weather), kNearCentre, c.limits, 3), c.expected);
  }
}

TEST(WeatherAlarmTest, OutsideTheRangeOnlyTheRelayMarkCounts) {
  WeatherAlarmLimits near;
  near.range_miles = 30;  // half a degree
  const WeatherAlarmPlace far{38.9, 77.0, 40.0, 77.0};
  EXPECT_EQ(WeatherAlarmColour(Report("_270/120/T075"), far, near, 3), 3);
  common::Record80 relayed = Report("_270/010/T075");
  relayed.PutChar(80, 'w');
  EXPECT_EQ(WeatherAlarmColour(relayed, far, near, 3), 10);
  // Now 0.1 and 0.2 degrees from the centre, inside the half degree, so the wind alarm's 12
  // replaces the mark's 10.
  relayed.Put(44, "_270/120");
  EXPECT_EQ(WeatherAlarmColour(relayed, {38.9, 77.0, 39.0, 77.2}, near, 3), 12);
}

}  // namespace
}  // namespace station
