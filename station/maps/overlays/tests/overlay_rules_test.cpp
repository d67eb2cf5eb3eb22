/*
 * Checks the overlay calculations on plain numbers and text, with no screen or files. Tables of
 * named cases cover ordinary values together with the edges where a formula could fail, such as
 * equal points, a zero range or a field without a number.
 */
#include "station/maps/overlays/overlay_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace station {
namespace {

TEST(OverlayRulesTest, BearingAndDistanceFromTheCentre) {
  struct Case {
    const char* name;
    double lat1, lon1, lat2, lon2;
    double bearing;
    double statute_miles;  // the whole part shown
  };
  const Case cases[] = {
      {"one degree north", 39, 77, 40, 77, 0, 69},
      {"one degree south", 39, 77, 38, 77, 180, 69},
      {"one degree east on the equator", 0, 77, 0, 76, 90, 69},
      {"one degree west on the equator", 0, 77, 0, 78, 270, 69},
      {"north-east", 0, 77, 1, 76, 45, 97},
      {"the same point", 39, 77, 39, 77, 0, 0},
      // Nearly the same point off the meridian: the rounded cosine may exceed 1.
      {"a hair east", 39.1234567, 77.1234567, 39.1234567, 77.1234566, 90, 0},
      {"across the date line", 10, 179.5, 10, -179.5, 270, 68},
  };
  // Distances are compared by their whole statute miles, as the range rings show them: one degree
  // north and one east is about 84.9 nautical miles, or 97.6 statute, so 97.
  for (const Case& c : cases) {
    const BearingDistance bd = BearingAndDistance(c.lat1, c.lon1, c.lat2, c.lon2);
    EXPECT_TRUE(std::isfinite(bd.bearing_deg) && std::isfinite(bd.distance_nm)) << c.name;
    EXPECT_NEAR(bd.bearing_deg, c.bearing, 0.5) << c.name;
    EXPECT_EQ(std::floor(bd.distance_nm * 1.1508), c.statute_miles) << c.name;
  }
}

TEST(OverlayRulesTest, BorderColours) {
  struct Case {
    double range;
    int colour;
  };
  const Case cases[] = {{12, 12}, {8, 12},  {1, 9},   {0.5, 9},   {0, 9},
                        {-4, 9},  {64, 15}, {128, 9}, {65536, 18}};
  // Range 128 gives 9 + 7 = 16, which drops to 9, while 65536 gives 25 and is lowered only once,
  // to 18. That is why ShownColour has to limit it.
  for (const Case& c : cases) EXPECT_EQ(BorderColour(c.range), c.colour) << c.range;
  EXPECT_EQ(ShownColour(18), 15);
  EXPECT_EQ(ShownColour(12), 12);
}

TEST(OverlayRulesTest, CapGridFile) {
  // The text mixes quoted and bare items, split by a comma as well as by line ends, so three items
  // come from two lines.
  const auto grid = ParseCapGridFile(
      "\"ALB1   45.00 75.00 08 04\"\r\n"
      "NYC1   41.00 74.50 04 02,\"WAS1   39.50 77.50 xx 04\"\r\n");
  ASSERT_EQ(grid.size(), 3u);  // a short file stops at its end
  EXPECT_EQ(grid[0].name, "ALB1  ");
  EXPECT_EQ(grid[0].top, 45);
  EXPECT_EQ(grid[0].left, 75);
  EXPECT_EQ(grid[0].columns, 8);
  EXPECT_EQ(grid[0].rows, 4);
  EXPECT_EQ(grid[0].Bottom(), 44);
  EXPECT_EQ(grid[0].Right(), 73);
  EXPECT_EQ(grid[1].name, "NYC1  ");
  EXPECT_EQ(grid[2].columns, 0);  // no number
  EXPECT_TRUE(grid[0].Contains(44.5, 74));
  EXPECT_FALSE(grid[0].Contains(45, 74));  // on the edge
  EXPECT_FALSE(grid[0].Contains(44.5, 73));
  std::string many;
  // Fifty items are offered to show that the table stops at its limit.
  for (int i = 0; i < 50; ++i) many += "ALB" + std::to_string(i) + "   45.00 75.00 01 01\n";
  EXPECT_EQ(ParseCapGridFile(many).size(), 37u);
  EXPECT_TRUE(ParseCapGridFile("").empty());
}

TEST(OverlayRulesTest, StrengthColoursAndTheFadeBisector) {
  const int expected[] = {8, 1, 9, 7, 3, 11, 5, 13, 4, 12};
  for (int level = 0; level <= 9; ++level) EXPECT_EQ(StrengthColour(level), expected[level]);
  const auto b = PerpendicularBisector(100, 100, 200, 100, 200);
  ASSERT_TRUE(b);
  EXPECT_DOUBLE_EQ(b->x1, 150);
  EXPECT_DOUBLE_EQ(b->x2, 150);
  // Only the length is checked, so either end of the bisector may come first.
  EXPECT_DOUBLE_EQ(std::fabs(b->y2 - b->y1), 400);
  EXPECT_FALSE(PerpendicularBisector(100, 100, 100, 100, 200));  // two readings at one point
}

}  // namespace
}  // namespace station
