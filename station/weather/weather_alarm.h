// The weather-alarm check of one station record (a received report, or a weather station being
// drawn): it may change the drawing colour, and colour 12 is an alarm.
//
//   record columns 44-: "_270/105/T101/R12..."  with the default limits: wind 105 >= 99 -> 12
//
// The check reads the record it is given only; what it looks for is found by bounded column
// reads, so a short or odd report gives no alarm rather than a bad read.
#pragma once

#include "common/fixed_text.h"

namespace station {

struct WeatherAlarmLimits {
  double high_temp_f = 999;
  double low_temp_f = -99;
  double rain_tenths = 99;
  double wind_mph = 99;  // 0 = no wind alarm
  double range_miles = 1024;
};

inline constexpr int kWeatherAlarmColour = 12;
inline constexpr int kWideRelayColour = 10;

// The station's position and the view centre, degrees (longitude positive west).
struct WeatherAlarmPlace {
  double latitude = 0;
  double longitude = 0;
  double centre_latitude = 0;
  double centre_longitude = 0;
};

int WeatherAlarmColour(const common::Record80& record, const WeatherAlarmPlace& place,
                       const WeatherAlarmLimits& limits, int colour);

}  // namespace station
