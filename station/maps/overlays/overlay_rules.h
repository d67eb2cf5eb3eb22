// The rules of the map overlays and DF plots that need no screen: great-circle bearing and
// distance, border colours, the CAP grid table, signal-strength colours, the fade bisector.
//
//   CAPGRID.dat entry   "ALB1  45.00 75.00 08 04"   name, top latitude, left (west) longitude,
//                                                   8 columns and 4 rows of quarter-degree cells
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace station {

// From (lat1, lon1) to (lat2, lon2), degrees, longitudes positive west.
struct BearingDistance {
  double bearing_deg = 0;  // 0 up to 360, north 0
  double distance_nm = 0;
};
// On the meridian the distance is the latitude difference and the bearing 0 north of the
// centre, 180 south of it. Rounding can never take a cosine out of -1..1.
BearingDistance BearingAndDistance(double lat1, double lon1, double lat2, double lon2);

// The border colour of a map of range `range`: 9 + INT(log2(range) + 0.00001), at least 9;
// above 15 it is reduced by 7 once (a map of range 65536 gives 18).
int BorderColour(double range);
// A colour the 16-colour screen can show: above 15 it is 15.
int ShownColour(int colour);

inline constexpr int kCapGridEntries = 37;
inline constexpr double kCapCell_deg = 0.25;

struct CapGridEntry {
  std::string text;  // the 24 characters as read
  std::string name;  // characters 1-6
  double top = 0;    // latitude of the top edge
  double left = 0;   // longitude of the west edge (positive west)
  int columns = 0;
  int rows = 0;
  double Bottom() const { return top - rows * kCapCell_deg; }
  double Right() const { return left - columns * kCapCell_deg; }
  // Strictly inside: a point on an edge is in no area.
  bool Contains(double latitude, double longitude) const;
};
CapGridEntry ParseCapGridEntry(std::string_view text);
// The items of the file, in order, at most 37: a short file gives fewer.
std::vector<CapGridEntry> ParseCapGridFile(std::string_view text);

// The colour of a signal-strength level 0-9 in the DF plots.
int StrengthColour(int level);

// The fade method: the perpendicular bisector of two stations' points, `reach` pixels to each
// side of the midpoint. Nothing for two identical points (no direction to be perpendicular to).
struct Segment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
std::optional<Segment> PerpendicularBisector(double x1, double y1, double x2, double y2,
                                             double reach);

}  // namespace station
