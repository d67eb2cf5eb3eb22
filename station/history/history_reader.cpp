/*
 * Turns saved text into positions for replay: the text is split into lines, backup lines lose
 * their tag, and fixed columns are checked and converted to signed degrees. A line that fails a
 * check yields no point and reading goes on.
 */
#include "station/history/history_reader.h"

#include <cctype>

#include "common/basic_string.h"
#include "station/history/record_lines.h"

namespace station {

namespace {

bool Digits(std::string_view text) {
  for (char c : text) {
    // The cast matters because isdigit is undefined for negative values, which bytes above 127 can
    // be where char is signed.
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return !text.empty();
}

int Value(std::string_view digits) {
  int v = 0;
  for (char c : digits) v = v * 10 + (c - '0');
  return v;
}

// "DDMM.mm" (degree_digits 2) or "DDDMM.mm" (3) to degrees; nothing when malformed.
std::optional<double> Angle(std::string_view text, std::size_t degree_digits, int max_degrees) {
  const std::string_view deg = text.substr(0, degree_digits);
  const std::string_view min = text.substr(degree_digits, 2);
  const std::string_view hundredths = text.substr(degree_digits + 3, 2);
  if (!Digits(deg) || !Digits(min) || text[degree_digits + 2] != '.' || !Digits(hundredths))
    return std::nullopt;
  // "3854.20" gives 54 + 20 / 100 = 54.2 minutes, and 38 + 54.2 / 60 is about 38.903 degrees.
  const double minutes = Value(min) + Value(hundredths) / 100.0;
  const double degrees = Value(deg) + minutes / 60;
  // The limit itself passes: "9000.00" is a valid latitude, "9000.01" is not.
  if (minutes >= 60 || degrees > max_degrees) return std::nullopt;
  return degrees;
}

}  // namespace

std::optional<TrackPoint> ParseTrackRecord(std::string_view line) {
  TrackPoint point{common::Record80(line)};
  const common::Record80& r = point.record;
  const std::optional<double> lat = Angle(r.Mid(26, 7), 2, 90);
  const std::optional<double> lon = Angle(r.Mid(35, 8), 3, 180);
  const char ns = r.At(33);
  const char ew = r.At(43);
  if (!lat || !lon || (ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W')) return std::nullopt;
  point.latitude = ns == 'S' ? -*lat : *lat;
  // West is positive here, so it is east that changes sign.
  point.longitude = ew == 'E' ? -*lon : *lon;
  return point;
}

std::vector<TrackPoint> ReadTrackFile(std::string_view text, TrackFileKind kind) {
  std::vector<TrackPoint> points;
  bool in_records = false;
  for (std::string_view line : SplitRecordLines(text)) {
    if (kind == TrackFileKind::kBackup) {
      const bool record_line = line.substr(0, 2) == "p,";
      if (!record_line) {
        // Only the first unbroken run of "p," lines counts; a malformed record inside it is
        // skipped without ending it.
        if (in_records) break;  // the station records are over
        continue;
      }
      in_records = true;
      // Without its tag the record starts at column 1 again, where ParseTrackRecord's column
      // numbers hold.
      line.remove_prefix(2);
    }
    if (std::optional<TrackPoint> point = ParseTrackRecord(line)) points.push_back(*point);
  }
  return points;
}

}  // namespace station
