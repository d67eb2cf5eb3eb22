// DrwUnit on a real canvas with the station state: where an entry lands, its colour, dead
// reckoning, the heading line, the track left by the update step, labels, DF bearing lines
// and area objects.
#include "station/symbols/drw_unit.h"

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/display/console_fonts.h"
#include "platform/display/framebuffer.h"
#include "platform/display/graphics.h"
#include "platform/display/text_grid.h"
#include "station/core/spine/station_update.h"
#include "station/core/spine/testing/fake_links.h"
#include "station/maps/map_view.h"
#include "station/state/station_views.h"
#include "station/symbols/glyphs.h"

namespace station {
namespace {

class DrwUnitTest : public ::testing::Test {
 protected:
  DrwUnitTest()
      : graphics(fb),
        font14(platform::PlaceholderFont(14)),
        font8(platform::PlaceholderFont(8)),
        text(graphics, font14, font8),
        state(std::make_unique<StationState>()),
        renderer(graphics, text, RenderEnvOf(*state)) {
    LoadGlyphs(state->symbols);
    MapView& view = state->maps.view;
    view.centre_latitude = 39;
    view.centre_longitude = 77;
    view.SetScreenLines(350);
    SetRange(8);
    state->transmit.stamps.day_hour_minute = "151230";
    state->settings.pc_clock_utc = false;
    state->settings.dead_reckoning = false;
    state->settings.fading = false;
  }

  void SetRange(double range) {
    state->maps.view.range = range;
    state->maps.view.UpdateScale();
  }
  // Entry `index`: a station at a position given in minutes from the view centre.
  common::Record80& Put(int index, std::string position, std::string from45, char symbol = '/',
                        char type = '@', std::string stamp = "151200/") {
    common::Record80& r = state->tables.plist[static_cast<std::size_t>(index)];
    r.Assign("N0CALL-9");
    r.Put(11, "151200");
    r.Put(18, std::string(1, type) + stamp);
    r.Put(26, position);
    r.PutChar(44, symbol);
    r.Put(45, from45);
    state->tables.p_count = std::max(state->tables.p_count, index);
    return r;
  }
  int At(double x, double y) const {
    return fb.Get(0, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  }
  int CountAll(int colour) const {
    int n = 0;
    for (auto p : fb.Page(0)) n += p == colour;
    return n;
  }

  platform::Framebuffer fb{350, 1};
  platform::Graphics graphics;
  platform::Font font14;
  platform::Font font8;
  platform::TextGrid text;
  std::unique_ptr<StationState> state;
  StationRenderer renderer;
};

// The view centre 39N 77W is "3900.00N/07700.00W".
constexpr const char* kCentre = "3900.00N/07700.00W";

TEST_F(DrwUnitTest, SymbolAtItsProjectedPixelWithItsCallsign) {
  Put(1, "3901.00N/07702.00W", "000/000");
  renderer.DrawAllStations();
  const double x = Xval(state->maps.view, 77 + 2.0 / 60);
  const double y = Yval(state->maps.view, 39 + 1.0 / 60);
  EXPECT_EQ(At(x, y - 1), 15);  // the dot symbol, white for a station-program report
  EXPECT_EQ(At(x + 3, y), 15);
  const int row = static_cast<int>(std::lround((y + 1) / 14));
  const int column = static_cast<int>(std::lround(x / 8 + 3));
  EXPECT_EQ(text.RowText(row).substr(static_cast<std::size_t>(column - 1), 9), "N0CALL-9 ");
  EXPECT_EQ(state->loop.activity, "Finished DrwUnit");
}

TEST_F(DrwUnitTest, BlankedHundredthsHideBelowRangeEight) {
  Put(1, "3900.00N/07700.0 W", "000/000");
  SetRange(4);
  renderer.DrwUnit(false, 1, "", 0, 0);
  EXPECT_EQ(CountAll(15), 0);
  SetRange(8);
  renderer.DrwUnit(false, 1, "", 0, 0);
  EXPECT_EQ(At(320, 174), 15);
}

TEST_F(DrwUnitTest, UpdateStepLeavesADarkBlueTrack) {
  common::Record80& r = Put(1, "3900.00N/07701.00W", "090/010", '/', '*');
  renderer.DrawStation(1);
  const double old_x = Xval(state->maps.view, 77 + 1.0 / 60);
  EXPECT_EQ(At(old_x, 174), 13);  // an object: magenta
  renderer.EraseStation(1);
  r.Put(26, kCentre);
  renderer.DrawStation(1);
  EXPECT_EQ(At(old_x, 174), 1);  // the old position stays, dark blue
  EXPECT_EQ(At(320, 174), 13);
  // A fresh report in DX mode is light red whatever its type.
  state->settings.dx_mode = true;
  renderer.DrawStation(1);
  EXPECT_EQ(At(320, 174), 12);
}

TEST_F(DrwUnitTest, HeadingLineForCourse360NotForCourse0) {
  Put(1, kCentre, "000/030");
  renderer.DrwUnit(false, 1, "", 0, 0);
  EXPECT_EQ(At(320, 160), 0);
  Put(1, kCentre, "360/030");
  renderer.DrwUnit(false, 1, "", 0, 0);
  EXPECT_EQ(At(320, 160), 15);  // ln(32) x 9 = 31 pixels long, straight up
  EXPECT_EQ(At(320, 140), 0);
  EXPECT_NEAR(state->symbols.heading.y2, 175 - std::log(32.0) * 9, 1e-3);
  // Erase first wipes that line and draws the entry in light cyan.
  Put(1, kCentre, "090/030");
  renderer.DrwUnit(true, 1, "", 0, 0);
  EXPECT_EQ(At(320, 160), 0);
  EXPECT_EQ(At(320, 174), 11);
  EXPECT_EQ(At(335, 175), 15);  // the new line, east
}

TEST_F(DrwUnitTest, DeadReckoningThirtyKnotsHalfAnHour) {
  // Reported 15 nautical miles (a quarter degree) south of the centre, heading north at 30
  // knots, half an hour ago: at range 8 it is drawn at the centre.
  state->settings.dead_reckoning = true;
  Put(1, "3845.00N/07700.00W", "360/030");
  renderer.DrwUnit(false, 1, "", 0, 0);
  EXPECT_EQ(At(322, 176), 11);  // white becomes light cyan when dead-reckoned
  EXPECT_EQ(At(320, 300), 7);   // the grey line from the reported position
  // At range 4, 2 x range = 8 < 15: it stays at the reported position, off the screen.
  graphics.Clear(0);
  text.ClearText();
  SetRange(4);
  renderer.DrwUnit(false, 1, "", 0, 0);
  EXPECT_EQ(CountAll(11), 0);
  EXPECT_EQ(CountAll(7), 0);
}

TEST_F(DrwUnitTest, DeadReckoningOfAStaleStampStartsFromTheHearing) {
  // Heard half an hour ago with a stamp three days old, 30 knots north from 15 miles south:
  // moved on for the half hour since it was heard, to the centre, not for the 48-hour cap.
  state->settings.dead_reckoning = true;
  SetRange(1024);
  common::Record80& r = Put(1, "3845.00N/07700.00W", "360/030", '/', '@', "121400z");
  renderer.DrwUnit(false, 1, "", 0, 0);
  const MapView& v = state->maps.view;
  EXPECT_NEAR(state->symbols.heading.y, Yval(v, 39), 0.5);
  // Without a stamp the same.
  r.Put(19, "******/");
  renderer.DrwUnit(false, 1, "", 0, 0);
  EXPECT_NEAR(state->symbols.heading.y, Yval(v, 39), 0.5);
}

TEST_F(DrwUnitTest, HeadingLineLengthGrowsWithTheLogOfTheSpeed) {
  // Due east at latitude 39: the line is ln(speed + 2) x 9 pixels, widened by 1 / cos lat.
  struct Case {
    const char* course_speed;
    double length_px;
  };
  const Case cases[] = {
      {"090/000", std::log(2.0) * 9},
      {"090/007", std::log(9.0) * 9},
      {"090/030", std::log(32.0) * 9},
      {"090/999", std::log(1001.0) * 9},
  };
  const double cos_lat = state->maps.view.cos_latitude;
  for (const Case& c : cases) {
    Put(1, kCentre, c.course_speed);
    renderer.DrwUnit(false, 1, "", 0, 0);
    const auto& h = state->symbols.heading;
    EXPECT_NEAR(h.x2 - h.x, c.length_px / cos_lat, 1e-3) << c.course_speed;
    EXPECT_NEAR(h.y2 - h.y, 0, 1e-3) << c.course_speed;
  }
}

TEST_F(DrwUnitTest, PreviousPositionIsDrawnWhereItWasReported) {
  // With dead reckoning on, the old position of an updated station still goes where it was
  // reported, so the dark-blue track lies on the reports.
  state->settings.dead_reckoning = true;
  Put(1, kCentre, "360/030");
  renderer.EraseStation(1);
  EXPECT_EQ(At(322, 176), 1);
  EXPECT_EQ(CountAll(7), 0);  // no dead-reckoning line
}

TEST_F(DrwUnitTest, LastKeyStarLabelsOnlySpecialEntries) {
  Put(1, kCentre, "000/000");
  state->loop.last_key = "*";
  renderer.DrwUnit(false, 1, "", 0, 0);
  EXPECT_EQ(text.RowText(13).substr(42, 8), "        ");
  state->tables.plist[1].PutChar(10, 'S');
  renderer.DrwUnit(false, 1, "", 0, 0);
  EXPECT_EQ(text.RowText(13).substr(42, 8), "N0CALL-9");
}

TEST_F(DrwUnitTest, DfBearingLineWithUnknownQualityIsEightMiles) {
  // Range digit 3 (8 miles), quality "?": a solid line of 8 nautical miles to the north.
  SetRange(64);
  common::Record80& r = Put(1, kCentre, "000/000", '\\');
  r.Put(52, "/360/93?/DFreport");
  renderer.DrwUnit(false, 1, "", 0, 0);
  const double length_px = 8.0 / 60 * 10000 / 64;  // about 21 pixels
  EXPECT_EQ(At(320, 175 - length_px + 2), 14);
  EXPECT_EQ(At(320, 175 - length_px - 4), 0);
  EXPECT_EQ(At(320, 60), 0);
}

TEST_F(DrwUnitTest, AreaObjectCornerFromItsCourseAndSpeed) {
  // Shape 1 (a line), a = 5, colour 4, b = 10: the corner lies 25/1500 degrees north and
  // 100/1500 degrees west of the point.
  Put(1, kCentre, "105/410", 'l', '*');
  renderer.DrwUnit(false, 1, "", 0, 0);
  const MapView& v = state->maps.view;
  const double x2 = Xval(v, 77 + 100.0 / 1500);
  const double y2 = Yval(v, 39 + 25.0 / 1500);
  EXPECT_EQ(At(x2, y2), 4);
  EXPECT_EQ(At((x2 + 320) / 2, (y2 + 175) / 2), 4);
  // Shape 6 runs the other diagonal: the corner lies east.
  graphics.Clear(0);
  Put(1, kCentre, "605/410", 'l', '*');
  renderer.DrwUnit(false, 1, "", 0, 0);
  EXPECT_EQ(At(Xval(v, 77 - 100.0 / 1500), y2), 4);
}

TEST_F(DrwUnitTest, HurricaneRadiiAndColour) {
  // A hurricane ("HC": light red) with a 50-mile storm radius and a 100-mile gale radius.
  SetRange(64);
  common::Record80& r = Put(1, kCentre, "000/000", '@', '*');
  r.Put(53, "HC>050&100");
  renderer.DrwUnit(false, 1, "", 0, 0);
  const double ppd = 10000.0 / 64;
  EXPECT_EQ(At(320 + 50 * ppd / 51, 175), 12);
  EXPECT_EQ(At(320 + 100 * ppd / 51, 175), 14);
  EXPECT_EQ(At(320, 174), 12);
  // A tropical storm is yellow.
  graphics.Clear(0);
  r.Put(53, "TS>000&000");
  renderer.DrwUnit(false, 1, "", 0, 0);
  EXPECT_EQ(At(320, 174), 14);
}

TEST_F(DrwUnitTest, AltitudeViewPutsTheSymbolOnAStalk) {
  state->maps.altitude_view = true;
  state->maps.view.map_size = 8;
  common::Record80& r = Put(1, kCentre, "000/000");
  r.Put(52, "/A=005000 balloon");
  renderer.DrwUnit(false, 1, "", 0, 0);
  // The centre goes to (320, 291.7) in the perspective; 5000 feet at map size 8 is a stalk of
  // 5000 / 80000 x 292 x 8 = 146 pixels, up to y = 146.
  EXPECT_EQ(At(320, 200), 7);
  EXPECT_EQ(At(322, 147), 15);
  // Without an altitude, an entry that the perspective puts high on the screen is not drawn.
  graphics.Clear(0);
  Put(2, "3925.00N/07700.00W", "000/000");  // 310 pixels above the screen
  renderer.DrwUnit(false, 2, "", 0, 0);
  EXPECT_EQ(CountAll(15), 0);
}

TEST_F(DrwUnitTest, MilepostShowsItsNumber) {
  SetRange(16);
  common::Record80& r = Put(1, kCentre, "", 'm', '*');
  r.Put(52, "{12}");
  renderer.DrwUnit(false, 1, "", 0, 0);
  // The label point moves 16 pixels left: column round((320 - 16) / 8 + 3) = 41.
  EXPECT_EQ(text.RowText(13).substr(40, 3), "12 ");
  text.ClearText();
  SetRange(64);
  renderer.DrwUnit(false, 1, "", 0, 0);
  EXPECT_EQ(text.RowText(13).substr(40, 3), "   ");
}

TEST_F(DrwUnitTest, WeatherStationLabelAndAlarm) {
  state->settings.wx_label_kind = 1;  // winds
  Put(1, kCentre, "", '_').Put(44, "_180/012g020t065r123p000b10132");
  state->tables.plist[1].Put(19, "151230z");
  renderer.DrwUnit(false, 1, "", 0, 0);
  EXPECT_EQ(At(320, 174), 9);
  EXPECT_EQ(text.RowText(13).substr(42, 19), "1230z/012g020/1.23\"");
  // The alarm check may turn it light red.
  renderer.weather_alarm = [](const common::Record80&, int) { return 12; };
  renderer.DrwUnit(false, 1, "", 0, 0);
  EXPECT_EQ(At(320, 174), 12);
}

TEST_F(DrwUnitTest, FilterHidesOtherTypesUnlessFlagged) {
  Put(1, kCentre, "000/000", '>');
  renderer.DrwUnit(false, 1, "DoW", 0, 0);
  EXPECT_EQ(CountAll(15), 0);
  renderer.DrwUnit(false, 1, "DoM", 0, 0);
  EXPECT_GT(CountAll(15), 10);
  graphics.Clear(0);
  state->tables.plist[1].PutChar(10, 'A');
  renderer.DrwUnit(false, 1, "DoW", 0, 0);
  EXPECT_GT(CountAll(15), 10);
}

TEST_F(DrwUnitTest, TheJustChoiceFiltersTheRedrawAndTheUpdateStep) {
  Put(1, kCentre, "000/000", '>');
  state->pages.display_filter.mode = "DoW";
  renderer.DrawAllStations();
  renderer.DrawStation(1);
  EXPECT_EQ(CountAll(15), 0);
  state->pages.display_filter.mode = "DoM";
  renderer.DrawAllStations();
  EXPECT_GT(CountAll(15), 10);
}

// JUST "Calls": only the callsign, even with the labels toggled off and for a weather station
// whose label would be its winds; no symbol, no heading line, in the redraw and the update step.
TEST_F(DrwUnitTest, CallsOnlyDrawsTheCallsignAlone) {
  state->maps.features.calls = false;
  state->settings.wx_label_kind = 1;  // winds
  state->pages.display_filter.calls_only = true;
  struct Case {
    const char* name;
    char symbol;
    const char* from45;
  };
  for (const Case& c : {Case{"moving car", '>', "360/030"}, Case{"weather", '_', "180/012g020"}}) {
    graphics.Clear(0);
    text.ClearText();
    Put(1, kCentre, c.from45, c.symbol);
    renderer.DrawAllStations();
    renderer.DrawStation(1);
    EXPECT_EQ(text.RowText(13).substr(42, 9), "N0CALL-9 ") << c.name;
    EXPECT_EQ(At(320, 174), 0) << c.name;  // no symbol
    EXPECT_EQ(At(320, 160), 0) << c.name;  // no heading line
    EXPECT_EQ(state->symbols.heading.x2, state->symbols.heading.x) << c.name;
  }
  // Back to all: the symbol again.
  state->pages.display_filter.calls_only = false;
  renderer.DrawAllStations();
  EXPECT_NE(At(320, 174), 0);
}

TEST_F(DrwUnitTest, FarStationsAndBadIndicesDrawNothing) {
  Put(1, "1000.00N/01000.00W", "000/000");
  renderer.DrawAllStations();
  renderer.DrwUnit(false, -1, "", 0, 0);
  renderer.DrwUnit(false, 97, "", 0, 0);
  renderer.DrwUnit(false, 2, "", 0, 0);  // a blank entry: position 0, 0
  EXPECT_EQ(CountAll(0), 640 * 350);
}

}  // namespace
}  // namespace station

namespace station {
namespace {

TEST_F(DrwUnitTest, ThreeReportsThroughTheUpdateStepLeaveTwoBluePositions) {
  testing::FakeLinks fakes;
  const std::vector<StationUpdateListener*> no_listeners;
  StationUpdater updater(SpineStateOf(*state), fakes, renderer, fakes, no_listeners);
  state->screen.display_name = "MAP";
  state->screen.second_page = false;
  common::Record80 report = Put(1, "3900.00N/07702.00W", "090/010");
  state->tables.plist[1].PutChar(10, 'S');
  renderer.DrawAllStations();
  const MapView& v = state->maps.view;
  const double x1 = Xval(v, 77 + 2.0 / 60);
  const double x2 = Xval(v, 77 + 1.0 / 60);
  report.Put(26, "3900.00N/07701.00W");
  updater.Apply(1, report, 0);
  report.Put(26, kCentre);
  updater.Apply(1, report, 0);
  EXPECT_EQ(At(x1, 174), 1);
  EXPECT_EQ(At(x2, 174), 1);
  EXPECT_EQ(At(320, 174), 15);
  // The stored record is the last report, with the operator flag kept; the scratch entry
  // holds the record that was drawn.
  EXPECT_EQ(state->tables.plist[1].Mid(26, 18), kCentre);
  EXPECT_EQ(state->tables.plist[1].At(10), 'S');
  EXPECT_EQ(state->tables.plist[kScratchEntry].Mid(26, 18), kCentre);
  // A "$" map label draws its symbol through the maps' interface.
  MapStations& map_stations = renderer;
  map_stations.DrawSymbolAt('/', 9, 100, 100);
  EXPECT_EQ(At(100, 99), 9);
}

}  // namespace
}  // namespace station
