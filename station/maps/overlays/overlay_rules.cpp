/*
 * Holds the calculations behind the overlays as free functions without shared state, so they can
 * be tested without a screen. Text from the CAP file is cut into items, and each item into fixed
 * columns, giving the areas whose edges and cells are later drawn. Odd input ends in a usable
 * value or an empty result.
 */
#include "station/maps/overlays/overlay_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"

namespace station {
namespace {

constexpr double kDegreesPerRadian = 57.29583;
constexpr double kNauticalMilesPerDegree = 60;

double Rad(double degrees) {
  return degrees / kDegreesPerRadian;
}

}  // namespace

BearingDistance BearingAndDistance(double lat1, double lon1, double lat2, double lon2) {
  BearingDistance out;
  if (lon1 == lon2) {
    out.distance_nm = std::fabs(lat1 - lat2) * kNauticalMilesPerDegree;
    out.bearing_deg = lat2 < lat1 ? 180 : 0;
    return out;
  }
  const double p1 = Rad(lat1);
  const double p2 = Rad(lat2);
  const double east = Rad(lon1 - lon2);  // longitudes are positive west
  const double c = std::clamp(
      std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(east), -1.0, 1.0);
  out.distance_nm = std::acos(c) * kDegreesPerRadian * kNauticalMilesPerDegree;
  const double y = std::sin(east) * std::cos(p2);
  const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(east);
  // With both parts zero there is no direction, so the bearing stays 0.
  if (x == 0 && y == 0) return out;
  double b = std::atan2(y, x) * kDegreesPerRadian;
  // atan2 gives -180 to 180; due west comes out as -90 and becomes 270.
  if (b < 0) b += 360;
  out.bearing_deg = b;
  return out;
}

int BorderColour(double range) {
  int colour = 9;
  // The logarithm of zero, a negative or a non-finite range has no valid int value, so these keep
  // colour 9. The small addend stops rounding from pulling an exact power of two down a step.
  if (range > 0 && std::isfinite(range)) {
    colour = 9 + static_cast<int>(std::floor(std::log2(range) + 0.00001));
  }
  if (colour < 9) colour = 9;
  if (colour > 15) colour -= 7;
  return colour;
}

int ShownColour(int colour) {
  return std::clamp(colour, 0, 15);
}

bool CapGridEntry::Contains(double latitude, double longitude) const {
  return Bottom() < latitude && latitude < top && Right() < longitude && longitude < left;
}

// Columns count from 1, and the fields sit at fixed places whatever their content. Limiting the
// two counts to 0 to 99 before the cast bounds the cell loops that use them.
CapGridEntry ParseCapGridEntry(std::string_view text) {
  CapGridEntry e;
  e.text = std::string(text);
  e.name = std::string(common::Mid(text, 1, 6));
  auto number = [&](long col, long len) {
    const double v = common::ParseNumber(common::Mid(text, col, len));
    return std::isfinite(v) ? v : 0.0;
  };
  e.top = number(8, 5);
  e.left = number(14, 5);
  e.columns = static_cast<int>(std::clamp(number(20, 2), 0.0, 99.0));
  e.rows = static_cast<int>(std::clamp(number(23, 2), 0.0, 99.0));
  return e;
}

// Items as a sequential read takes them: separated by commas or line ends, a quoted item
// keeping its commas and blanks.
std::vector<CapGridEntry> ParseCapGridFile(std::string_view text) {
  std::vector<CapGridEntry> out;
  std::string item;
  bool quoted = false;
  bool any = false;
  // Blank items are dropped, so the second half of a "\r\n" adds nothing, whereas an empty quoted
  // item still counts.
  auto finish = [&] {
    if (any && static_cast<int>(out.size()) < kCapGridEntries) {
      out.push_back(ParseCapGridEntry(quoted ? item : std::string(common::Trim(item))));
    }
    item.clear();
    quoted = false;
    any = false;
  };
  bool in_quotes = false;
  for (const char ch : text) {
    if (in_quotes) {
      if (ch == '"') {
        in_quotes = false;
      } else {
        item += ch;
      }
      continue;
    }
    if (ch == '"') {
      in_quotes = quoted = any = true;
    } else if (ch == ',' || ch == '\n' || ch == '\r') {
      finish();
    } else {
      item += ch;
      if (ch != ' ') any = true;
    }
  }
  // The last item may have no line end after it.
  finish();
  return out;
}

int StrengthColour(int level) {
  static constexpr std::array<int, 10> kColours = {8, 1, 9, 7, 3, 11, 5, 13, 4, 12};
  return kColours[static_cast<std::size_t>(std::clamp(level, 0, 9))];
}

std::optional<Segment> PerpendicularBisector(double x1, double y1, double x2, double y2,
                                             double reach) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double length = std::hypot(dx, dy);
  // The negated test refuses NaN as well as a zero length.
  if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
  const double mx = (x1 + x2) / 2;
  const double my = (y1 + y2) / 2;
  // Turning the unit direction by a right angle swaps its parts and negates one: (100,100) to
  // (200,100) with reach 200 gives (150,-100) to (150,300).
  const double ux = -dy / length * reach;
  const double uy = dx / length * reach;
  return Segment{mx - ux, my - uy, mx + ux, my + uy};
}

}  // namespace station
