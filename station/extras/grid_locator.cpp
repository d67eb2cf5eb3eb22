#include "station/extras/grid_locator.h"

#include <algorithm>
#include <cmath>

namespace station {
namespace {

// x mod s with the result in [0, s), also for negative x.
double Mod(double x, double s) {
  return x - s * std::floor(x / s);
}

// The character `count` steps hold, from `first` on; an index beyond the last step is the last.
char Step(char first, double index, int count) {
  const double whole = std::clamp(std::floor(index), 0.0, static_cast<double>(count - 1));
  return static_cast<char>(first + static_cast<int>(whole));
}

}  // namespace

std::string GridLocatorOf(double latitude, double longitude_west) {
  if (!std::isfinite(latitude) || !std::isfinite(longitude_west)) return "";
  // Degrees east of the date line and north of the south pole.
  const double east = std::clamp(180 - longitude_west, 0.0, std::nextafter(360.0, 0.0));
  const double north = std::clamp(latitude + 90, 0.0, std::nextafter(180.0, 0.0));
  std::string locator;
  locator += Step('A', east / 20, 18);
  locator += Step('A', north / 10, 18);
  locator += Step('0', Mod(east, 20) / 2, 10);
  locator += Step('0', Mod(north, 10), 10);
  // The subsquare counts from the square's west edge, so a whole even degree west is "a".
  locator += Step('a', Mod(east, 2) * 60 / 5, 24);
  locator += Step('a', Mod(north, 1) * 60 / 2.5, 24);
  return locator;
}

}  // namespace station
