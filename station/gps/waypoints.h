// The station table as waypoints for the GPS on the device port (GPS menu "U"):
//
//   $GPWPL,3853.71,N,07702.18,W,W3ABC      one sentence a station, no checksum, CR LF
//
// The waypoint name is the callsign cut to its last 6 characters (NOCALL-12 becomes ALL-12).
// Entries whose report type (column 18) is "-" or "_" and the own station are left out.
#pragma once

#include <string>
#include <vector>

#include "station/tables/tables_data.h"

namespace station::gps {

inline constexpr std::string_view kWaypointNotice =
    "On Garmin 45, waypoints not shown until after Pwr Off-On cycle";

std::vector<std::string> WaypointSentences(const Tables& tables);

}  // namespace station::gps
