#include "station/extras/grid_plot.h"

#include <cmath>

#include "station/extras/grid_locator.h"

namespace station {
namespace {

constexpr double kScreenWidth = 640;
constexpr double kScreenHeight = 350;
// No view has more lines than this on screen; a bound for a view whose scale is off.
constexpr int kMostLines = 400;

double Mod(double x, double s) {
  return x - s * std::floor(x / s);
}

bool Odd(double x) {
  return Mod(std::floor(x), 2) == 1;
}

struct Spacing {
  double lon_step;  // degrees between vertical lines
  double lat_step;  // degrees between horizontal lines
};

Spacing SpacingOf(const MapView& view) {
  if (view.range >= kFieldRangeFrom) return {20, 10};
  return {2, 1};
}

// Vertical lines at the boundary longitudes (multiples of the step, west positive): the first
// of each pair lies east of the centre, the second west.
void VerticalLines(const MapView& view, Spacing sp, std::vector<GridLine>& out) {
  const double half = sp.lon_step / 2;
  const double d = Mod(view.centre_longitude, half);
  double e = Odd(view.centre_longitude / half) ? half : 0;
  const double per_degree = view.pixels_per_degree * view.horizontal_factor;
  const double bottom = kScreenHeight * view.vertical_aspect;
  for (int n = 0; n < kMostLines; ++n, e += sp.lon_step) {
    const double east_x = view.screen_centre_x + (d + e) * per_degree;
    const double west_x = view.screen_centre_x + (d - e) * per_degree;
    // Written so that a scale that is not a number ends the loop too.
    if (!(east_x < kScreenWidth || west_x >= 0)) break;
    out.push_back({east_x, 0, east_x, bottom});
    out.push_back({west_x, 0, west_x, bottom});
  }
}

// Horizontal lines at the boundary latitudes: the first of each pair south of the centre.
void HorizontalLines(const MapView& view, Spacing sp, std::vector<GridLine>& out) {
  const double c = Mod(view.centre_latitude, sp.lat_step);
  const double per_degree = view.pixels_per_degree * view.vertical_aspect;
  const double bottom = kScreenHeight * view.vertical_aspect;
  double b = 0;
  for (int n = 0; n < kMostLines; ++n, b += sp.lat_step) {
    const double south_y = view.screen_centre_y + (c + b) * per_degree;
    const double north_y = view.screen_centre_y + (c - b) * per_degree;
    if (!(south_y < bottom || north_y >= 0)) break;
    out.push_back({0, south_y, kScreenWidth, south_y});
    out.push_back({0, north_y, kScreenWidth, north_y});
  }
}

}  // namespace

std::vector<GridLine> GridPlotLines(const MapView& view) {
  std::vector<GridLine> lines;
  if (!(view.pixels_per_degree > 0)) return lines;
  const Spacing sp = SpacingOf(view);
  VerticalLines(view, sp, lines);
  HorizontalLines(view, sp, lines);
  return lines;
}

std::string PlotGridSquares(Screen& screen, platform::Graphics& graphics, const MapView& view) {
  for (const GridLine& l : GridPlotLines(view))
    graphics.Line(l.x1, l.y1, l.x2, l.y2, kGridLineColour);
  const std::string locator = GridLocatorOf(view.cursor_latitude, view.cursor_longitude);
  screen.PrintAt(4, 1, " Grid-SQ " + locator);
  screen.Box(0, 0, 123, screen.Px().h4, kGridReadoutColour);
  return locator;
}

}  // namespace station
