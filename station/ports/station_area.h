// Where the station is and how far its map reaches, for a feed server's area filter: the own
// position (the own record's position text), or the map centre while there is none (a GPS
// not fixed yet), and the map range in kilometres.
#pragma once

#include <optional>
#include <string_view>

#include "platform/serial/serial_port.h"
#include "station/core/config/config_file.h"
#include "station/tables/tables_data.h"

namespace station {

inline constexpr double kKmPerMile = 1.609;

// "3854.12N" -> 38.902, "07702.45W" -> -77.04 (east positive); nothing for a blank, a zero or
// a text that is no position.
std::optional<double> DegreesOfPositionText(std::string_view text, bool longitude);

platform::StationArea StationAreaOf(const Tables& tables, const ConfiguredView& view);

}  // namespace station
