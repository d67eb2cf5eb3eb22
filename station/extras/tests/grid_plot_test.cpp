/*
 * Tests the grid lines by geometry instead of fixed pixel lists: screen positions are turned back
 * into degrees and compared with boundaries worked out separately from the screen edges. Further
 * tests cover where the lines end, scales that give no lines, and the locator readout.
 */
#include "station/extras/grid_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "station/core/screen/testing/fake_platform.h"
#include "station/state/station_state.h"
#include "station/state/station_views.h"

namespace station {
namespace {

MapView ViewAt(double latitude, double longitude_west, double range) {
  MapView view;
  view.centre_latitude = latitude;
  view.centre_longitude = longitude_west;
  view.range = range;
  view.UpdateScale();
  view.SetScreenLines(350);
  return view;
}

// Inverts the x calculation of the vertical lines. Longitude counts west as positive, so it falls
// as x grows to the right.
double LongitudeAt(const MapView& v, double x) {
  return v.centre_longitude - (x - v.screen_centre_x) / (v.pixels_per_degree * v.horizontal_factor);
}
double LatitudeAt(const MapView& v, double y) {
  return v.centre_latitude - (y - v.screen_centre_y) / (v.pixels_per_degree * v.vertical_aspect);
}

// The tolerance, a millionth of a step, absorbs the rounding of going from degrees to pixels and
// back.
bool Whole(double value, double step) {
  const double q = value / step;
  return std::fabs(q - std::round(q)) < 1e-6;
}

bool OnScreen(double x, double limit) {
  return x >= 0 && x < limit;
}

struct PlotCase {
  const char* name;
  double latitude, longitude_west, range;
  double lon_step, lat_step;
};

// Every line lies on a boundary, and every boundary that crosses the screen is drawn.
TEST(GridPlot, LinesAreTheBoundariesOnScreen) {
  const PlotCase cases[] = {
      {"squares", 38.9, 77.5, 256, 2, 1},
      {"just below the field range", 38.9, 77.5, 599, 2, 1},
      {"fields from range 600", 38.9, 77.5, 600, 20, 10},
      {"fields, whole world", 15, 0, 8192, 20, 10},
      {"southern and eastern", -33.9, -151.2, 512, 2, 1},
      {"close in beside a boundary", 38.9995, 78.0005, 1.0 / 32, 2, 1},
  };
  for (const PlotCase& c : cases) {
    const MapView v = ViewAt(c.latitude, c.longitude_west, c.range);
    std::set<long> verticals, horizontals;
    for (const GridLine& l : GridPlotLines(v)) {
      // The exact comparison is sound because a vertical line stores one computed x in both ends.
      if (l.x1 == l.x2) {
        EXPECT_TRUE(Whole(LongitudeAt(v, l.x1), c.lon_step)) << c.name << " x " << l.x1;
        // Only lines on the screen are collected, since one line of a pair may lie outside. The
        // steps are whole degrees, so rounding gives each boundary one exact key in the set.
        if (OnScreen(l.x1, 640)) verticals.insert(std::lround(LongitudeAt(v, l.x1)));
      } else {
        EXPECT_TRUE(Whole(LatitudeAt(v, l.y1), c.lat_step)) << c.name << " y " << l.y1;
        if (OnScreen(l.y1, 350)) horizontals.insert(std::lround(LatitudeAt(v, l.y1)));
      }
    }
    // The boundaries the screen spans, worked out from its edges.
    std::set<long> want_v, want_h;
    // The right edge has the smallest longitude, so the loop climbs from there to the left edge.
    // With step 2 and an edge at 74.3, ceil(37.15) x 2 starts it at 76. Using 639.999 leaves out a
    // line exactly at 640, as OnScreen does.
    for (double lon = std::ceil(LongitudeAt(v, 639.999) / c.lon_step) * c.lon_step;
         lon <= LongitudeAt(v, 0); lon += c.lon_step)
      want_v.insert(std::lround(lon));
    for (double lat = std::ceil(LatitudeAt(v, 349.999) / c.lat_step) * c.lat_step;
         lat <= LatitudeAt(v, 0); lat += c.lat_step)
      want_h.insert(std::lround(lat));
    EXPECT_EQ(verticals, want_v) << c.name;
    EXPECT_EQ(horizontals, want_h) << c.name;
  }
}

// The plot stops once its lines have left the screen, also where the scale gives no spacing.
TEST(GridPlot, StopsAtTheScreenEdges) {
  const MapView v = ViewAt(38.9, 77.5, 256);
  const std::vector<GridLine> lines = GridPlotLines(v);
  // Without this check the loop below would pass on an empty list.
  ASSERT_GE(lines.size(), 4u);
  // Each pair has a line on the screen: none is drawn beyond the edges on both sides.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    // Lines are added two at a time, so an even index starts a pair, also where the horizontal
    // lines follow the vertical ones.
    const GridLine& a = lines[i];
    const GridLine& b = lines[i + 1];
    const bool vertical = a.x1 == a.x2;
    EXPECT_TRUE(vertical ? OnScreen(a.x1, 640) || OnScreen(b.x1, 640)
                         : OnScreen(a.y1, 350) || OnScreen(b.y1, 350))
        << i;
  }
  MapView pole = ViewAt(90, 77.5, 8192);  // no width to a degree at the pole
  // When a degree has no width the vertical lines never leave the screen, and only the kMostLines
  // cap ends their loop: 400 pairs make 800 lines, which leaves room for the few horizontal ones.
  EXPECT_LT(GridPlotLines(pole).size(), 1000u);
  MapView broken = v;
  // A NaN fails the "greater than 0" test just as zero does, so the result is empty before any
  // line is computed.
  broken.pixels_per_degree = std::nan("");
  EXPECT_TRUE(GridPlotLines(broken).empty());
  broken.pixels_per_degree = 0;
  EXPECT_TRUE(GridPlotLines(broken).empty());
}

TEST(GridPlot, ReadoutShowsTheCursorLocator) {
  testing::FakePlatform platform;
  StationState state;
  Screen screen(platform, ScreenEnvOf(state));
  MapView v = ViewAt(38.9, 77.5, 256);
  v.cursor_latitude = 38.9;
  v.cursor_longitude = 77.5;
  EXPECT_EQ(PlotGridSquares(screen, *platform.graphics, v), "FM18gv");
  EXPECT_EQ(platform.text->RowText(4).substr(0, 15), " Grid-SQ FM18gv");
  // Column 123 is the right side of the box around the readout, so its colour shows that the box
  // was drawn.
  EXPECT_EQ(platform.framebuffer.Get(0, 123, 20), kGridReadoutColour);
}

}  // namespace
}  // namespace station
