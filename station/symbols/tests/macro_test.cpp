// The drawing-macro interpreter on small macros: where each move ends, what it draws, and how
// the prefixes, the colour and the turn angle change that.
#include "station/symbols/macro.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace station {
namespace {

// Whole-number ends and a defaulted == let a recorded list be compared with the expected one in a
// single EXPECT_EQ, order of drawing included.
struct Seg {
  int x1, y1, x2, y2, colour;
  bool operator==(const Seg&) const = default;
};

class Recorder : public MacroSink {
 public:
  void Segment(double x1, double y1, double x2, double y2, int colour) override {
    segs.push_back({Near(x1), Near(y1), Near(x2), Near(y2), colour});
  }
  // A rotated move can end at something like 3.9999999, which a bare cast would cut to 3; lround
  // takes it to 4.
  static int Near(double v) { return static_cast<int>(std::lround(v)); }
  std::vector<Seg> segs;
};

struct Case {
  const char* name;
  const char* macro;
  int turn_deg;  // the turn angle before the macro
  std::vector<Seg> segs;
  int end_x, end_y, end_turn;
};

TEST(MacroTest, MovesPrefixesAndTurnAngle) {
  // The y axis grows downwards, so u3 ends at y = -3, and a letter without a number moves one
  // step. A positive turn is anticlockwise on the screen: at 90 the relative move +2,0 ends at (0,
  // -2).
  const std::vector<Case> cases = {
      {"four directions with counts",
       "u3r2d1l",
       0,
       {{0, 0, 0, -3, 7}, {0, -3, 2, -3, 7}, {2, -3, 2, -2, 7}, {2, -2, 1, -2, 7}},
       1,
       -2,
       0},
      {"diagonals move n in x and y",
       "E2F G3h",
       0,
       {{0, 0, 2, -2, 7}, {2, -2, 3, -1, 7}, {3, -1, 0, 2, 7}, {0, 2, -1, 1, 7}},
       -1,
       1,
       0},
      {"B moves without drawing", "bu5r2", 0, {{0, -5, 2, -5, 7}}, 2, -5, 0},
      {"N draws and comes back",
       "nr4nd2l",
       0,
       {{0, 0, 4, 0, 7}, {0, 0, 0, 2, 7}, {0, 0, -1, 0, 7}},
       -1,
       0,
       0},
      {"M absolute", "m10,20", 0, {{0, 0, 10, 20, 7}}, 10, 20, 0},
      {"M with a signed x is relative",
       "r2m-3,+4",
       0,
       {{0, 0, 2, 0, 7}, {2, 0, -1, 4, 7}},
       -1,
       4,
       0},
      {"BM relative jump", "bm+1,-3d2", 0, {{1, -3, 1, -1, 7}}, 1, -1, 0},
      {"C changes the colour of later moves",
       "r1c12r1",
       0,
       {{0, 0, 1, 0, 7}, {1, 0, 2, 0, 12}},
       2,
       0,
       0},
      {"blanks are skipped everywhere", " r 3 b u 1 ", 0, {{0, 0, 3, 0, 7}}, 3, -1, 0},
      {"TA90 turns up into left", "ta90u4", 0, {{0, 0, -4, 0, 7}}, -4, 0, 90},
      {"TA-90 turns up into right (course 90)",
       "TA-90u4r1",
       0,
       {{0, 0, 4, 0, 7}, {4, 0, 4, 1, 7}},
       4,
       1,
       -90},
      {"TA with a blank before the number", "TA 0u1", 90, {{0, 0, 0, -1, 7}}, 0, -1, 0},
      {"the turn angle carries in and rotates relative M",
       "m+2,0",
       90,
       {{0, 0, 0, -2, 7}},
       0,
       -2,
       90},
      {"the turn angle leaves absolute M alone", "m3,4", 180, {{0, 0, 3, 4, 7}}, 3, 4, 180},
      {"a turn angle beyond 360 is ignored", "ta400u1", 0, {{0, 0, 0, -1, 7}}, 0, -1, 0},
      {"unknown letters and a broken M are dropped", "zqm5r1", 0, {{0, 0, 1, 0, 7}}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MacroState state;
    // Set here because the expected segments spell out 7, so the cases do not hang on the default
    // colour.
    state.colour = 7;
    state.turn_deg = c.turn_deg;
    Recorder rec;
    RunMacro(c.macro, state, rec);
    EXPECT_EQ(rec.segs, c.segs);
    EXPECT_EQ(Recorder::Near(state.x), c.end_x);
    EXPECT_EQ(Recorder::Near(state.y), c.end_y);
    // The angle is compared without rounding: ta90 has to store 90, and ta400 has to leave the old
    // value standing.
    EXPECT_EQ(state.turn_deg, c.end_turn);
  }
}

TEST(MacroTest, RotatedClosedOutlineStillCloses) {
  // The aircraft outline must end where it started at any turn angle, or its fill would leak.
  for (int turn : {0, -33, -90, -135, -271}) {
    MacroState state;
    state.turn_deg = turn;
    Recorder rec;
    // The moves cancel: x is 4 - 8 + 4 = 0 and y is 3 - 3 = 0. The check within 1e-9 needs a state
    // that keeps fractions; ends rounded to pixels at -33 degrees could add up to a gap.
    RunMacro("r4d3l8u3r4", state, rec);
    EXPECT_NEAR(state.x, 0, 1e-9) << turn;
    EXPECT_NEAR(state.y, 0, 1e-9) << turn;
  }
}

TEST(MacroTest, HugeCountsStayBounded) {
  MacroState state;
  Recorder rec;
  // Twenty digits are more than a 64-bit integer holds, so the count cannot simply be added up in
  // one. The move must still be a single finite one, and upwards: a wrapped count could flip the
  // sign of y.
  RunMacro("u99999999999999999999", state, rec);
  ASSERT_EQ(rec.segs.size(), 1u);
  EXPECT_TRUE(std::isfinite(state.y));
  EXPECT_LT(state.y, 0);
}

}  // namespace
}  // namespace station
