#include "station/gps/gps_time.h"

#include <cmath>
#include <cstdio>

namespace station::gps {
namespace {

struct FieldTime {
  int hour = 0;
  int minute = 0;
  double second = 0;
};

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return !text.empty();
}

std::optional<FieldTime> ReadTimeField(std::string_view field) {
  if (field.size() < 6 || !AllDigits(field.substr(0, 6))) return std::nullopt;
  auto two = [&](std::size_t at) { return (field[at] - '0') * 10 + (field[at + 1] - '0'); };
  FieldTime t{two(0), two(2), static_cast<double>(two(4))};
  if (t.hour > 23 || t.minute > 59 || t.second > 60) return std::nullopt;
  return t;
}

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

}  // namespace

std::string GpsTimeStamp(std::string_view time_field, const platform::DateTime& pc,
                         bool pc_clock_utc, double time_zone_h) {
  const std::optional<FieldTime> t = ReadTimeField(time_field);
  if (!t) return "*******/";
  int day = pc.day;
  if (!pc_clock_utc && t->hour + time_zone_h < 0) {
    // The next day by the calendar, not by counting to 32.
    platform::DateTime next = pc;
    next.hour = 12;
    next = platform::FromCivilSeconds(platform::CivilSeconds(next) + 86400);
    day = next.day;
  }
  return "@" + TwoDigits(day) + std::string(time_field.substr(0, 4)) + "z";
}

std::optional<double> MinuteLockCorrection(std::string_view time_field,
                                           const platform::DateTime& pc) {
  const std::optional<FieldTime> t = ReadTimeField(time_field);
  if (!t) return std::nullopt;
  const double gps_s = t->minute * 60.0 + t->second;
  const double pc_s = pc.minute * 60.0 + std::floor(pc.second);
  double correction = gps_s - pc_s;
  // The clock keeps its hour, so the nearest instant with those minutes and seconds is the
  // one meant: a clock a few seconds fast near the hour must not end an hour wrong.
  if (correction > 1800) correction -= 3600;
  if (correction < -1800) correction += 3600;
  return correction;
}

}  // namespace station::gps
