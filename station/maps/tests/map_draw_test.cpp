// Drawing a slot: the feature colour rules, the resolution limit, the key poll, labels with
// and without symbols, the legend, and the map keys.
#include <gtest/gtest.h>

#include "platform/keyboard/keyboard.h"
#include "station/maps/tests/maps_fixture.h"

namespace station {
namespace {

using testing::MapsFixture;

// Each row gives a colour and toggles and the style they must lead to. Dimming takes 8 off a
// bright colour, so 9 becomes 1, 10 becomes 2 and 11 becomes 3, while a big road keeps 12. A road,
// stream or border switched off still carries its colours, with pen_down false. A railroad
// switched off keeps the pen down and its dashes, but its line stays in 8 instead of changing to
// 7.
TEST(FeatureStyle, ColourRulesUnderTheToggles) {
  FeatureToggles on;
  FeatureToggles roads_off = on, water_off = on, borders_off = on, dim = on, no_rr = on;
  roads_off.roads = false;
  water_off.water = false;
  borders_off.borders = false;
  dim.dim = true;
  no_rr.railroads = false;
  // The pattern has sixteen bits, one a pixel: 0xFFFF sets them all, while 255 sets the low eight,
  // which makes eight pixels on and eight off.
  const std::uint16_t solid = 0xFFFF, dashed = 255;
  const struct {
    const char* name;
    int colour;
    FeatureToggles toggles;
    bool border_display;
    FeatureStyle want;
  } cases[] = {
      {"street", 7, on, false, {true, 7, 7, solid}},
      {"red road, roads off", 4, roads_off, false, {false, 4, 4, solid}},
      {"big road, roads off", 12, roads_off, false, {false, 12, 12, solid}},
      {"big road dimmed keeps 12", 12, dim, false, {true, 12, 12, solid}},
      {"interstate ignores roads", 10, roads_off, false, {true, 10, 10, solid}},
      {"interstate dimmed", 10, dim, false, {true, 2, 2, solid}},
      {"water dimmed by borders display", 11, on, true, {true, 3, 3, solid}},
      {"stream, water off", 3, water_off, false, {false, 3, 3, solid}},
      {"water ignores the water toggle", 11, water_off, false, {true, 11, 11, solid}},
      {"border, borders off", 6, borders_off, false, {false, 6, 6, solid}},
      {"railroad", 8, on, false, {true, 8, 7, dashed}},
      {"railroad, *RR off", 8, no_rr, false, {true, 8, 8, dashed}},
      {"special undimmed", 13, on, false, {true, 13, 13, solid}},
      {"colour 9 dimmed to 1", 9, dim, false, {true, 1, 1, solid}},
  };
  for (const auto& c : cases) {
    const FeatureStyle got = StyleForFeature(c.colour, c.toggles, c.border_display);
    EXPECT_EQ(got.pen_down, c.want.pen_down) << c.name;
    EXPECT_EQ(got.first_point_colour, c.want.first_point_colour) << c.name;
    EXPECT_EQ(got.line_colour, c.want.line_colour) << c.name;
    EXPECT_EQ(got.pattern, c.want.pattern) << c.name;
  }
}

// ShowMap draws at once, so a test sets its toggles, keys and hooks before calling it. Points are
// dots east and south of the origin: at 100 dots per degree (50, 50) is half a degree off both
// ways, at 39 N 77 W, which is also the view centre that the list sets.
class MapDrawing : public MapsFixture {
 protected:
  // One map at 100 dots per degree whose origin is 39.5 N 77.5 W, with the given features.
  void ShowMap(const std::vector<std::pair<int, std::vector<mapfile::Record>>>& features,
               double range, const std::vector<mapfile::Label>& labels = {}, double ppd = 100) {
    WriteFile("MAPS/T.MAP", MapBytes(39.5, 77.5, ppd, features, labels));
    // to_string writes six decimals, enough to hold a range such as 0.125 exactly, as 0.125000.
    WriteFile("MAPLISTS/MAPLIST.USA",
              ListBytes(" 39 ,a", " 77 ,b", " " + std::to_string(range) + " ,c",
                        {"T.MAP,39,77,99999,t"}));
    state_.screen.second_page = false;
    // The list has to be read before the drawing, since the view and the map entry both come from
    // it.
    maps_->ReadMapList();
    maps_->ChooseAndShowMap();
  }
  // A horizontal feature across the screen through the view centre (39 N), from 77.4 W to
  // 76.6 W.
  static std::vector<mapfile::Record> Across() { return {{10, 50}, {90, 50}}; }
};

// The expected pixel comes from Xval and Yval themselves, so this catches a drawing that strays
// from the projection, not an error within the projection. Black three rows higher shows that the
// line is thin.
TEST_F(MapDrawing, ALineLandsWhereTheProjectionPutsIt) {
  ShowMap({{5, Across()}}, 16);
  const MapView& v = state_.maps.view;
  const int y = static_cast<int>(std::lround(Yval(v, 39)));
  const int x = static_cast<int>(std::lround(Xval(v, 77)));
  EXPECT_EQ(platform_.framebuffer.Get(0, x, y), 5);
  EXPECT_EQ(platform_.framebuffer.Get(0, x, y - 3), 0);
}

TEST_F(MapDrawing, RailroadsAreDashedAndTheirFirstPixelKeepsColourEight) {
  ShowMap({{8, Across()}}, 16);
  const MapView& v = state_.maps.view;
  const int y = static_cast<int>(std::lround(Yval(v, 39)));
  int on = 0, off = 0, runs = 0;
  int previous = -1;
  // These columns stay between the line's two ends, so a pixel is either dash or gap. The first
  // pixel, in colour 8, lies left of 100 and is read on its own below.
  for (int x = 100; x < 540; ++x) {
    const int c = platform_.framebuffer.Get(0, x, y);
    EXPECT_TRUE(c == 0 || c == 7) << x;
    (c == 7 ? on : off) += 1;
    if (previous != -1 && c != previous) ++runs;
    previous = c;
  }
  // 440 columns in runs of eight make 55 runs, so about 54 changes; the limit of 40 leaves some
  // slack.
  EXPECT_GT(runs, 40);  // eight on, eight off
  EXPECT_NEAR(on, off, 20);
  const int x0 = static_cast<int>(std::lround(Xval(v, 77.4)));
  EXPECT_EQ(platform_.framebuffer.Get(0, x0, y), 8);
}

TEST_F(MapDrawing, RoadsOffLeaveOnlyTheFirstPixel) {
  state_.maps.features.roads = false;
  ShowMap({{12, Across()}}, 16);
  // Lifting the pen stops the line but not the first point, which is why one pixel remains rather
  // than none.
  EXPECT_EQ(CountPixels(12), 1 + 0) << "only the feature's first point is set";
}

TEST_F(MapDrawing, NotDrawnWhenZoomedPastTheMapsResolution) {
  // 100 dots per degree: not drawn below range 3.2, drawn at 4.
  ShowMap({{5, Across()}}, 2);
  EXPECT_EQ(CountPixels(5), 0);
  // The range is changed in the view alone, because reading the list again would bring back its
  // range of 2.
  state_.maps.view.range = 4;
  maps_->ChooseAndShowMap();
  EXPECT_GT(CountPixels(5), 100);
}

TEST_F(MapDrawing, ASlotWithoutAScaleIsNotDrawn) {
  // With zero dots per degree, dots cannot be turned into degrees, so the feature is left out
  // whole: the count is 0, not the single first pixel that a lifted pen leaves.
  WriteFile("MAPS/T.MAP", MapBytes(39.5, 77.5, 0, {{5, Across()}}));
  WriteFile("MAPLISTS/MAPLIST.USA",
            ListBytes(" 39 ,a", " 77 ,b", " 16 ,c", {"T.MAP,39,77,99999,t"}));
  state_.screen.second_page = false;
  maps_->ReadMapList();
  maps_->ChooseAndShowMap();
  EXPECT_EQ(CountPixels(5), 0);
}

// At 3000 dots per degree the point (1500, 1500) is half a degree from the origin, which is
// exactly the view centre, and 1490 to 1510 spans 1/150 of a degree around it. 32000 is close to
// 32767, the largest 16-bit value.
TEST_F(MapDrawing, PointsFarOffScreenAndAFarOriginDrawSafelyAndInPlace) {
  // At range 1/8 the map's origin (half a degree off) lies four ranges from the centre, and one
  // line runs to a point hundreds of ranges away: that end is clipped before any integer
  // conversion, and the short line through the centre is still in place.
  ShowMap({{5, {{1500, 1500}, {32000, 32000}}}, {13, {{1490, 1490}, {1510, 1510}}}}, 0.125, {},
          3000);
  EXPECT_EQ(state_.maps.view.range, 0.125);
  // Both lines touch this pixel. Colour 13 comes second in the file, so it covers colour 5.
  EXPECT_EQ(platform_.framebuffer.Get(0, 320, 175), 13);
  EXPECT_GT(CountPixels(5), 10);
}

TEST_F(MapDrawing, AKeyDuringTheWalkStopsItAndWaitsForTheDispatcher) {
  int stations_drawn = 0;
  // SetUp has already handed map_links_.Links() to the maps, so a hook set here works because the
  // links look it up when they are called.
  map_links_.draw_stations = [&] { ++stations_drawn; };
  // The key is queued before the drawing begins, so the poll finds it before the first feature
  // leaves a pixel, and the stations are skipped as well.
  platform_.keys->keys.push_back("X");
  ShowMap({{5, Across()}, {13, Across()}}, 16);
  EXPECT_EQ(state_.loop.pending_command, "X");
  EXPECT_TRUE(state_.maps.drawing_interrupted);
  EXPECT_EQ(CountPixels(5), 0);
  EXPECT_EQ(stations_drawn, 0);
  // The queue is empty now, so the same call runs to its end. Nothing here clears pending_command,
  // so a waiting command does not by itself stop a redraw.
  maps_->ChooseAndShowMap();
  EXPECT_EQ(stations_drawn, 1);
  EXPECT_GT(CountPixels(13), 0);
}

TEST_F(MapDrawing, LabelsShowFromTheirRangeAndSymbolLabelsDrawTheirSymbol) {
  std::vector<std::tuple<char, int, double, double>> symbols;
  map_links_.draw_symbol = [&](char s, int c, double x, double y) {
    symbols.emplace_back(s, c, x, y);
  };
  // A label's last number is the widest map range at which it still shows: 16 is enough on this
  // map of 16, and 8 is not. In "$/9Home" the "$" opens a symbol label, "/" is the symbol, 9 its
  // colour and the rest its text.
  ShowMap({{5, Across()}}, 16,
          {{"$/9Home", 39, 77, 16},
           {"Far", 39.05, 77.1, 64},
           {"Near", 38.95, 77.1, 8},
           {"$A", 38.9, 76.9, 64},
           {"$/zQ", 39.1, 76.9, 64}});
  // A wrong count must end the test here, because the lines below index both entries.
  ASSERT_EQ(symbols.size(), 2u);
  EXPECT_EQ(std::get<0>(symbols[0]), '/');
  EXPECT_EQ(std::get<1>(symbols[0]), 9);
  // A colour letter beyond "F" is kept within the palette.
  EXPECT_GE(std::get<1>(symbols[1]), 0);
  EXPECT_LE(std::get<1>(symbols[1]), 15);
  const MapView& v = state_.maps.view;
  // Text cells are 14 pixels high and 8 wide. The centre (320, 175) gives 12.5, which lround takes
  // to row 13, and 40 - 4 = column 36. The row's string counts from 0, so "Home" is cut out from
  // index 35.
  const int row = static_cast<int>(std::lround(Yval(v, 39) / 14));
  const int column = static_cast<int>(std::lround(Xval(v, 77) / 8 - 4));
  EXPECT_EQ(platform_.text->RowText(row).substr(static_cast<std::size_t>(column - 1), 4), "Home");
  std::string all;
  for (int r = 2; r <= 22; ++r) all += platform_.text->RowText(r);
  EXPECT_NE(all.find("Far"), std::string::npos);
  EXPECT_EQ(all.find("Near"), std::string::npos);  // its range 8 is below the map size 16
  EXPECT_NE(all.find("$A"), std::string::npos);    // too short to carry a symbol: plain text
}

TEST_F(MapDrawing, PrintLabelKeepsOffTheEdgesAndTheTopRows) {
  ShowMap({}, 16);
  // ShowMap prints text of its own, which is cleared so that the search below sees just these
  // labels.
  platform_.text->ClearText();
  maps_->PrintLabel("Left", 8 * 4 + 8, 150, 0);  // would start left of x 8
  maps_->PrintLabel("Top", 200, 28, 0);          // within the top two rows
  maps_->PrintLabel("Ok", 200, 150, 0);
  std::string all;
  for (int r = 1; r <= 25; ++r) all += platform_.text->RowText(r);
  EXPECT_EQ(all.find("Left"), std::string::npos);
  EXPECT_EQ(all.find("Top"), std::string::npos);
  // 150 / 14 is 10.7, which rounds to row 11.
  EXPECT_NE(platform_.text->RowText(11).find("Ok"), std::string::npos);
}

TEST_F(MapDrawing, TintDrawsTheMapOnWhiteWithDarkGreyLabels) {
  // The menu takes its answer from the key queue, so the key goes in first, and the tint must be
  // chosen before ShowMap draws.
  platform_.keys->keys.push_back("T");
  EXPECT_EQ(maps_->FeaturesMenu(), 1);
  ShowMap({{5, Across()}}, 16, {{"Home", 39.05, 77, 16}});
  // This pixel lies well above the line through the centre, so it shows the background.
  EXPECT_EQ(platform_.framebuffer.Get(0, 5, 100), 15);
  EXPECT_EQ(state_.screen.prompt_box_colour_after, 15);
  const MapView& v = state_.maps.view;
  const int row = static_cast<int>(std::lround(Yval(v, 39.05) / 14));
  EXPECT_NE(platform_.text->RowText(row).find("Home"), std::string::npos);
}

TEST_F(MapDrawing, LegendShowsTheRangeAndTheFeaturesOff) {
  state_.maps.features.water = false;
  state_.maps.features.labels = false;
  ShowMap({}, 16);
  EXPECT_EQ(platform_.text->RowText(24).substr(39, 22), " <--- 16 Statute Mi --");
  EXPECT_NE(platform_.text->RowText(23).find("Features OFF = L W"), std::string::npos);
  // The unit is read at drawing time, so the legend changes with the next drawing: 16 miles x
  // 1.609 is 25.7 kilometres.
  state_.settings.metric = true;
  maps_->ChooseAndShowMap();
  EXPECT_EQ(platform_.text->RowText(24).substr(39, 21), " <--- 25.7 Kilometers");
}

TEST_F(MapDrawing, ZoomKeysSavedViewsAndHome) {
  ShowMap({{5, Across()}}, 16);
  MapView& v = state_.maps.view;
  // Home is taken while the view is still 39 N 77 W at range 16; the End key below returns to
  // these values.
  maps_->TakeHomeView();
  v.cursor_latitude = 39.2;
  v.cursor_longitude = 77.1;
  // Page Up doubles the range and moves the centre to the cursor, and Ctrl with Page Down divides
  // the range by eight, so it goes 16, 32, 4.
  EXPECT_TRUE(maps_->HandleKey(platform::ExtendedKey(platform::scan::kPgUp)));
  EXPECT_EQ(v.range, 32);
  EXPECT_EQ(v.centre_latitude, 39.2);
  EXPECT_TRUE(maps_->HandleKey(platform::ExtendedKey(platform::scan::kCtrlPgDn)));
  EXPECT_EQ(v.range, 4);
  platform_.keys->keys.push_back("5");
  maps_->SaveViewMenu();
  EXPECT_EQ(state_.maps.saved_views[5].range, 4);
  EXPECT_TRUE(maps_->HandleKey(platform::ExtendedKey(platform::scan::kEnd)));
  EXPECT_EQ(v.range, 16);
  EXPECT_EQ(v.centre_latitude, 39);
  EXPECT_TRUE(maps_->HandleKey("5"));
  EXPECT_EQ(v.range, 4);
  // A digit whose view was never saved does nothing.
  EXPECT_TRUE(maps_->HandleKey("7"));
  EXPECT_EQ(v.range, 4);
  EXPECT_TRUE(maps_->HandleKey("1"));
  EXPECT_EQ(v.range, 16);
}

TEST_F(MapDrawing, AltitudeViewBringsItsScaleAndMovesTheMap) {
  ShowMap({{5, Across()}}, 16);
  // The count is taken before the key, because Y redraws the screen and the flat picture is then
  // gone.
  const int flat = CountPixels(5);
  EXPECT_TRUE(maps_->HandleKey("Y"));
  EXPECT_TRUE(state_.maps.altitude_view);
  EXPECT_EQ(state_.loop.activity, "finishedY");
  EXPECT_EQ(platform_.text->RowText(3).substr(73, 7), "ALT(ft)");
  // The scale's steps are map size x 250 feet: 0 at row 21, 4000 four rows up.
  EXPECT_EQ(platform_.text->RowText(21).substr(73, 7), "      0");
  EXPECT_EQ(platform_.text->RowText(17).substr(73, 7), "  4,000");
  // The line through the centre moves down to the perspective's centre row and shortens.
  EXPECT_EQ(platform_.framebuffer.Get(0, 320, 175), 0);
  // AltitudeTransform takes a point of the flat screen and gives its place in the altitude view. A
  // point on column 320 stays on it, so just the row has to be worked out.
  const ScreenPoint p = AltitudeTransform(state_.maps.view, 320, 175);
  EXPECT_EQ(platform_.framebuffer.Get(0, 320, static_cast<int>(std::lround(p.y))), 5);
  EXPECT_LT(CountPixels(5), flat);
  EXPECT_TRUE(maps_->HandleKey("Y"));
  EXPECT_FALSE(state_.maps.altitude_view);
}

TEST_F(MapDrawing, FeaturesMenuAnswers) {
  ShowMap({}, 16);
  FeatureToggles& f = state_.maps.features;
  // The order of the rows matters, since the menu's changes carry over: the first C gives 1 and
  // the second 2, the first L gives 1 and the second 3. D comes once, so dim is still set after
  // the loop.
  const struct {
    const char* key;
    int result;
  } answers[] = {{"C", 1}, {"C", 2}, {"L", 1}, {"L", 3}, {"H", 1},
                 {"H", 2}, {"D", 1}, {"Q", 1}, {"\r", 0}};
  for (const auto& a : answers) {
    platform_.keys->keys.push_back(a.key);
    EXPECT_EQ(maps_->FeaturesMenu(), a.result) << a.key;
  }
  EXPECT_TRUE(f.dim);
  platform_.keys->keys.push_back("A");
  EXPECT_EQ(maps_->FeaturesMenu(), 1);
  EXPECT_FALSE(f.all);
  EXPECT_FALSE(f.water);
  EXPECT_FALSE(f.labels);
  EXPECT_TRUE(f.borders);
  // The second A is more than an undo of the first: it also clears the dim that D had set.
  platform_.keys->keys.push_back("A");
  maps_->FeaturesMenu();
  EXPECT_TRUE(f.all && f.water && f.roads && f.labels && !f.dim);
}

}  // namespace
}  // namespace station
