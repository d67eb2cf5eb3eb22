/*
 * Works out the station's area from its own record, falling back to the map centre. Both
 * coordinates must parse, or both come from the map, so the point is never a mix of the two.
 */
#include "station/ports/station_area.h"

#include <cmath>
#include <string>

#include "common/basic_string.h"

namespace station {

std::optional<double> DegreesOfPositionText(std::string_view text, bool longitude) {
  const std::size_t degree_digits = longitude ? 3 : 2;
  if (text.size() < degree_digits + 6) return std::nullopt;
  const char hemisphere = text[degree_digits + 5];
  for (std::size_t i = 0; i < degree_digits + 5; ++i) {
    const char c = text[i];
    // For "3854.12N" the dot must be at index 4 and digits at the other places up to 6; the
    // hemisphere letter is at 7.
    if (i == degree_digits + 2 ? c != '.' : (c < '0' || c > '9')) return std::nullopt;
  }
  const double degrees = std::stod(std::string(text.substr(0, degree_digits)));
  const double minutes = std::stod(std::string(text.substr(degree_digits, 5)));
  const double value = degrees + minutes / 60;
  // A value of exactly zero counts as no position, as do minutes of 60 or more.
  if (value == 0 || minutes >= 60) return std::nullopt;
  const bool negative = longitude ? hemisphere == 'W' : hemisphere == 'S';
  const bool known =
      longitude ? hemisphere == 'W' || hemisphere == 'E' : hemisphere == 'N' || hemisphere == 'S';
  if (!known) return std::nullopt;
  return negative ? -value : value;
}

platform::StationArea StationAreaOf(const Tables& tables, const ConfiguredView& view) {
  platform::StationArea area;
  // Columns 26-33 latitude, 35-43 longitude of the own record.
  const std::string record(tables.plist[0].Mid(26, 18));
  const auto latitude = DegreesOfPositionText(common::Mid(record, 1, 8), false);
  const auto longitude = DegreesOfPositionText(common::Mid(record, 10, 9), true);
  if (latitude && longitude) {
    area.latitude_deg = *latitude;
    area.longitude_east_deg = *longitude;
  } else {
    area.latitude_deg = view.centre_latitude;
    area.longitude_east_deg = -view.centre_longitude;  // the map keeps longitudes west positive
  }
  // A negative range still gives a positive distance: -10 miles become 16.09 km.
  area.range_km = std::fabs(view.range) * kKmPerMile;
  return area;
}

}  // namespace station
