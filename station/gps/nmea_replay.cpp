/*
 * Turns one line of a raw NMEA log into station record text, or hands the line back untouched when
 * it cannot. Length, comma position, talker and checksum are tested first; then one scanner walks
 * the line from left to right. Stamp and PositionText share that scanner and move it on, so they
 * must be called in the order of the sentence's fields.
 */
#include "station/gps/nmea_replay.h"

#include <optional>

#include "common/basic_string.h"
#include "station/gps/gps_time.h"
#include "station/gps/nmea_scanner.h"

namespace station::gps {
namespace {

bool Digits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return !text.empty();
}

// "DDMM.mm" or "DDDMM.mm" of a coordinate field, cut to `width` (7 or 8) characters.
std::optional<std::string> Coordinate(std::string_view field, std::size_t degree_digits,
                                      std::size_t width) {
  const std::size_t point = degree_digits + 2;
  // The size test comes first because it makes field[point] a valid index. Digits past the width
  // are cut, not rounded: 4807.038 with width 7 gives 4807.03, while 4807.0 is filled to 4807.00.
  // A point with no digit after it is refused.
  if (field.size() <= point || field[point] != '.' || !Digits(field.substr(0, point))) {
    return std::nullopt;
  }
  std::string text(field.substr(0, width));
  if (!Digits(std::string_view(text).substr(point + 1))) return std::nullopt;
  while (text.size() < width) text += '0';
  return text;
}

// The four position fields from the scanner on; nothing on a field error.
std::optional<std::string> PositionText(NmeaScanner& scan) {
  scan.NextField();
  const auto lat = Coordinate(scan.Field(), 2, 7);
  scan.NextField();
  const std::string_view ns = scan.Field();
  scan.NextField();
  const auto lon = Coordinate(scan.Field(), 3, 8);
  scan.NextField();
  const std::string_view ew = scan.Field();
  // The scanner's error stays set until it is cleared, so this one test covers all four steps
  // above.
  if (scan.Error() || !lat || !lon || (ns != "N" && ns != "S") || (ew != "E" && ew != "W")) {
    return std::nullopt;
  }
  return *lat + std::string(ns) + "/" + *lon + std::string(ew);
}

std::string Stamp(NmeaScanner& scan, const NmeaReplayClock& c) {
  scan.NextField();
  const std::string stamp = GpsTimeStamp(scan.Field(), c.pc, c.pc_clock_utc, c.time_zone_h);
  // Without this, PositionText would see the old error and refuse a good position.
  scan.ClearError();  // a missing time leaves "*******/"
  return stamp;
}

}  // namespace

std::string NmeaLineToRecord(std::string_view line, const NmeaReplayClock& c) {
  const std::string unchanged(line);
  if (line.size() < 7 || line[0] != '$' || line[6] != ',' || !KnownTalker(line) ||
      CheckChecksum(line) == ChecksumCheck::kBad) {
    return unchanged;
  }
  const std::string_view type = line.substr(3, 3);
  NmeaScanner scan(line);
  std::string stamp, position, course_speed;
  if (type == "GGA") {
    stamp = Stamp(scan, c);
    const auto p = PositionText(scan);
    if (!p) return unchanged;
    position = *p;
  } else if (type == "RMC") {
    stamp = Stamp(scan, c);
    scan.NextField();
    if (scan.Field() == "V") return unchanged;
    const auto p = PositionText(scan);
    if (!p) return unchanged;
    position = *p;
    scan.NextField();
    const bool speed_missing = scan.Error();
    const std::string speed(scan.FieldCut(3));
    scan.ClearError();
    scan.NextField();
    const bool course_missing = scan.Error();
    const std::string course(scan.FieldCut(3));
    // RMC gives speed before course, but the record wants course first: 022.4 and then 084.4
    // become 084/022.
    course_speed = speed_missing || course_missing ? "NUL/NUL" : course + "/" + speed;
  } else if (type == "VTG") {
    scan.NextField();
    if (scan.Error()) return unchanged;
    const std::string course(scan.FieldCut(3));
    // Empty fields passed on the way raise the scanner's error, which is ignored here; only the
    // knots must be present.
    for (int k = 0; k < 4; ++k) scan.NextField();  // the knots are the fifth field
    if (scan.Field().empty()) return unchanged;
    course_speed = course + "/" + std::string(scan.FieldCut(3));
  } else {
    return unchanged;
  }
  std::string record = std::string(10, ' ') + common::PadRight(c.day_time_field, 7);
  // A VTG leaves the stamp empty, and the position and its slash are then left out too.
  if (!stamp.empty()) record += common::PadRight(stamp, 8) + position + "/";
  return record + course_speed + unchanged;
}

}  // namespace station::gps
