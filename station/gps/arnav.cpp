/*
 * Reads the short lines of an ARNAV burst into an ArnavFix and writes the fix out as one position
 * report. Each line is told by its first character and changes at most one field, so the lines may
 * come in any order and a later one replaces an earlier one. A coordinate or altitude that does
 * not read leaves the field as it was, down to the defaults of the struct. A waypoint does not
 * touch the fix; it is returned as a packet line of its own. The report is built last, from
 * whatever the fix then holds.
 */
#include "station/gps/arnav.h"

#include "common/basic_string.h"

namespace station::gps {
namespace {

using common::CharAt;
using common::Mid;

// Empty text is refused, so a field missing from a short line does not pass as a number.
bool Digits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return !text.empty();
}

bool Hemisphere(char c, char a, char b) {
  return c == a || c == b;
}

// "A" and "B" lines: the hemisphere at 2, `degree_digits` digits of degrees from 4 (a blank may
// follow them), then four digits of minutes and hundredths.
std::optional<std::string> LineCoordinate(std::string_view line, std::size_t degree_digits, char a,
                                          char b) {
  const char hemisphere = CharAt(line, 2);
  if (!Hemisphere(hemisphere, a, b)) return std::nullopt;
  const std::string_view degrees = Mid(line, 4, static_cast<long>(degree_digits));
  long at = 4 + static_cast<long>(degree_digits);
  // In "AN 38 5371" column 6 is blank and the minutes start at 7, giving "3853.71N"; in "AN
  // 385371" they start at 6 with the same result.
  if (CharAt(line, at) == ' ') ++at;
  const std::string_view minutes = Mid(line, at, 4);
  // The sizes are checked besides the digits because the report has fixed columns: one digit too
  // few would shift everything after it.
  if (degrees.size() != degree_digits || !Digits(degrees) || minutes.size() != 4 ||
      !Digits(minutes)) {
    return std::nullopt;
  }
  return std::string(degrees) + std::string(minutes.substr(0, 2)) + "." +
         std::string(minutes.substr(2)) + hemisphere;
}

// Three characters of course or speed; one with a "-" (no value) reads as "000".
std::string ThreeCharacters(std::string_view line) {
  // A line too short for three characters gives "000" too, so the field keeps its width.
  const std::string value(Mid(line, 2, 3));
  if (value.size() != 3 || value.find('-') != std::string::npos) return "000";
  return value;
}

std::optional<std::string> Waypoint(std::string_view line) {
  constexpr std::size_t kWaypointLine = 25;
  if (line.size() <= kWaypointLine) return std::nullopt;
  // The blanks at 12 and 23 are stepped over: "WDCA   N 38 5145 W 077 0218" gives "3851.45" and
  // "07702.18".
  const std::string lat = std::string(Mid(line, 10, 2)) + std::string(Mid(line, 13, 2)) + "." +
                          std::string(Mid(line, 15, 2));
  const std::string lon = std::string(Mid(line, 20, 3)) + std::string(Mid(line, 24, 2)) + "." +
                          std::string(Mid(line, 26, 2));
  const char ns = CharAt(line, 8), ew = CharAt(line, 18);
  // The offsets step over the decimal point, at 4 in the latitude and 5 in the longitude. The
  // length test above keeps them inside the texts; substr throws when it starts past the end.
  if (!Digits(lat.substr(0, 4)) || !Digits(lat.substr(5)) || !Digits(lon.substr(0, 5)) ||
      !Digits(lon.substr(6)) || !Hemisphere(ns, 'N', 'S') || !Hemisphere(ew, 'E', 'W')) {
    return std::nullopt;
  }
  const std::string name(common::TrimRight(Mid(line, 2, 5)));
  if (name.empty()) return std::nullopt;
  return name + ">KOVA:!" + lat + ns + "/" + lon + ew + "oWayPoint";
}

}  // namespace

void ArnavPacketLatitude(std::string_view line, long marker, ArnavFix& fix) {
  if (CharAt(line, marker + 2) != 'A') return;
  const std::string degrees(Mid(line, marker + 5, 2));
  const std::string minutes(Mid(line, marker + 8, 2));
  const std::string hundredths(Mid(line, marker + 10, 2));
  const char hemisphere = CharAt(line, marker + 3);
  // The columns are fixed here, so the blank between degrees and minutes must be present, unlike
  // in LineCoordinate. The parts are all checked before the fix is written, which keeps a bad line
  // from leaving half a latitude.
  if (!Digits(degrees) || degrees.size() != 2 || !Digits(minutes) || minutes.size() != 2 ||
      !Digits(hundredths) || hundredths.size() != 2 || !Hemisphere(hemisphere, 'N', 'S')) {
    return;
  }
  fix.latitude = degrees + minutes + "." + hundredths + hemisphere;
}

std::optional<std::string> ApplyArnavLine(std::string_view line, ArnavFix& fix) {
  switch (CharAt(line, 1)) {
    case 'A':
      if (auto lat = LineCoordinate(line, 2, 'N', 'S')) fix.latitude = *lat;
      break;
    case 'B':
      if (auto lon = LineCoordinate(line, 3, 'E', 'W')) fix.longitude = *lon;
      break;
    case 'C':
      fix.course = ThreeCharacters(line);
      break;
    case 'D':
      fix.speed = ThreeCharacters(line);
      break;
    case '@':
      if (CharAt(line, 2) == 'b') {
        const std::string feet(Mid(line, 4, 5));
        // Five digits of feet behind a fixed 0 make the six digits of the altitude field: "@b
        // 01200" gives "/A=001200".
        if (feet.size() == 5 && Digits(feet)) fix.altitude = "/A=0" + feet;
      }
      break;
    case 'W':
      return Waypoint(line);
    default:
      break;
  }
  // Nothing is returned both for a line that went into the fix and for one that was left out; the
  // caller cannot tell them apart by the result.
  return std::nullopt;
}

std::string ArnavReportText(const ArnavFix& fix, std::string_view own_time_stamp, char symbol) {
  return "@" + common::PadRight(own_time_stamp, 7) + fix.latitude + "/" + fix.longitude + symbol +
         fix.course + "/" + fix.speed + fix.altitude + "/ARNAV data";
}

}  // namespace station::gps
