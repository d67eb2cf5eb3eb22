/*
 * Reads station history lines into a table of positions in degrees, west and north positive. Each
 * line is cut at fixed columns, and one that gives no position is counted and passed over without
 * ending the read.
 */
#include "editor/model/gps_track.h"

#include "common/number_text.h"
#include "common/text_lines.h"

namespace editor {

namespace {

// Columns from..to (1-based) as one number; nothing when they hold anything else.
std::optional<double> Columns(std::string_view line, std::size_t from, std::size_t to) {
  if (line.size() < to) return std::nullopt;
  const std::string_view field = line.substr(from - 1, to - from + 1);
  // Signs and exponents are refused before parsing; direction comes from the hemisphere letters.
  for (char ch : field)
    if (ch == '-' || ch == '+' || ch == 'e' || ch == 'E') return std::nullopt;
  return common::ParseWholeNumber(field);
}

}  // namespace

std::optional<TrackPosition> ParseTrackLine(std::string_view line) {
  const auto lat_deg = Columns(line, 26, 27), lat_min = Columns(line, 28, 32);
  const auto lon_deg = Columns(line, 35, 37), lon_min = Columns(line, 38, 42);
  if (!lat_deg || !lat_min || !lon_deg || !lon_min || line.size() < 43) return std::nullopt;
  // Degrees 45 and minutes 30 give 45.5.
  TrackPosition p{*lat_deg + *lat_min / 60, *lon_deg + *lon_min / 60};
  if (line[32] == 'S') p.lat = -p.lat;
  if (line[42] == 'E') p.lon = -p.lon;
  return p;
}

Track ReadTrack(std::string_view bytes) {
  Track track;
  for (const std::string_view line : common::SplitTextLines(bytes)) {
    const auto p = ParseTrackLine(line);
    if (!p) {
      ++track.skipped;
      continue;
    }
    // Tested only when another valid position turns up, so a file with exactly 1000 does not count
    // as full.
    if (track.positions.size() == kMaxTrackPositions) {
      track.full = true;
      break;
    }
    track.positions.push_back(*p);
  }
  return track;
}

}  // namespace editor
