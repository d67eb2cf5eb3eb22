/*
 * Builds GGA and VTG sentences by cutting fixed columns out of a station record. Nothing is parsed
 * or range-checked, so the text goes out exactly as the record holds it.
 */
#include "station/gps/selected_station.h"

#include <cmath>
#include <cstdio>

#include "common/basic_string.h"

namespace station::gps {
namespace {

constexpr int kAltitudeAfterColumn = 44;

std::string TimeField(const platform::DateTime& now, double time_zone_h) {
  int hour = static_cast<int>(std::floor(now.hour + time_zone_h));
  // The sum can leave 0-23 on either side: hour 2 in zone -5 gives -3, which % leaves at -3, so 24
  // is added before the second remainder to reach 21.
  hour = ((hour % 24) + 24) % 24;
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%02d", hour, now.minute,
                static_cast<int>(std::floor(now.second)));
  return text;
}

// The six characters after "/A=" when it stands after column 44.
std::string Altitude(const common::Record80& record) {
  const long at = common::Instr(record.View(), "/A=", kAltitudeAfterColumn + 1);
  if (at == 0) return {};
  return std::string(record.Mid(at + 3, 6));
}

}  // namespace

SelectedStationSentences SelectedStationNmea(const common::Record80& record,
                                             const platform::DateTime& now, double time_zone_h) {
  SelectedStationSentences out;
  out.gga = "$GPGGA," + TimeField(now, time_zone_h) + "," + std::string(record.Mid(26, 7)) + ",N," +
            std::string(record.Mid(35, 8)) + ",W,1,,," + Altitude(record) + ",F,,,,\r\n";
  // Slashes in both places mark a course and speed such as 090/025/ in columns 45 to 52.
  if (record.At(48) == '/' && record.At(52) == '/') {
    out.vtg = "$GPVTG," + std::string(record.Mid(45, 3)) + ",T,,M," +
              std::string(record.Mid(49, 3)) + ",N,,K\r\n";
  }
  return out;
}

}  // namespace station::gps
