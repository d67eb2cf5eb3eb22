#include "station/gps/satellite_sky.h"

#include <gtest/gtest.h>

#include <cmath>

namespace station::gps {
namespace {

constexpr double kAspect = 0.729;

// North is up and east right, the horizon on the outer circle, the aspect on y only.
TEST(SatelliteSkyTest, SkyPositionsPutNorthUp) {
  struct Case {
    const char* what;
    double elevation, azimuth;
    double x, y;
  };
  const Case cases[] = {
      {"zenith", 90, 123, 100, 160},
      {"north on the horizon", 0, 0, 100, 160 - 90 * kAspect},
      {"east", 0, 90, 190, 160},
      {"south at 30 degrees", 30, 180, 100, 160 + 60 * kAspect},
      {"west", 0, 270, 10, 160},
      {"north-east at 60", 60, 45, 100 + 30 * std::sqrt(0.5), 160 - 30 * std::sqrt(0.5) * kAspect},
      {"below the horizon stays on it", -5, 90, 190, 160},
      {"past the zenith stays at it", 120, 90, 100, 160},
  };
  for (const Case& c : cases) {
    const SkyPoint p = SkyPosition(c.elevation, c.azimuth, kAspect);
    EXPECT_NEAR(p.x, c.x, 1e-6) << c.what;
    EXPECT_NEAR(p.y, c.y, 1e-6) << c.what;
  }
}

TEST(SatelliteSkyTest, GsvSentences) {
  const auto full = ParseGsv("$GPGSV,3,1,11,03,03,111,00,04,15,270,41,06,01,010,,13,06,292,00*74");
  ASSERT_TRUE(full);
  ASSERT_EQ(full->size(), 4u);
  EXPECT_EQ((*full)[1].number, 4);
  EXPECT_EQ((*full)[1].elevation_deg, 15);
  EXPECT_EQ((*full)[1].azimuth_deg, 270);
  EXPECT_EQ((*full)[1].signal, 41);
  EXPECT_EQ((*full)[2].signal, 0) << "no signal given";

  struct Case {
    const char* line;
    int satellites;  // -1: not a GSV sentence
  };
  const Case cases[] = {
      {"$GLGSV,1,1,01,65,20,100,30", 1},               // another system's talker
      {"$GPGSV,3,1,11,03,03", 0},                      // cut in the first satellite
      {"$GPGSV,3,1,11,03,03,111", 1},                  // the signal field missing altogether
      {"$GPGSV,3,1,11,XX,03,111,00,04,15,270,41", 1},  // an unreadable number
      {"$GPGSV,3,1,11,03,,111,00", 0},                 // no elevation
      {"$GPGSV", 0},
      {"$GPGGA,123519,4807.038,N", -1},
      {"GPGSV,3,1", -1},
  };
  for (const Case& c : cases) {
    const auto out = ParseGsv(c.line);
    EXPECT_EQ(out ? static_cast<int>(out->size()) : -1, c.satellites) << c.line;
  }
}

TEST(SatelliteSkyTest, SignalBarsStayInsideTheirFrame) {
  struct Case {
    int number;
    double signal;
    bool drawn;
    double top;
  };
  const Case cases[] = {
      {7, 0, false, 0},  // no signal, no bar
      {7, 45, true, 200 - 3.33 * 45},
      {7, 99, true, kBarTop},  // held to the frame's top
      {34, 30, true, 200 - 3.33 * 30},
      {35, 30, false, 0},  // would stand past the frame's right side
      {70, 30, false, 0},
  };
  for (const Case& c : cases) {
    const auto bar = SignalBarOf({c.number, 30, 0, c.signal});
    ASSERT_EQ(bar.has_value(), c.drawn) << c.number << " " << c.signal;
    if (bar) {
      EXPECT_NEAR(bar->top, c.top, 1e-6);
      EXPECT_EQ(bar->x, 8 * c.number + kBarLeft);
    }
  }
}

TEST(SatelliteSkyTest, LineTypes) {
  EXPECT_EQ(SatelliteLineType("$GPGSA,A,3"), 1);
  EXPECT_EQ(SatelliteLineType("$PGRME,15.0,M"), 2);
  EXPECT_EQ(SatelliteLineType("$GPGSV,1,1"), 6);
  EXPECT_EQ(SatelliteLineType("$GPGLL,4916.45"), 0);
  EXPECT_EQ(SatelliteLineType("$GP"), 0);
}

}  // namespace
}  // namespace station::gps
