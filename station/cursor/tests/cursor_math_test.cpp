/*
 * Checks the cursor arithmetic and the find by callsign or grid square on small tables and views
 * built in place, with no screen or platform. `At` makes the P-List records and `ViewAt` a view
 * whose cursor stands at its centre; each test then calls the free functions directly and compares
 * the result or the changed view. Longitudes are positive to the west. p_count and latest_count
 * are the highest index in use, with entry 0 as the own station, so a test that fills entry 3 sets
 * the count to 3.
 */
#include "station/cursor/cursor_math.h"

#include <gtest/gtest.h>

#include <cmath>

#include "station/cursor/find_station.h"

namespace station {
namespace {

// The column positions matter: the call is padded to 9, the 16 characters after it end at column
// 25, the position takes 26 to 43 and the symbol stands in 44.
common::Record80 At(const std::string& call, const std::string& position, char symbol = '-') {
  return common::Record80(common::PadRight(call, 9) + " 221400 @221400z" + position +
                          std::string(1, symbol) + "comment");
}

MapView ViewAt(double lat, double lon, double range) {
  MapView v;
  v.centre_latitude = lat;
  v.centre_longitude = lon;
  v.range = range;
  // The range is set first, since the scale is worked out from the view's fields.
  v.UpdateScale();
  v.cursor_latitude = lat;
  v.cursor_longitude = lon;
  return v;
}

TEST(CursorMath, PixelStaysFractionalAndTextShowsEastBeyond180) {
  MapView v = ViewAt(39, 77, 4);
  MoveCursorBy(v, 5, 5);
  const ScreenPoint p = CursorPixel(v);
  // Five pixels in the vertical scale; horizontally the longitude scale stretches them.
  EXPECT_NEAR(p.y - v.screen_centre_y, 5, 1e-9);
  EXPECT_NE(p.x, std::floor(p.x));
  EXPECT_EQ(CursorPositionText(38.5, 77.25), "3830.00N/07715.00W");
  // West longitude 350 lies beyond 180, so it is shown as 360 - 350 = 10 degrees east; the
  // negative latitude turns into S.
  EXPECT_EQ(CursorPositionText(-10.5, 350), "1030.00S/01000.00E");
  EXPECT_TRUE(InCursorArea({5, 4}, 1));
  EXPECT_FALSE(InCursorArea({4, 100}, 1));
  EXPECT_FALSE(InCursorArea({100, 200}, 4.0 / 7));
}

TEST(CursorMath, ReadoutRows) {
  const auto nautical = ReadoutRows(64, false, "3853.71N/07702.18W");
  EXPECT_EQ(nautical[0], " Rng  64 Nmiles ");
  EXPECT_EQ(nautical[1], " Lat  38 53.71N");
  EXPECT_EQ(nautical[2], " Lon 077 02.18W");
  // 64 nautical miles are about 118.5 km and 4 are about 7.4, so the row shows a rounded figure,
  // 120 and 8.
  EXPECT_EQ(ReadoutRows(64, true, "")[0], " Rng 120 Kmetrs ");
  EXPECT_EQ(ReadoutRows(4, true, "")[0], " Rng   8 Kmetrs ");
}

TEST(CursorMath, FindUnderCursorTakesTheHigherEntryWithinTheWindow) {
  Tables t;
  t.plist[0] = At("OWN", "3800.00N/07700.00W");
  // ONE and TWO share a position, so nothing but the index can decide between them. FAR is ten
  // minutes of latitude away, about 0.167 degrees, far outside the window.
  t.plist[1] = At("ONE", "3900.00N/07700.00W");
  t.plist[2] = At("TWO", "3900.00N/07700.00W");
  t.plist[3] = At("FAR", "3910.00N/07700.00W");
  t.p_count = 3;
  MapView v = ViewAt(39, 77, 4);  // window 0.0032 degrees
  EXPECT_EQ(StationUnderCursor(t, v), 2);
  v.cursor_latitude = 39.0031;
  EXPECT_EQ(StationUnderCursor(t, v), 2);
  v.cursor_latitude = 39.00321;  // just past the window
  EXPECT_EQ(StationUnderCursor(t, v), -1);
}

TEST(CursorMath, StepWrapsAndKeepsAStationOnScreen) {
  Tables t;
  t.plist[0] = At("OWN", "3900.00N/07700.00W");
  // Six degrees north of the centre is 360 nautical miles, well outside a range of 64. '.' skips
  // this entry, while '+' stops on it and reports it as off screen.
  t.plist[1] = At("OFF", "4500.00N/07700.00W");
  t.plist[2] = At("ON", "3901.00N/07701.00W");
  t.p_count = 2;
  const MapView v = ViewAt(39, 77, 64);
  EXPECT_EQ(StepStation(t, v, 2, '>').index, 0);  // past the last wraps to the own station
  const StepResult back = StepStation(t, v, 0, '<');
  EXPECT_EQ(back.index, 2);
  EXPECT_FALSE(back.off_screen);
  EXPECT_EQ(StepStation(t, v, 0, '.').index, 2);  // the off-screen entry 1 is passed by
  const StepResult plus = StepStation(t, v, 0, '+');
  EXPECT_EQ(plus.index, 1);
  EXPECT_TRUE(plus.off_screen);
}

TEST(CursorMath, AutoTrackPutsTheStationOnTheSideItCameFrom) {
  MapView v = ViewAt(0, 0, 32);
  ASSERT_TRUE(AutoTrackMove(v, 0, 1));
  // The centre goes past the station by 0.8 * 32 / 75 = 0.3413 degrees, to 1.3413, which leaves
  // the station on the side of the old centre with room to travel. In latitude the step has a
  // further factor of 0.7, about 0.2389.
  EXPECT_NEAR(v.centre_longitude, 1 + 0.8 * 32 / 75, 1e-6);
  EXPECT_NEAR(v.centre_longitude - 1, 0.3413, 1e-4);
  MapView still = ViewAt(0, 0, 32);
  // A tenth of a degree is still inside the window, so the view must stay as it was.
  EXPECT_FALSE(AutoTrackMove(still, 0.1, 0.1));
  EXPECT_EQ(still.centre_longitude, 0);
  MapView north = ViewAt(0, 0, 32);
  ASSERT_TRUE(AutoTrackMove(north, 1, 0));
  EXPECT_NEAR(north.centre_latitude, 1 + 0.8 * 0.7 * 32 / 75, 1e-6);
}

TEST(CursorMath, FitAllStations) {
  Tables t;
  t.plist[1] = At("ONE", "3900.00N/07700.00W");
  t.plist[2] = At("TWO", "4000.00N/07700.00W");
  // The 0/0 position means none: if it counted, the centre could not come out at 39.5 and 77.
  t.plist[3] = At("NONE", "0000.00N/00000.00W");
  t.p_count = 3;
  MapView v = ViewAt(10, 10, 8192);
  ASSERT_TRUE(FitAllStations(t, v));
  // The two stations are 60 nautical miles apart, 30 on each side of the centre, and a range of 32
  // covers that.
  EXPECT_EQ(v.range, 32);
  EXPECT_NEAR(v.centre_latitude, 39.5, 1e-9);
  EXPECT_NEAR(v.centre_longitude, 77, 1e-9);
  // With ONE alone in the table there is nothing to fit.
  t.p_count = 1;
  EXPECT_FALSE(FitAllStations(t, v));
}

TEST(CursorMath, RangeForSymbolAndRingEntry) {
  EXPECT_EQ(RangeForSymbol(64, 'c'), 1024);
  EXPECT_EQ(RangeForSymbol(64, 'i'), 512);
  EXPECT_EQ(RangeForSymbol(8192, 'q'), 512);
  EXPECT_EQ(RangeForSymbol(2, '?'), 8);
  // The whole part of y / h is the screen row, and row 5 shows the window's first entry: 21.5 h is
  // row 21, so 21 - 5 + 16 = 32. Rows 4 and 22 lie outside the list.
  const double h = 14;
  EXPECT_EQ(RingEntry(4.5 * h, h, 0), -1);  // the rule row: no entry
  EXPECT_EQ(RingEntry(5.5 * h, h, 0), 0);
  EXPECT_EQ(RingEntry(12.5 * h, h, 0), 7);
  EXPECT_EQ(RingEntry(21.5 * h, h, 16), 32);
  EXPECT_EQ(RingEntry(22.5 * h, h, 0), -1);
}

TEST(CursorMath, FindByCallsignOrGridSquare) {
  Tables t;
  t.plist[3] = At("W3ABC", "3900.00N/07700.00W");
  t.plist[7] = At("W3ABD", "3900.00N/07700.00W");
  t.p_count = 7;
  t.latest[2].Assign("W3ABC     221400 hello");
  t.latest_count = 2;
  // "W3AB" matches both entries 3 and 7, and the last one wins. Its row is 7 + 5 = 12 with the
  // window at 0.
  const FindAnswer posits = FindByCallOrGrid(t, "W3AB", "POSITS", 64);
  EXPECT_EQ(posits.kind, FindKind::kPositsPage);
  EXPECT_EQ(posits.station, 7);
  EXPECT_EQ(posits.row, 12);
  const FindAnswer heard = FindByCallOrGrid(t, "W3ABC", "LSH", 64);
  EXPECT_EQ(heard.kind, FindKind::kHeardPage);
  EXPECT_EQ(heard.latest, 2);
  EXPECT_EQ(heard.row, 7);
  EXPECT_EQ(FindByCallOrGrid(t, "W3ABD", "MAP", 64).kind, FindKind::kOnMap);
  // Replacing the entry leaves K3ONLY in LATEST with no P-List entry, the case that shows a call
  // on the map without a position.
  t.latest[2].Assign("K3ONLY    221400 hello");
  EXPECT_EQ(FindByCallOrGrid(t, "K3ONLY", "MAP", 64).kind, FindKind::kCallOnMap);
  EXPECT_EQ(FindByCallOrGrid(t, "NOSUCH", "MAP", 64).kind, FindKind::kNothing);
  struct Grid {
    double range, want;
  };
  // The range is held between 64 and 512: 32 is raised, 1024 lowered and 256 kept.
  for (const Grid& g : {Grid{32, 64}, Grid{1024, 512}, Grid{256, 256}}) {
    const FindAnswer a = FindByCallOrGrid(t, "[FM18", "MAP", g.range);
    EXPECT_EQ(a.kind, FindKind::kGridSquare);
    EXPECT_EQ(a.range, g.want) << g.range;
    // FM18 covers 38 to 39 north and 76 to 78 west. The tolerances are a little over half its
    // height and width, so any point in the square passes.
    EXPECT_NEAR(a.latitude, 38.5, 0.6);
    EXPECT_NEAR(a.longitude, 77, 1.1);
  }
}

}  // namespace
}  // namespace station
