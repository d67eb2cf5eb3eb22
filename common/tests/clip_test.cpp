/*
 * Checks segment clipping against a box from 0,0 to 639,349 and the cutting of text into lines.
 * The clip cases run through one table, while a NaN end and the line endings have tests of their
 * own.
 */
#include "common/clip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/text_lines.h"

namespace common {
namespace {

struct ClipCase {
  const char* name;
  double x1, y1, x2, y2;
  bool inside;
  double cx1, cy1, cx2, cy2;
};

TEST(Clip, CutsSegmentsToTheBox) {
  const ClipBox box{0, 0, 639, 349};
  // In the diagonal case x equals y, so the bottom edge at 349 is met before the right edge at
  // 639: the segment enters at t = 100/1100 and leaves at 449/1100.
  const ClipCase cases[] = {
      {"wholly inside", 10, 10, 20, 30, true, 10, 10, 20, 30},
      {"crosses the left edge", -10, 100, 10, 100, true, 0, 100, 10, 100},
      {"far off both ends", -1e12, 175, 1e12, 175, true, 0, 175, 639, 175},
      {"wholly left", -50, 0, -1, 349, false, 0, 0, 0, 0},
      {"parallel outside", 700, 0, 700, 349, false, 0, 0, 0, 0},
      {"diagonal corner to corner", -100, -100, 1000, 1000, true, 0, 0, 349, 349},
      {"a point inside", 5, 5, 5, 5, true, 5, 5, 5, 5},
  };
  for (const auto& c : cases) {
    double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    ASSERT_EQ(ClipSegment(x1, y1, x2, y2, box), c.inside) << c.name;
    // A refused segment has no clipped ends, so the zeros in its row are not compared.
    if (!c.inside) continue;
    EXPECT_NEAR(x1, c.cx1, 1e-6) << c.name;
    EXPECT_NEAR(y1, c.cy1, 1e-6) << c.name;
    EXPECT_NEAR(x2, c.cx2, 1e-6) << c.name;
    EXPECT_NEAR(y2, c.cy2, 1e-6) << c.name;
  }
}

TEST(Clip, NaNEndsAreNeverInside) {
  double x1 = std::nan(""), y1 = 0, x2 = 10, y2 = 10;
  EXPECT_FALSE(ClipSegment(x1, y1, x2, y2, {0, 0, 639, 349}));
}

TEST(TextLines, ReadDosAndUnixLinesAlike) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(SplitTextLines("a\r\nb\nc"), (V{"a", "b", "c"}));
  EXPECT_EQ(SplitTextLines("a\r\n"), (V{"a"}));
  EXPECT_EQ(SplitTextLines("\n\n"), (V{"", ""}));
  EXPECT_EQ(SplitTextLines("x\ry\n"), (V{"x\ry"}));
  EXPECT_TRUE(SplitTextLines("").empty());
}

}  // namespace
}  // namespace common
