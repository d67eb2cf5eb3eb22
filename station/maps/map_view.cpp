/*
 * Turns latitude and longitude into pixels using scale factors stored in the view. The projections
 * do not recompute them, so UpdateScale must follow a change of centre or range, and
 * SetScreenLines a change of screen height.
 */
#include "station/maps/map_view.h"

#include <cmath>

namespace station {

namespace {
constexpr double kRadiansPerDegree = 1 / 57.296;
constexpr double kFarOff = 20000;
}  // namespace

void MapView::UpdateScale() {
  cos_latitude = std::cos(centre_latitude * kRadiansPerDegree);
  pixels_per_degree = 10000 / range;
  horizontal_factor = 1.3714286 * cos_latitude;
}

void MapView::SetScreenLines(int pixel_lines) {
  if (pixel_lines >= 350) {
    vertical_aspect = 1;
    screen_centre_y = 175;
  } else {
    vertical_aspect = 0.5714286;
    screen_centre_y = 100;
  }
  screen_centre_x = 320;
}

double Xval(const MapView& view, double longitude) {
  const double d = view.centre_longitude - longitude;
  const double spread = d / view.range;
  if (spread > 2) return kFarOff;
  if (spread < -2) return -kFarOff;
  return 320 + d * view.pixels_per_degree * view.horizontal_factor;
}

double Yval(const MapView& view, double latitude) {
  const double d = view.centre_latitude - latitude;
  const double spread = d / view.range;
  if (spread > 2) return kFarOff;
  if (spread < -2) return -kFarOff;
  return view.screen_centre_y + d * view.pixels_per_degree * view.vertical_aspect;
}

double XvalLinear(const MapView& view, double longitude) {
  return 320 +
         (view.centre_longitude - longitude) * view.pixels_per_degree * view.horizontal_factor;
}

double YvalLinear(const MapView& view, double latitude) {
  return view.screen_centre_y +
         (view.centre_latitude - latitude) * view.pixels_per_degree * view.vertical_aspect;
}

ScreenPoint AltitudeTransform(const MapView& view, double x, double y) {
  const double a = view.vertical_aspect;
  const double yc = view.screen_centre_y;
  const double r = 700 * a;
  const double k = a * r * 350 / 4;
  // Keeps r - y above zero, as r is 700 or about 400. With 350 lines, y 350 maps to itself and y 0
  // to 262.5.
  if (y > 360) y = 360;
  const double y2 = k / (r - y) + yc;
  const double x2 = 640 - y2 * (320 / yc) + (y2 - yc) * x / yc;
  return {x2, y2};
}

double RoundRangeDown(double range) {
  if (!std::isfinite(range) || range <= 0) return range;
  // A range of 100 has log2 6.64 and becomes 64. The small addition keeps an exact power such as 8
  // from falling to 4 if its logarithm comes out slightly low.
  return std::pow(2.0, std::floor(std::log2(range) + 0.000001));
}

}  // namespace station
