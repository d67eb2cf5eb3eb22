/*
 * Checks how single ARNAV lines change a fix and which of them yield a waypoint packet. The table
 * test applies one line to a new fix and compares the whole report, so a change to a wrong field
 * shows as well. The second test covers the latitude that may follow the STX in the packet itself.
 */
#include "station/gps/arnav.h"

#include <gtest/gtest.h>

namespace station::gps {
namespace {

// Each line of a burst on a fresh fix: what it changes, what it leaves, the waypoints.
TEST(ArnavTest, LinesOfABurst) {
  struct Case {
    const char* what;
    const char* line;
    // Fields the line did not set keep their defaults, 0000.00N, 00000.00W and 000/000. A refused
    // line must therefore give the same report as the empty one.
    const char* report;    // the report after this line alone
    const char* waypoint;  // "" for none
  };
  const Case cases[] = {
      {"latitude", "AN 38 5371", "@251530z3853.71N/00000.00W'000/000/ARNAV data", ""},
      {"latitude south, no blank", "AS 335400", "@251530z3354.00S/00000.00W'000/000/ARNAV data",
       ""},
      {"longitude", "BW 077 0218", "@251530z0000.00N/07702.18W'000/000/ARNAV data", ""},
      {"longitude east", "BE 151 1200", "@251530z0000.00N/15112.00E'000/000/ARNAV data", ""},
      {"course", "C090", "@251530z0000.00N/00000.00W'090/000/ARNAV data", ""},
      {"speed", "D045", "@251530z0000.00N/00000.00W'000/045/ARNAV data", ""},
      {"no speed", "D---", "@251530z0000.00N/00000.00W'000/000/ARNAV data", ""},
      {"speed cut short", "D4", "@251530z0000.00N/00000.00W'000/000/ARNAV data", ""},
      {"altitude", "@b 01200", "@251530z0000.00N/00000.00W'000/000/A=001200/ARNAV data", ""},
      {"altitude not digits", "@b 01X00", "@251530z0000.00N/00000.00W'000/000/ARNAV data", ""},
      {"bad hemisphere", "AX 38 5371", "@251530z0000.00N/00000.00W'000/000/ARNAV data", ""},
      {"latitude cut short", "AN 38 53", "@251530z0000.00N/00000.00W'000/000/ARNAV data", ""},
      {"waypoint", "WDCA   N 38 5145 W 077 0218 KDCA",
       "@251530z0000.00N/00000.00W'000/000/ARNAV data", "DCA>KOVA:!3851.45N/07702.18WoWayPoint"},
      {"short W line", "WDCA   N 38 5145 W 077", "@251530z0000.00N/00000.00W'000/000/ARNAV data",
       ""},
      {"waypoint with garbage", "WDCA   N 3x 5145 W 077 0218 KDCA",
       "@251530z0000.00N/00000.00W'000/000/ARNAV data", ""},
      {"empty", "", "@251530z0000.00N/00000.00W'000/000/ARNAV data", ""},
  };
  for (const Case& c : cases) {
    // A new fix for each case keeps one line's values out of the next report.
    ArnavFix fix;
    const auto waypoint = ApplyArnavLine(c.line, fix);
    EXPECT_EQ(ArnavReportText(fix, "251530z", '\''), c.report) << c.what;
    // A missing waypoint is turned into empty text so that both outcomes fit one comparison.
    EXPECT_EQ(waypoint.value_or(""), c.waypoint) << c.what;
  }
}

TEST(ArnavTest, TheFirstLineMayCarryTheLatitude) {
  const std::string stx(1, '\x02');
  ArnavFix fix;
  // The 12 characters of N0CALL>KOVA: put the STX at position 13, counted from 1. The character
  // after it is passed over, and the A line starts behind that.
  ArnavPacketLatitude("N0CALL>KOVA:" + stx + "zAN 38 5371", 13, fix);
  EXPECT_EQ(fix.latitude, "3853.71N");
  ArnavFix other;
  ArnavPacketLatitude("N0CALL>KOVA:" + stx + "zBW 077 0218", 13, other);
  EXPECT_EQ(other.latitude, "0000.00N") << "not an A line";
  // The same fix is used again, so this also shows that neither refused line has left anything in
  // it.
  ArnavPacketLatitude("N0CALL>KOVA:" + stx + "zAN 3", 13, other);
  EXPECT_EQ(other.latitude, "0000.00N") << "cut short";
}

}  // namespace
}  // namespace station::gps
