// The street-map file "STREETS.GPS" that the Klynas street-map program reads: one line for each
// of the last 50 P-List entries that has a position.
//
//    38.89517     -77.03633      Type- N0DEMO
//   latitude and longitude (east positive), each printed in a 14-character zone, then " Type",
//   the symbol, a blank and the callsign.
#pragma once

#include <string>
#include <string_view>

#include "station/tables/tables_data.h"

namespace station::gps {

inline constexpr std::string_view kStreetFile = "STREETS.GPS";
inline constexpr std::string_view kStreetTempFile = "temp.pos";

// The file's text, each line ended in CR LF.
std::string StreetFileText(const Tables& tables);

}  // namespace station::gps
