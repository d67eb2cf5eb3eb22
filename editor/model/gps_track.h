// TASKS-G: the positions of a station track history file, one station record a line, for the
// operator to draw map lines over. The table holds 1000 positions; a line whose position
// columns do not hold numbers is skipped and counted.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace editor {

inline constexpr std::size_t kMaxTrackPositions = 1000;

struct TrackPosition {
  double lat = 0;
  double lon = 0;  // WEST positive
};

// The position in a station record's fixed columns: latitude degrees 26-27, minutes 28-32,
// "S" in 33 for south; longitude degrees 35-37, minutes 38-42, "E" in 43 for east.
std::optional<TrackPosition> ParseTrackLine(std::string_view line);

struct Track {
  std::vector<TrackPosition> positions;
  int skipped = 0;    // lines without a position
  bool full = false;  // the file held more positions than the table
};

// Every line of a history file, in order, up to the table's size.
Track ReadTrack(std::string_view bytes);

}  // namespace editor
