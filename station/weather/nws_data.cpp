/*
 * Brings National Weather Service text into the station tables. Position lines become new entries
 * when they lie inside a window around a centre; observation lines then fill in the weather of
 * entries already present. Positions must therefore be loaded first, and the "W" they put in
 * column 44 is what the observation pass looks for. Fields are cut by column and compared as text,
 * so their widths and zero padding matter throughout.
 */
#include "station/weather/nws_data.h"

#include <algorithm>
#include <cmath>

#include "common/basic_string.h"
#include "common/text_lines.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

constexpr const char* kGarbled = "NWS Wx garbled...";
constexpr long kWeatherColumns = 33;  // 45-77

// The last three characters of "0" and the text between two separators.
std::string Last3(std::string_view line, long from, long to) {
  // "75" becomes "075", while "100" becomes "0100" and is cut back to "100".
  const std::string text = "0" + std::string(common::Mid(line, from + 1, to - from - 1));
  return std::string(common::Right(text, 3));
}

}  // namespace

std::optional<std::string> NwsWeatherColumns(std::string_view line) {
  long slash[3] = {0, 0, 0};
  long from = 1;
  for (long& p : slash) {
    p = common::Instr(line, "/", from);
    // Instr gives 0 when nothing is found. A line with fewer than three slashes is no observation
    // and yields no value, unlike one with values out of range, which yields the garbled text.
    if (p == 0) return std::nullopt;
    from = p + 1;
  }
  const long p1 = slash[0], p2 = slash[1], p3 = slash[2];
  const std::string temperature = "/t" + Last3(line, p1, p2);
  const std::string dew_point = "d" + Last3(line, p2, p3);
  // The direction comes in tens of degrees. The tail "/75/50/3610 013" gives direction 360, speed
  // 010, temperature 075, dew point 050 and pressure 013; the column after the speed is skipped.
  const std::string direction = std::string(common::Mid(line, p3 + 1, 2)) + "0";
  const std::string speed = "0" + std::string(common::Mid(line, p3 + 3, 2));
  const std::string pressure = "b" + std::string(common::Mid(line, p3 + 6, 3));
  // Text comparisons, as the fields are texts; the direction alone, so that 360 (north) holds.
  if (dew_point > "d130" || temperature > "/t130" || direction > "360") {
    return std::string(kGarbled) + std::string(19, ' ');
  }
  return direction + "/" + speed + temperature + dew_point + pressure + "/NWS data";
}

bool ApplyNwsObservation(std::string_view line, common::Record80& record,
                         common::Record80& latest) {
  const std::optional<std::string> weather = NwsWeatherColumns(line);
  // Leaves before either record is touched, so a refused line changes nothing.
  if (!weather) return false;
  // Columns 21-24 are the hour and minute of the stamp; the day in 19-20 stays as it was.
  record.PutField(21, 4, common::Mid(line, 8, 4));
  record.PutField(45, kWeatherColumns, *weather);
  latest.Put(26, std::string(common::Mid(line, 5, 3)) + std::string(common::MidFrom(line, 13)));
  latest.PutField(21, 4, record.Mid(21, 4));
  return true;
}

int ApplyNwsObservations(std::string_view text, Tables& t) {
  const int last = std::min(t.p_count, kScratchEntry - 1);
  // Finds the first entry with "W" in column 44 and starts there for all lines. Later entries are
  // not tested for the symbol; if there is none, the search below has nothing to run over.
  int first = 1;
  while (first <= last && t.plist[static_cast<std::size_t>(first)].At(44) != 'W') ++first;
  int applied = 0;
  for (const std::string_view line : common::SplitTextLines(text)) {
    for (int i = first; i <= last; ++i) {
      common::Record80& record = t.plist[static_cast<std::size_t>(i)];
      // Only the first four characters have to agree, and the first entry that matches ends the
      // search for this line, even if the line is then refused.
      if (common::Mid(line, 1, 4) != record.Mid(1, 4)) continue;
      const int latest = FindLatest(t, record.Mid(1, 9));
      // Takes the writes for a station that has no entry in the latest list, so that its position
      // record can still be updated.
      common::Record80 unlisted;
      common::Record80& entry = latest >= 0 ? t.latest[static_cast<std::size_t>(latest)] : unlisted;
      if (ApplyNwsObservation(line, record, entry)) ++applied;
      break;
    }
  }
  return applied;
}

namespace {

constexpr double kNwsMinRange = 32;
constexpr double kNwsMaxRange = 256;

// The integer part of 100 x degrees in `width` digits, zero-padded as the file's fields are,
// so that the text comparison orders them (blank padding would put "07702" outside " 7837").
std::string BoundText(double degrees, std::size_t width) {
  // 77.5 degrees becomes 7750 and, at width 5, "07750".
  std::string digits = std::to_string(static_cast<long>(std::trunc(100 * degrees)));
  return digits.size() >= width ? digits : std::string(width - digits.size(), '0') + digits;
}

}  // namespace

NwsBounds NwsWindowBounds(const NwsWindow& w) {
  const double range = std::clamp(w.range_miles, kNwsMinRange, kNwsMaxRange);
  const double dlat = range / 60;
  // A degree of longitude shrinks with the cosine of the latitude. A range of 120 at latitude 60
  // gives 2 degrees of latitude but 4 of longitude. The floor of 0.01 avoids a division by zero at
  // the poles.
  const double cos_lat = std::cos(w.centre_latitude * 3.14159265358979 / 180);
  const double dlon = range / (60 * std::max(cos_lat, 0.01));
  return {BoundText(w.centre_latitude - dlat, 4), BoundText(w.centre_latitude + dlat, 4),
          BoundText(w.centre_longitude - dlon, 5), BoundText(w.centre_longitude + dlon, 5)};
}

NwsPositionResult LoadNwsPosition(std::string_view line, const NwsBounds& b,
                                  const NwsStamps& stamps, bool keep, Tables& t) {
  NwsPositionResult out;
  const std::string lat(common::Mid(line, 8, 4));
  const std::string lon(common::Mid(line, 13, 5));
  // The text comparison below orders numbers correctly only at equal widths, so short fields are
  // refused first. Positions exactly on a bound are accepted.
  if (lat.size() != 4 || lon.size() != 5) return out;
  if (lat < b.lat_low || lat > b.lat_high || lon < b.lon_low || lon > b.lon_high) return out;
  // Entries 1 to the one below the scratch entry: never the own entry, never past it.
  const int index = t.p_count + 1;
  const int latest = t.latest_count + 1;
  if (index >= kScratchEntry || latest >= kScratchEntry) {
    out.table_full = true;
    return out;
  }
  common::Record80 record(std::string(common::Mid(line, 1, 5)) + std::string(5, ' '));
  record.Put(11, stamps.received_time);
  record.Put(18, "*" + stamps.day_hour_minute + "/");
  // The fields follow one another without gaps: latitude in 26-34 and longitude in 35-43, with
  // blanks for the unknown hundredths, which puts the symbol "W" in column 44.
  record.Put(26, lat + ".  N/");
  record.Put(35, lon + ".  W");
  record.Put(44, "W NWS in " + std::string(common::MidFrom(line, 20)));
  t.plist[static_cast<std::size_t>(index)] = record;
  t.latest[static_cast<std::size_t>(latest)].Assign(std::string(record.Mid(1, 25)) +
                                                    std::string(common::MidFrom(line, 20)));
  // Without keep the entry is written but the counts stand still, so the next accepted line
  // overwrites the same entry and returns the same index.
  if (keep) {
    t.p_count = index;
    t.latest_count = latest;
  }
  out.index = index;
  return out;
}

std::vector<int> LoadNwsPositions(std::string_view text, const NwsWindow& w,
                                  const NwsStamps& stamps, bool keep, Tables& t) {
  const NwsBounds bounds = NwsWindowBounds(w);
  std::vector<int> written;
  for (const std::string_view line : common::SplitTextLines(text)) {
    const NwsPositionResult r = LoadNwsPosition(line, bounds, stamps, keep, t);
    // A full table ends the load, since no later line could be stored; a line outside the window
    // is merely passed over.
    if (r.table_full) break;
    if (r.index) written.push_back(*r.index);
  }
  return written;
}

}  // namespace station
