/*
 * Keeps a running GPS error from the own station's fixes and applies it to the positions of
 * others. Both ways start with PositionOfRecord, which reads fixed columns of an 80-character
 * record, and leave error and record untouched when there is no position. TrackOwnGpsError changes
 * the error and CorrectGpsPosition only reads it, so own fixes have to come first for a correction
 * to have any effect.
 */
#include "station/gps/gps_error.h"

#include <cmath>
#include <string>

#include "common/basic_string.h"
#include "station/decode/grid_square.h"

namespace station::gps {
namespace {

bool Digits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return !text.empty();
}

// "DDMM.mm" (degree_digits 2) or "DDDMM.mm" (3) as degrees.
std::optional<double> Degrees(std::string_view text, std::size_t degree_digits) {
  const std::size_t point = degree_digits + 2;
  // Exactly two decimals are required. "3900.06" has its point at 4 and gives 39 + 0.06 / 60 =
  // 39.001 degrees.
  if (text.size() != point + 3 || text[point] != '.') return std::nullopt;
  if (!Digits(text.substr(0, point)) || !Digits(text.substr(point + 1))) return std::nullopt;
  const double degrees = std::stod(std::string(text.substr(0, degree_digits)));
  const double minutes = std::stod(std::string(text.substr(degree_digits)));
  return degrees + minutes / 60;
}

// Beyond the reset limit either way, an axis starts again.
double Reset(double error_deg) {
  return std::fabs(error_deg) > kGpsErrorReset_deg ? 0 : error_deg;
}

}  // namespace

std::optional<RecordPosition> PositionOfRecord(const common::Record80& record) {
  const std::optional<double> lat = Degrees(record.Mid(26, 7), 2);
  const std::optional<double> lon = Degrees(record.Mid(35, 8), 3);
  const char ns = record.At(33), ew = record.At(43);
  if (!lat || !lon || (ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W')) return std::nullopt;
  // South and east become negative, the same signs the reference position must have.
  return RecordPosition{ns == 'S' ? -*lat : *lat, ew == 'E' ? -*lon : *lon};
}

std::optional<OwnGpsErrorResult> TrackOwnGpsError(GpsError& error, const common::Record80& record,
                                                  double reference_lat_deg,
                                                  double reference_lon_deg, double cos_latitude) {
  const std::optional<RecordPosition> fix = PositionOfRecord(record);
  if (!fix) return std::nullopt;
  // Half the old error plus half the new one: with the reference at 39 and fixes at 39.001 the
  // error runs -0.0005, -0.00075, -0.000875, so the third fix passes the warning limit.
  error.lat_deg = error.lat_deg / 2 + (reference_lat_deg - fix->lat_deg) / 2;
  error.lon_deg = error.lon_deg / 2 + (reference_lon_deg - fix->lon_deg) / 2;
  OwnGpsErrorResult out;
  // A degree of longitude shrinks with the cosine, so the same distance is more degrees: at 0.5
  // the limit is 0.0016. A factor of 0 or less falls back to the plain limit instead of dividing
  // by it.
  const double lon_limit =
      cos_latitude > 0 ? kGpsErrorWarning_deg / cos_latitude : kGpsErrorWarning_deg;
  out.warning =
      std::fabs(error.lat_deg) > kGpsErrorWarning_deg || std::fabs(error.lon_deg) > lon_limit;
  // The reset comes after the warning, so an axis that starts again has still warned, and before
  // the units, which therefore stay within 0.002 / 0.00016 = 12.5.
  error.lat_deg = Reset(error.lat_deg);
  error.lon_deg = Reset(error.lon_deg);
  out.lat_units = error.lat_deg / kGpsErrorUnit_deg;
  out.lon_units = error.lon_deg / kGpsErrorUnit_deg;
  out.large = std::fabs(out.lat_units) > kGpsErrorLarge_units ||
              std::fabs(out.lon_units) > kGpsErrorLarge_units;
  return out;
}

std::optional<RecordPosition> CorrectGpsPosition(const GpsError& error, common::Record80& record) {
  const std::optional<RecordPosition> fix = PositionOfRecord(record);
  if (!fix) return std::nullopt;
  // The error is reference minus measured, so it is added: 39.001 with an error of -0.001 becomes
  // 39.000.
  const RecordPosition corrected{fix->lat_deg + error.lat_deg, fix->lon_deg + error.lon_deg};
  const char table = record.At(34);
  std::string text = FormatPositionText(corrected.lat_deg, corrected.lon_deg);
  // Index 8 of the text is column 34 of the record. The character is fetched before PutField
  // overwrites those columns.
  text[8] = table;
  record.PutField(26, 18, text);
  return corrected;
}

}  // namespace station::gps
