// The overlays and DF plots drawn over a real sample map, compared pixel for pixel with PNGs
// that were looked at (tests/data/README.md says what each shows).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "platform/display/console_fonts.h"
#include "platform/display/png_image.h"
#include "platform/files/station_dir.h"
#include "platform/keyboard/keyboard.h"
#include "station/core/screen/testing/fake_platform.h"
#include "station/maps/overlays/df_plots.h"
#include "station/maps/overlays/map_overlays.h"
#include "station/maps/overlays/plots_menu.h"
#include "station/maps/testing/fake_map_links.h"
#include "station/state/station_state.h"
#include "station/state/station_views.h"

namespace station {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDir = OVERLAYS_GOLDEN_DIR;
// The sample maps are found relative to the golden directory, so moving that directory breaks both
// paths.
const fs::path kSampleMaps = fs::path(OVERLAYS_GOLDEN_DIR) / ".." / ".." / ".." / "tests" / "data";

// The CAP areas round Washington; a short table (3 of the 37 entries).
constexpr const char* kCapGrid =
    "\"ALB1   39.50 77.50 04 03\"\r\n"
    "\"WAS1   39.25 77.00 03 02\"\r\n"
    "\"BAL1   39.75 76.75 02 02\"\r\n";

// The five sample maps and entries of other ranges around them (the DC map under other names).
constexpr const char* kBorderList =
    " 39 ,Default latitude\r\n 77 ,Default longitude\r\n 64 ,Default range\r\n 0 ,Reserved\r\n"
    "Border test list\r\n* BEGIN *\r\n"
    "USA.MAP,38,96,1200,USA\r\n"
    "A39N076W.MAP,39,75.6,120,East\r\n"
    "A39N078W.MAP,39,78.4,120,West\r\n"
    "L391769.MAP,39.1,76.9,30,DC and Baltimore\r\n"
    "FREDRK.MAP,39.4,77.4,20,Frederick\r\n"
    "ANNAP.MAP,38.97,76.5,12,Annapolis\r\n"
    "LEESBG.MAP,39.1,77.55,8,Leesburg\r\n"
    "DCMETRO.MAP,38.9,77.03,40,DC metro\r\n"
    "CHESAP.MAP,38.6,76.4,60,Chesapeake\r\n";

// Runs the real maps, renderer, overlays, plots and menu on an in-memory screen and a temporary
// station directory. A test places stations, calls View to draw the map, types a plot key and then
// compares the picture or counts pixels of a colour.
class OverlaySnapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    font14_ = std::make_unique<platform::Font>(platform::PlaceholderFont(14));
    font8_ = std::make_unique<platform::Font>(platform::PlaceholderFont(8));
    if (!platform::LoadScreenFonts({}, *font14_, *font8_, error)) GTEST_SKIP() << error;
    platform_.text = std::make_unique<platform::TextGrid>(*platform_.graphics, *font14_, *font8_);
    // The random suffix keeps test processes that run at the same time out of each other's
    // directories.
    dir_ = fs::temp_directory_path() / ("kova_overlays_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_ / "MAPS");
    fs::create_directories(dir_ / "MAPLISTS");
    fs::create_directories(dir_ / "SYSTEM");
    for (const auto& entry : fs::directory_iterator(kSampleMaps)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(".MAP")) fs::copy_file(entry.path(), dir_ / "MAPS" / name);
      if (name.starts_with("MAPLIST.")) fs::copy_file(entry.path(), dir_ / "MAPLISTS" / name);
    }
    // The border list names maps that the samples lack, so one sample map is copied under each
    // name. copy_file throws if the target exists, so none of these names may also be a sample
    // file.
    for (const char* name : {"FREDRK", "ANNAP", "LEESBG", "DCMETRO", "CHESAP"}) {
      fs::copy_file(kSampleMaps / "L391769.MAP", dir_ / "MAPS" / (std::string(name) + ".MAP"));
    }
    Write("MAPLISTS/MAPLIST.TST", kBorderList);
    Write("SYSTEM/CAPGRID.dat", kCapGrid);
    platform_.files = std::make_unique<platform::StationDir>(dir_);
    state_.screen.second_page = false;
    // The clock is fixed to the same time that Station writes into its records, so the pictures do
    // not depend on when the test runs.
    state_.transmit.stamps.day_hour_minute = "221000";
    screen_ = std::make_unique<Screen>(platform_, ScreenEnvOf(state_));
    screen_->Relayout();
    renderer_ = std::make_unique<StationRenderer>(*platform_.graphics, *platform_.text,
                                                  RenderEnvOf(state_));
    // The maps need their layers and menu at construction, but the real ones need the overlays and
    // plots, which in turn need the maps. The forwarding layers_ and menu_ break this circle.
    maps_ = std::make_unique<StationMaps>(
        platform_, MapsEnvOf(state_), *screen_,
        MapLinks{*renderer_, layers_, menu_, links_.tracks, links_, links_});
    overlays_ = std::make_unique<MapOverlays>(
        platform_, OverlayEnv{state_.maps, state_.settings, state_.screen}, *screen_, *maps_);
    plots_ = std::make_unique<DfPlots>(*platform_.graphics, *screen_, state_.maps, state_.tables,
                                       *renderer_, *maps_);
    // The renderer hands stations to the plots through this hook, so without it the PHG circles
    // and strength discs would be missing. It is set once plots_ exists.
    renderer_->phg_plot = [this](const PhgPlotRequest& r) { plots_->PlotStation(r); };
    real_layers_ = std::make_unique<OverlaidMapLayers>(links_.layers, *overlays_, *plots_);
    real_menu_ = std::make_unique<StationPlotsMenu>(*screen_, *platform_.graphics, state_.maps.view,
                                                    *overlays_, *plots_);
    maps_->ReadMapList();
    // DrawCapGrid draws the area outlines only while this name is "MAP".
    state_.screen.display_name = "MAP";
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code form reports a failed removal without throwing out of TearDown.
    fs::remove_all(dir_, ec);
  }

  void Write(const std::string& relative, const std::string& bytes) {
    // Binary mode keeps the "\r\n" line ends as written. The directory must exist already, since a
    // failed open goes unnoticed here.
    std::ofstream(dir_ / relative, std::ios::binary) << bytes;
  }

  // A station: callsign, position text ("3854.00N/07702.00W"), symbol and columns 45 on.
  void Station(int entry, const std::string& call, const std::string& position, char symbol,
               const std::string& from45) {
    common::Record80& r = state_.tables.plist[static_cast<std::size_t>(entry)];
    r.Assign(call);
    // The time text is 15 characters, so the position starts in column 26. Its 18 characters end
    // in column 43, right before the symbol, and a position of another length would break the
    // layout.
    r.Put(11, "221000 @221000z" + position);
    r.PutChar(44, symbol);
    r.Put(45, from45);
    // p_count ends up as the highest entry used, not the number of stations: a test that starts at
    // entry 1 leaves entry 0 empty.
    if (entry > state_.tables.p_count) state_.tables.p_count = entry;
  }

  void View(double lat, double lon, double range) {
    state_.maps.view.centre_latitude = lat;
    state_.maps.view.centre_longitude = lon;
    state_.maps.view.range = range;
    // The cursor starts at the centre. A test that needs it elsewhere must move it after this
    // call, before it types the plot key.
    state_.maps.view.cursor_latitude = lat;
    state_.maps.view.cursor_longitude = lon;
    maps_->ChooseAndShowMap();
  }

  void UseBorderList();

  void Plots(const std::string& key) {
    // The key is queued first, so that the menu finds an answer waiting when it asks.
    platform_.keys->Type(key);
    real_menu_->ShowPlotsMenu();
  }

  void Compare(const std::string& golden) {
    const fs::path path = kGoldenDir / golden;
    std::string error;
    // With the variable set, the screen is saved as the new golden picture and nothing is
    // compared, so such a run cannot show a difference.
    if (std::getenv("KOVA_UPDATE_GOLDEN") != nullptr) {
      ASSERT_TRUE(platform::WritePagePng(path.string(), platform_.framebuffer, 0, error)) << error;
      return;
    }
    const auto expected = platform::ReadPng(path.string(), error);
    ASSERT_TRUE(expected) << error;
    // The heights must agree before the loops read both pictures at the same coordinates; the
    // width is taken as 640.
    ASSERT_EQ(expected->height, platform_.framebuffer.Height());
    int differing = 0;
    for (int y = 0; y < expected->height; ++y) {
      for (int x = 0; x < 640; ++x) {
        differing += expected->ColourAt(x, y) != platform_.framebuffer.Get(0, x, y);
      }
    }
    EXPECT_EQ(differing, 0) << golden << ": pixels differ; write the screen with "
                            << "KOVA_UPDATE_GOLDEN=1 and look at it";
  }

  int Count(int colour) const {
    int n = 0;
    for (int y = 0; y < platform_.framebuffer.Height(); ++y) {
      for (int x = 0; x < 640; ++x) n += platform_.framebuffer.Get(0, x, y) == colour;
    }
    return n;
  }

  std::unique_ptr<platform::Font> font14_;
  std::unique_ptr<platform::Font> font8_;
  testing::FakePlatform platform_;
  StationState state_;
  fs::path dir_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<StationRenderer> renderer_;
  testing::FakeMapLinks links_;
  std::unique_ptr<StationMaps> maps_;
  std::unique_ptr<MapOverlays> overlays_;
  std::unique_ptr<DfPlots> plots_;
  std::unique_ptr<OverlaidMapLayers> real_layers_;
  std::unique_ptr<StationPlotsMenu> real_menu_;

  // What the maps were given: forwarded to the real objects once they exist.
  class Layers final : public MapLayers {
   public:
    // Only the overlay and the DF plot are forwarded, so the cursor and command line layers leave
    // no pixels in the pictures. Both forwarding calls use real_layers_, so no redraw may happen
    // before SetUp has created it.
    explicit Layers(OverlaySnapshot& t) : t_(t) {}
    void DrawOverlay() override { t_.real_layers_->DrawOverlay(); }
    void DrawCursor() override {}
    void DrawDfPlot() override { t_.real_layers_->DrawDfPlot(); }
    void HookedFind() override {}
    void FirstRunPrompt() override {}
    void TypeFilterDisplay() override {}
    void CommandLine() override {}

   private:
    OverlaySnapshot& t_;
  } layers_{*this};
  class Menu final : public PlotsMenu {
   public:
    explicit Menu(OverlaySnapshot& t) : t_(t) {}
    void ShowPlotsMenu() override { t_.real_menu_->ShowPlotsMenu(); }

   private:
    OverlaySnapshot& t_;
  } menu_{*this};
};

TEST_F(OverlaySnapshot, PhgCircles) {
  Station(0, "N0CALL", "3854.00N/07702.00W", '-', "PHG5360/Home");
  Station(1, "W3ABC", "3906.00N/07718.00W", '-', "PHG3130/Club");
  // This station and the next carry no PHG text, so the picture also fixes what the plot does with
  // such reports.
  Station(2, "K3DIR", "3848.00N/07724.00W", '#', "PHG7262/East-looking digi");
  Station(3, "N3MOB-9", "3912.00N/07700.00W", '>', "090/030/Mobile");
  Station(4, "WX3WX", "3845.00N/07650.00W", '_', "090/005g010t045");
  View(39, 77.2, 32);
  Plots("P");
  Compare("phg_circles.png");
}

TEST_F(OverlaySnapshot, DfBearingLines) {
  // N R Q: 8 hits, range 2^3 = 8 miles, quality from solid (9) to a sparse dash (1).
  Station(0, "N0CALL", "3854.00N/07702.00W", '\\', "000/000/045/839/DFreport");
  Station(1, "W3DF", "3900.00N/07715.00W", '\\', "000/000/120/835/DFreport");
  Station(2, "K3DF", "3845.00N/07650.00W", '\\', "000/000/300/841/DSInc DF");
  Station(3, "N3DF", "3908.00N/07650.00W", '\\', "000/000/200/82?/Q9DFX DF");
  Station(4, "N3OMNI", "3850.00N/07720.00W", '\\', "DFS5230/       /");
  // No plot key follows: the bearing lines come from the redraw itself.
  View(39, 77.05, 16);
  Compare("df_bearings.png");
}

TEST_F(OverlaySnapshot, SignalStrengthPlot) {
  Station(1, "W3S0", "3906.00N/07718.00W", '\\', "DFS0230/       /");
  Station(2, "W3S2", "3848.00N/07724.00W", '\\', "DFS2230/       /");
  Station(3, "W3S5", "3854.00N/07702.00W", '\\', "DFS5230/       /");
  Station(4, "W3S9", "3900.00N/07650.00W", '\\', "DFS9230/       /");
  Station(5, "W3S7E", "3845.00N/07705.00W", '\\', "DFS7132/       /");  // toward the east
  View(39, 77.1, 16);
  Plots("D");
  Compare("signal_strength.png");
  // "NotHrd" draws level 0 only: dark grey (8), no level 9 (light red, 12) or 5 (light cyan).
  state_.maps.df_plot = {};
  View(39, 77.1, 16);
  const int cyan_before = Count(11);
  const int grey_before = Count(8);
  Plots("N");
  EXPECT_EQ(Count(11), cyan_before);
  EXPECT_GT(Count(8), grey_before);
}

TEST_F(OverlaySnapshot, FadeDf) {
  Station(1, "(FOX)1-1", "3900.00N/07715.00W", '/', "Fade reading 1");
  Station(2, "(FOX)1-2", "3850.00N/07700.00W", '/', "Fade reading 2");
  // Both readings lie at one position, so PerpendicularBisector returns nothing for this pair and
  // it must get no bisector.
  Station(3, "(FOX)1-3", "3858.00N/07650.00W", '/', "Fade reading 3");
  Station(4, "(HID)2-1", "3845.00N/07715.00W", '/', "Two readings at one point");
  Station(5, "(HID)2-2", "3845.00N/07715.00W", '/', "Two readings at one point");
  View(38.95, 77.05, 16);
  Plots("F");
  Compare("fade_df.png");
}

TEST_F(OverlaySnapshot, CapGridWithTheCellsUnderTheCursor) {
  View(39.1, 77.1, 16);
  // This point lies in ALB1 alone, which spans 38.75 to 39.5 north and 76.5 to 77.5 west, so its 4
  // by 3 cells are numbered 1 to 12. At range 16 the eighth-degree lines are still dotted.
  state_.maps.view.cursor_latitude = 39.3;
  state_.maps.view.cursor_longitude = 77.1;
  Plots("C");
  Compare("cap_grid.png");
  ASSERT_EQ(overlays_->CapGrid().size(), 3u);
}

TEST_F(OverlaySnapshot, RangeRings) {
  View(39, 77, 16);
  state_.maps.view.cursor_latitude = 39.15;
  state_.maps.view.cursor_longitude = 76.8;
  Plots("R");
  Compare("range_rings.png");
  // The cursor is 9 nautical miles north and about 9.3 east of the centre. That makes some 14.9
  // statute miles, which the display cuts to 14.
  EXPECT_EQ(platform_.text->RowText(4).substr(0, 14), " B/R 046 14 mi");
}

void OverlaySnapshot::UseBorderList() {
  state_.settings.map_list_name = "MAPLIST.TST";
  maps_->ReadMapList();
}

TEST_F(OverlaySnapshot, MapBordersAndOverlaps) {
  UseBorderList();
  View(39, 77, 64);
  Plots("B");
  Compare("map_borders.png");
  // The caption joins the list name from its ninth character, here TST, to a fixed "MAPLIST.".
  EXPECT_NE(platform_.text->RowText(screen_->Rows() - 1).find("MAPLIST.TST"), std::string::npos);
  View(39, 77, 64);
  Plots("O");
  Compare("map_overlaps.png");
}

TEST_F(OverlaySnapshot, F3AndF4HalveAndDoubleTheMapSize) {
  UseBorderList();
  View(39, 77, 64);
  Plots("B");
  // ShowBorders starts at half the view range of 64. The steps below go 32, 16, 32, 64, and the
  // last one reaches the view range, which is the upper limit.
  EXPECT_EQ(state_.maps.view.map_size, 32);
  BorderDisplay& keys = *overlays_;  // what F3 and F4 call
  keys.HalveBorderMapSize();
  EXPECT_EQ(state_.maps.view.map_size, 16);
  keys.DoubleBorderMapSize();
  keys.DoubleBorderMapSize();
  EXPECT_EQ(state_.maps.view.map_size, 64);
  EXPECT_NE(platform_.text->RowText(screen_->Rows() - 1).find("ranges of about 64mi."),
            std::string::npos);
}

TEST_F(OverlaySnapshot, CentreMarksOfMapsOfAboutTheViewsScale) {
  struct Case {
    double map_range;
    double view_range;
    int colour;  // at the end of the cross's arm; 0 for no cross
  };
  // Ranges of exactly half and exactly twice the view range get no cross, as both bounds are
  // excluded. At view range 32, 24 is below it and white (15), and 60 is above it and yellow (14).
  const Case cases[] = {{16, 16, 14}, {16, 8, 0}, {16, 32, 0}, {24, 32, 15}, {60, 32, 14}};
  for (const Case& c : cases) {
    platform_.graphics->Clear(0);
    MapView& view = state_.maps.view;
    view.centre_latitude = 39;
    view.centre_longitude = 77;
    view.range = c.view_range;
    // MapBrdrs is called here without a redraw, so the scale for the new range has to be worked
    // out by hand.
    view.UpdateScale();
    MapListEntry entry;
    entry.latitude = 39;
    entry.longitude = 77;
    entry.range = c.map_range;
    overlays_->MapBrdrs(entry, false);
    // The arms reach 3 pixels from the centre at (320, 175), so one pixel is read at the right end
    // and one at the lower end.
    EXPECT_EQ(platform_.framebuffer.Get(0, 323, 175), c.colour)
        << c.map_range << " at " << c.view_range;
    EXPECT_EQ(platform_.framebuffer.Get(0, 320, 178), c.colour);
  }
}

// Stations on the screen's edges, far beyond them and at the poles, at the smallest and the
// largest ranges: every plot and overlay draws what falls on the screen and nothing else.
TEST_F(OverlaySnapshot, EveryPlotAtTheEdgesAndExtremeRanges) {
  Station(0, "N0CALL", "8959.99N/17959.99W", '\\', "DFS9999/       /");
  Station(1, "(EDG)1", "3900.00N/07700.00W", '\\', "DFS0000/       /");
  Station(2, "(EDG)2", "0000.01S/00000.01E", '\\', "DFS5132/045/81?/DF");
  Station(3, "(EDG)3", "8959.99S/17959.99E", '-', "PHG9999/far away");
  Station(4, "W3EDGE", "3930.00N/07800.00W", '>', "360/999/moving fast");
  // No picture is compared here: the plots have to get through without a crash. At range 1/32 half
  // the view range is far below 0.5, which tries the lower limit of the map size.
  for (const double range : {1.0 / 32, 1.0, 64.0, 8192.0}) {
    View(39, 77, range);
    state_.maps.view.cursor_latitude = -89.9;
    state_.maps.view.cursor_longitude = 179.9;
    for (const char* key : {"P", "D", "H", "N", "F", "C", "R", "B", "O"}) {
      // Clearing the plot before each key keeps the previous one from being drawn again with it.
      state_.maps.df_plot = {};
      Plots(key);
    }
    UseBorderList();
  }
  // This checks the state left by the last range, 8192.
  EXPECT_LE(state_.maps.view.map_size, state_.maps.view.range);
}

TEST_F(OverlaySnapshot, MissingCapGridIsReportedAndDrawsNoAreas) {
  // The file goes before the first CAP plot, because a table once read would be used again without
  // opening it.
  fs::remove(dir_ / "SYSTEM" / "CAPGRID.dat");
  // Above range 64 no grid lines are drawn, and area outlines would be yellow. An unchanged yellow
  // count therefore shows that no area was drawn.
  View(39.1, 77.1, 128);
  const int yellow = Count(14);
  Plots("C");
  EXPECT_TRUE(overlays_->CapGrid().empty());
  EXPECT_NE(platform_.text->RowText(1).find("SYSTEM\\CAPGRID.dat-NotFound"), std::string::npos);
  EXPECT_EQ(Count(14), yellow);
}

}  // namespace
}  // namespace station
