/*
 * Checks locators against a table of places, then uses the decoder's ParseGdSq as the inverse: a
 * locator turned into a position must turn back into the same locator.
 */
#include "station/extras/grid_locator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "station/decode/grid_square.h"

namespace station {
namespace {

struct Place {
  const char* name;
  double latitude;
  double longitude_west;
  const char* locator;
};

// For the first row, 77.5 W is 102.5 degrees east of the date line: 102.5 / 20 gives step 5, "F";
// the remaining 2.5 / 2 gives "1"; and 0.5 x 60 / 5 = 6 gives "g".
const Place kPlaces[] = {
    {"cursor example", 38.9, 77.5, "FM18gv"},
    {"even whole degree west", 38.9, 78.0, "FM18av"},
    {"even whole degree east", 50.0, -10.0, "JO50aa"},
    {"prime meridian", 51.4779, 0.0, "JO01al"},
    {"southern and eastern", -33.8688, -151.2093, "QF56od"},
    {"southern and western", -22.9068, 43.1729, "GG87jc"},
    {"northern and eastern", 35.6895, -139.6917, "PM95uq"},
    {"south-west corner of the globe", -90, 180, "AA00aa"},
};

TEST(GridLocator, LocatorOfPlaces) {
  for (const Place& p : kPlaces)
    EXPECT_EQ(GridLocatorOf(p.latitude, p.longitude_west), p.locator) << p.name;
  // Off the globe: the nearest edge; not a number: nothing.
  EXPECT_EQ(GridLocatorOf(90, -180), "RR99xx");
  // Latitude 95 is held just under 180 degrees from the south pole, giving "R", "9" and "x";
  // longitude 200 is held at the date line, giving "A", "0" and "a".
  EXPECT_EQ(GridLocatorOf(95, 200), "AR09ax");
  EXPECT_EQ(GridLocatorOf(std::nan(""), 77), "");
}

// A locator read back by the decoder lands inside its own subsquare, near the place.
TEST(GridLocator, DecoderReadsTheLocatorBack) {
  for (const Place& p : kPlaces) {
    const std::string report = "[" + std::string(p.locator) + "]";
    const GridSquareResult r = ParseGdSq(report, 0, "ABCD");
    ASSERT_FALSE(r.position.empty()) << p.name;
    EXPECT_EQ(GridLocatorOf(r.latitude, r.longitude), p.locator) << p.name;
    // Two points in one subsquare are less than its width, 5 minutes, and its height, 2.5 minutes,
    // apart.
    EXPECT_LT(std::fabs(r.longitude - p.longitude_west), 5.0 / 60) << p.name;
    EXPECT_LT(std::fabs(r.latitude - p.latitude), 2.5 / 60) << p.name;
  }
}

// A partly typed locator is completed at the middle of what was typed.
TEST(GridLocator, PartlyTypedLocatorIsFilledOut) {
  const struct {
    const char* typed;
    const char* within;
  } cases[] = {{"[FM18", "FM18"}, {"[fm18", "FM18"}, {"[FM1", "FM15"}, {"[FM", "FM55"}};
  for (const auto& c : cases) {
    const GridSquareResult r = ParseGdSq(c.typed, 0, "ABCD");
    ASSERT_FALSE(r.position.empty()) << c.typed;
    EXPECT_EQ(GridLocatorOf(r.latitude, r.longitude).substr(0, 4), c.within) << c.typed;
  }
  // With the subsquare left out, "l" is expected twice: step 11 of 0 to 23, next to the middle.
  EXPECT_EQ(GridLocatorOf(ParseGdSq("[FM18", 0, "ABCD").latitude,
                          ParseGdSq("[FM18", 0, "ABCD").longitude),
            "FM18ll");
}

}  // namespace
}  // namespace station
