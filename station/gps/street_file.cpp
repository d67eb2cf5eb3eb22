/*
 * Writes the newest table entries as text lines for the street-map program, converting each
 * record's degrees and minutes to signed decimal degrees.
 */
#include "station/gps/street_file.h"

#include <algorithm>

#include "common/basic_string.h"
#include "common/number_text.h"

namespace station::gps {
namespace {

constexpr int kStreetEntries = 50;
constexpr std::size_t kZone = 14;

// Degrees (positive north and west) of a record's position text.
double Latitude(const common::Record80& r) {
  // Minutes become a fraction of a degree: 3853.71N is 38 + 53.71 / 60 = 38.89517.
  const double deg = common::ParseNumber(r.Mid(26, 2)) + common::ParseNumber(r.Mid(28, 5)) / 60;
  return r.At(33) == 'S' ? -deg : deg;
}
double Longitude(const common::Record80& r) {
  const double deg = common::ParseNumber(r.Mid(35, 3)) + common::ParseNumber(r.Mid(38, 5)) / 60;
  return r.At(43) == 'E' ? -deg : deg;
}

}  // namespace

std::string StreetFileText(const Tables& tables) {
  const int last = std::clamp(tables.p_count, 0, static_cast<int>(tables.plist.size()) - 1);
  // The count is used as the last index, and both ends are included: 60 gives entries 11 to 60,
  // which is 50.
  const int first = last > kStreetEntries - 1 ? last - (kStreetEntries - 1) : 0;
  std::string text;
  for (int k = first; k <= last; ++k) {
    const common::Record80& r = tables.plist[static_cast<std::size_t>(k)];
    const double lat = Latitude(r);
    const double lon = Longitude(r);
    if (lat == 0 || lon == 0) continue;
    // Longitude is positive to the west in here and to the east in the file, so 77.03633 is
    // printed as -77.03633.
    text += common::PadRight(common::FormatPrinted(lat), kZone) +
            common::PadRight(common::FormatPrinted(-lon), kZone) + " Type" + r.At(44) + " " +
            std::string(r.Mid(1, 9)) + "\r\n";
  }
  return text;
}

}  // namespace station::gps
