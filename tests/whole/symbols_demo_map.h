// The map both station slice tests draw on: a small map of the area the demo log covers,
// made with the shared map writer, and a map list whose default view shows it.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "mapfile/map_file.h"

namespace station::testing {

// A small map of the area the demo log covers: the Beltway as an octagon, I-95 and the
// Baltimore-Washington Parkway as lines, the Potomac and the Bay shore as water.
inline std::string DemoMap() {
  const double lat0 = 39.5;
  const double lon0 = 77.5;
  const double dots = 1200;
  mapfile::MapData map = mapfile::NewMap(lat0, lon0, dots);
  map.records.clear();
  map.names.clear();
  auto feature = [&](int colour, std::vector<std::pair<double, double>> points) {
    map.records.push_back({0, static_cast<std::int16_t>(colour)});
    map.names.push_back("F");
    for (auto [lat, lon] : points) {
      map.records.push_back({static_cast<std::int16_t>(std::lround((lon0 - lon) * dots)),
                             static_cast<std::int16_t>(std::lround((lat0 - lat) * dots))});
    }
  };
  std::vector<std::pair<double, double>> beltway;
  for (int i = 0; i <= 8; ++i) {
    const double a = i * 3.14159265 / 4;
    beltway.push_back({38.91 + 0.15 * std::sin(a), 77.03 + 0.19 * std::cos(a)});
  }
  feature(12, beltway);
  feature(10, {{38.78, 77.18}, {38.95, 76.93}, {39.10, 76.80}, {39.29, 76.62}, {39.40, 76.50}});
  feature(4, {{38.90, 76.95}, {39.00, 76.87}, {39.15, 76.75}, {39.28, 76.63}});
  feature(11, {{38.75, 77.05}, {38.87, 77.06}, {38.93, 77.12}, {39.00, 77.25}});
  feature(11, {{38.80, 76.45}, {39.00, 76.48}, {39.20, 76.40}, {39.35, 76.35}});
  map.records.push_back({0, 0});
  map.names.emplace_back(mapfile::kEndMarkerName);
  return mapfile::WriteMap(map);
}

// MAPLIST.USA: the default view 39.05 N 76.85 W at range 16, and the one map.
inline std::string DemoMapList() {
  return " 39.05 ,a\r\n 76.85 ,b\r\n 16 ,c\r\n 0 ,Reserved\r\nDemo area\r\n* BEGIN *\r\n"
         "DEMO.MAP,39,77,99999,d\r\n";
}

}  // namespace station::testing
