// Reading track history files (and the station records of a backup) for replay: one station
// record per line, trailing blanks removed. A line that does not carry a position in columns
// 26-43 ("3854.20N/07702.10W") is skipped, never drawn.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"

namespace station {

struct TrackPoint {
  common::Record80 record;
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, west positive
};

// The record's position; nothing when columns 26-43 are not a position text.
std::optional<TrackPoint> ParseTrackRecord(std::string_view line);

enum class TrackFileKind {
  kHistory,  // every line a record
  kBackup,   // the "p," lines: from the first to the first line after them
};

// The positions of a file, in order.
std::vector<TrackPoint> ReadTrackFile(std::string_view text, TrackFileKind kind);

}  // namespace station
