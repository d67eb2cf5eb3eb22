// The one projection, the range rounding and clamps, and the altitude view transform.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "station/maps/map_view.h"
#include "station/maps/station_maps.h"

namespace station {
namespace {

// UpdateScale comes last because it derives the scale and the cosine from the values set before
// it.
MapView ViewAt(double lat, double lon, double range, int lines = 350) {
  MapView v;
  v.centre_latitude = lat;
  v.centre_longitude = lon;
  v.range = range;
  v.SetScreenLines(lines);
  v.UpdateScale();
  return v;
}

// At the equator the cosine is 1, so the horizontal factor stands bare: 1.3714286 x 10000 =
// 13714.286.
TEST(Projection, RangeOneAtTheEquator) {
  const MapView v = ViewAt(0, 0, 1);
  // One degree east (longitude one less, west positive) lies 1.3714286 x 10000 pixels right.
  EXPECT_NEAR(Xval(v, -1) - 320, 13714.286, 1e-3);
  EXPECT_NEAR(Xval(v, 1) - 320, -13714.286, 1e-3);
  // One degree south lies 10000 pixels down.
  EXPECT_NEAR(Yval(v, -1) - 175, 10000, 1e-9);
  EXPECT_DOUBLE_EQ(Xval(v, 0), 320);
  EXPECT_DOUBLE_EQ(Yval(v, 0), 175);
}

// At range 16 the limit is 32 degrees from the centre. Exactly 32 still follows the formula, and
// 0.001 more gives a fixed 20000, positive to the right and down, negative to the left and up.
// With 200 lines the centre row is 100 and the vertical factor is 200 / 350 = 0.5714286.
TEST(Projection, TwoRangesOffIsTheLastLinearPoint) {
  const MapView v = ViewAt(39, 77, 16, 200);
  const double two = 2 * 16;  // degrees
  EXPECT_NEAR(Xval(v, 77 - two), 320 + two * v.pixels_per_degree * v.horizontal_factor, 1e-6);
  EXPECT_EQ(Xval(v, 77 - two - 0.001), 20000);
  EXPECT_EQ(Xval(v, 77 + two + 0.001), -20000);
  EXPECT_NEAR(Yval(v, 39 - two), 100 + two * v.pixels_per_degree * 0.5714286, 1e-6);
  EXPECT_EQ(Yval(v, 39 - two - 0.001), 20000);
  EXPECT_EQ(Yval(v, 39 + two + 0.001), -20000);
  // The linear form keeps going (a map origin may lie far away).
  EXPECT_NEAR(XvalLinear(v, 77 - 3 * two),
              320 + 3 * two * v.pixels_per_degree * v.horizontal_factor, 1e-6);
}

TEST(Projection, HorizontalFactorFollowsTheCentreLatitude) {
  const MapView v = ViewAt(60, 0, 1);
  // The divisor 57.296 is a rounded 180 / pi. With a tolerance of 1e-12, a more exact value in the
  // code would fail here.
  EXPECT_NEAR(v.cos_latitude, std::cos(60 / 57.296), 1e-12);
  EXPECT_NEAR(v.horizontal_factor, 1.3714286 * std::cos(60 / 57.296), 1e-12);
}

// An exact power of two stays as it is, and fractions work the same way: 0.1 falls to 1/16. Zero,
// negative and NaN ranges have no such power below them and come back unchanged.
TEST(Range, RoundedDownToAPowerOfTwo) {
  const struct {
    double in, out;
  } cases[] = {{3, 2}, {4, 4}, {0.1, 0.0625}, {1000, 512}, {8192, 8192}, {1, 1}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundRangeDown(c.in), c.out) << c.in;
  EXPECT_EQ(RoundRangeDown(0), 0);
  EXPECT_EQ(RoundRangeDown(-4), -4);
  EXPECT_TRUE(std::isnan(RoundRangeDown(std::numeric_limits<double>::quiet_NaN())));
}

// The ceiling is 8192 and the floor depends on the map: 0.02 rises to 1/32 at 2400 dots per degree
// but to 1/8 at 100. Clamping does not round, so 0.05 stays 0.05 at 2400. NaN also ends at 8192,
// which leaves the drawing a finite range.
TEST(Range, ClampedBeforeDrawing) {
  const struct {
    double range, ppd, out;
  } cases[] = {{0.05, 600, 0.125}, {0.05, 2400, 0.05}, {0.02, 2400, 0.03125}, {0.02, 100, 0.125},
               {9000, 100, 8192},  {64, 100, 64},      {0.05, 0, 0.125},      {1e30, 2400, 8192}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ClampRange(c.range, c.ppd), c.out) << c.range;
  EXPECT_EQ(ClampRange(std::numeric_limits<double>::quiet_NaN(), 100), 8192);
  EXPECT_EQ(ClampRange(std::numeric_limits<double>::infinity(), 100), 8192);
}

// The bottom row, y 350, is the fixed edge of the transform, and column 320 is its axis: points
// there keep their x.
TEST(AltitudeView, BottomKeepsItsScaleAndTheTopConverges) {
  const MapView v = ViewAt(39, 77, 16);
  const ScreenPoint bottom = AltitudeTransform(v, 100, 350);
  EXPECT_NEAR(bottom.x, 100, 1e-9);
  EXPECT_NEAR(bottom.y, 350, 1e-9);
  const ScreenPoint centre = AltitudeTransform(v, 320, 175);
  EXPECT_NEAR(centre.x, 320, 1e-9);
  // Below the screen the transform stops at y 360.
  const ScreenPoint far = AltitudeTransform(v, 100, 5000);
  const ScreenPoint at360 = AltitudeTransform(v, 100, 360);
  EXPECT_DOUBLE_EQ(far.y, at360.y);
}

}  // namespace
}  // namespace station
