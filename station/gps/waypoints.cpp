/*
 * Copies position text from fixed record columns into one waypoint sentence a station, without
 * converting it.
 */
#include "station/gps/waypoints.h"

#include <algorithm>

#include "common/basic_string.h"

namespace station::gps {

std::vector<std::string> WaypointSentences(const Tables& tables) {
  constexpr std::size_t kNameLength = 6;
  std::vector<std::string> out;
  // Keeps the loop inside the table whatever the count says; zero or less gives an empty list.
  const int last = std::clamp(tables.p_count, 0, static_cast<int>(tables.plist.size()) - 1);
  for (int k = 1; k <= last; ++k) {
    const common::Record80& r = tables.plist[static_cast<std::size_t>(k)];
    if (r.At(18) == '-' || r.At(18) == '_') continue;
    // Trimming has to come before the cut, or NOCALL padded to nine characters would become "ALL"
    // and three blanks.
    std::string name(common::TrimRight(r.Mid(1, 9)));
    if (name.size() > kNameLength) name = name.substr(name.size() - kNameLength);
    out.push_back("$GPWPL," + std::string(r.Mid(26, 7)) + "," + r.At(33) + "," +
                  std::string(r.Mid(35, 8)) + "," + r.At(43) + "," + name + "\r\n");
  }
  return out;
}

}  // namespace station::gps
