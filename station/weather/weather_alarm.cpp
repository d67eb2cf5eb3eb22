/*
 * Decides whether a station record is drawn in the alarm colour. The relay mark sets a colour
 * first, the range test can then end the check, and the temperature, wind and rain tests come
 * last, so an alarm overrides the mark. A value that cannot be read raises no alarm.
 */
#include "station/weather/weather_alarm.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "common/basic_string.h"
#include "common/number_text.h"

namespace station {
namespace {

// The number of `len` characters after the first `letter` in columns 52-77.
std::optional<double> ValueAfter(const common::Record80& record, char letter, long len,
                                 bool ignore_case) {
  const std::string area(record.Mid(52, 26));
  const std::size_t at = (ignore_case ? common::Upper(area) : area).find(letter);
  if (at == std::string::npos) return std::nullopt;
  // find counts from 0 and Mid from 1, so the character after the letter is at + 2: in "/T075" T
  // is at 1 and reading starts at 3. Only the first match is tried.
  const std::string_view digits = common::Mid(record.Mid(52, 26), static_cast<long>(at) + 2, len);
  return common::ParseWholeNumber(digits);
}

bool InRange(const WeatherAlarmPlace& p, double range_miles) {
  // Sixty miles to the degree, applied alike to latitude and longitude, so the area is a box in
  // degrees.
  const double limit = range_miles / 60;
  return std::fabs(p.latitude - p.centre_latitude) < limit &&
         std::fabs(p.longitude - p.centre_longitude) < limit;
}

bool TemperatureAlarm(const common::Record80& r, const WeatherAlarmLimits& l) {
  const auto t = ValueAfter(r, 'T', 3, true);
  return t && (*t >= l.high_temp_f || *t < l.low_temp_f);
}

bool WindAlarm(const common::Record80& r, const WeatherAlarmLimits& l) {
  // Without the zero test a limit of 0 would alarm at every readable speed. The slash confirms
  // that 49-51 is the wind speed.
  if (l.wind_mph == 0 || r.At(48) != '/') return false;
  const auto speed = common::ParseWholeNumber(r.Mid(49, 3));
  return speed && *speed >= l.wind_mph;
}

bool RainAlarm(const common::Record80& r, const WeatherAlarmLimits& l) {
  // Capital R and two digits: "R10" is 10, but "R001" reads as 0.
  const auto rain = ValueAfter(r, 'R', 2, false);
  return rain && *rain >= l.rain_tenths;
}

}  // namespace

int WeatherAlarmColour(const common::Record80& record, const WeatherAlarmPlace& place,
                       const WeatherAlarmLimits& limits, int colour) {
  if (record.At(80) == 'w') colour = kWideRelayColour;
  if (!InRange(place, limits.range_miles)) return colour;
  if (TemperatureAlarm(record, limits) || WindAlarm(record, limits) || RainAlarm(record, limits)) {
    return kWeatherAlarmColour;
  }
  return colour;
}

}  // namespace station
