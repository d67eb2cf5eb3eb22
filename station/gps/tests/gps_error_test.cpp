/*
 * Checks the running GPS error: how own fixes at a known reference build it up, when it warns or
 * starts again, and how it corrects other stations. Errors are reference minus fix, with north and
 * west positive, and each fix moves the running value half of the way. The expected numbers all
 * follow from these two rules.
 */
#include "station/gps/gps_error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace station::gps {
namespace {

constexpr double kRefLat = 39, kRefLon = 77;
const double kCos = std::cos(39 * 3.14159265358979 / 180);  // about 0.777

// The position fills columns 26 to 43, and the symbol and comment start at 44. An empty position
// gives a record that has a symbol but no coordinates.
common::Record80 Fix(std::string_view position) {
  common::Record80 r;
  r.Assign("N0CALL    251230 @251230z");
  r.PutField(26, 18, position);
  r.Put(44, ">GGA/NUL/KOVA/good GGA FIX");
  return r;
}

// One own fix from a clean start: the error, the warning and the shown units. Errors south and
// east of the reference count by their size, as north and west ones do.
TEST(GpsErrorTest, OwnFixesAgainstTheReference) {
  struct Case {
    const char* what;
    const char* position;
    bool warning;
    // One degree is 6250 units. A fix 0.002 north moves the error halfway, to -0.001, which is
    // -6.25 units; 0.0025 east gives 0.00125, or 7.81.
    double lat_units, lon_units;
    bool large;
  };
  const Case cases[] = {
      {"at the reference", "3900.00N/07700.00W", false, 0, 0, false},
      {"0.002 north: -0.001 past 100 yards", "3900.12N/07700.00W", true, -6.25, 0, false},
      {"0.002 south: +0.001 past 100 yards", "3859.88N/07700.00W", true, 6.25, 0, false},
      {"0.0012 north: within", "3900.07N/07700.00W", false, -3.65, 0, false},
      {"0.0025 east: past the scaled longitude limit", "3900.00N/07659.85W", true, 0, 7.81, false},
      {"0.0025 west", "3900.00N/07700.15W", true, 0, -7.81, false},
      {"0.0035 north: beyond 10 units", "3900.21N/07700.00W", true, -10.94, 0, true},
      {"0.0035 south: beyond 10 units too", "3859.79N/07700.00W", true, 10.94, 0, true},
      {"0.006 north: warned, then started again", "3900.36N/07700.00W", true, 0, 0, false},
      {"0.006 south: warned, then started again", "3859.64N/07700.00W", true, 0, 0, false},
  };
  for (const Case& c : cases) {
    GpsError error;
    const auto out = TrackOwnGpsError(error, Fix(c.position), kRefLat, kRefLon, kCos);
    // The result is dereferenced below, so an empty one has to stop the test here.
    ASSERT_TRUE(out) << c.what;
    EXPECT_EQ(out->warning, c.warning) << c.what;
    EXPECT_NEAR(out->lat_units, c.lat_units, 0.01) << c.what;
    EXPECT_NEAR(out->lon_units, c.lon_units, 0.01) << c.what;
    EXPECT_EQ(out->large, c.large) << c.what;
  }
}

// 3900.06 is 0.001 degrees north, so the error goes -0.0005, -0.00075, -0.000875. The blank and
// the garbled record must then leave that last value alone.
TEST(GpsErrorTest, TheErrorRunsHalfwayToEachFixAndARecordWithoutAPositionLeavesIt) {
  GpsError error;
  for (int k = 0; k < 3; ++k) {
    TrackOwnGpsError(error, Fix("3900.06N/07700.00W"), kRefLat, kRefLon, kCos);
  }
  EXPECT_NEAR(error.lat_deg, -0.001 * (1 - 1.0 / 8), 1e-9);  // 1/2 + 1/4 + 1/8 of the way
  common::Record80 blank;
  blank.Assign("N0CALL    251230 @251230z");
  EXPECT_FALSE(TrackOwnGpsError(error, blank, kRefLat, kRefLon, kCos));
  EXPECT_FALSE(TrackOwnGpsError(error, Fix("39xx.00N/07700.00W"), kRefLat, kRefLon, kCos));
  EXPECT_NEAR(error.lat_deg, -0.000875, 1e-9);
}

// The error is added to signed degrees: -0.001 is -0.06 minutes, so 3910.00N becomes 3909.94N,
// while 3354.00S, being negative, grows to 3354.06S. In the same way 0.0005 adds 0.03 minutes to a
// west longitude and takes them from an east one.
TEST(GpsErrorTest, AnotherStationIsCorrectedByTheRunningError) {
  const GpsError error{-0.001, 0.0005};
  struct Case {
    const char* position;
    const char* corrected;
  };
  const Case cases[] = {
      {"3910.00N/07710.00W", "3909.94N/07710.03W"},
      {"3354.00S\\15112.00E", "3354.06S\\15111.97E"},  // south and east, the table kept
  };
  for (const Case& c : cases) {
    common::Record80 r = Fix(c.position);
    ASSERT_TRUE(CorrectGpsPosition(error, r)) << c.position;
    EXPECT_EQ(r.Mid(26, 18), c.corrected);
    EXPECT_EQ(r.At(44), '>');  // nothing else moves
  }
  common::Record80 none = Fix("");
  EXPECT_FALSE(CorrectGpsPosition(error, none));
}

}  // namespace
}  // namespace station::gps
