// The first whole slice of the station: the demo monitor log (the one the stand-in TNC plays
// to the demo station) goes line by line through the received-line intake, the decoder and
// the station update step, which erases and redraws each station on a map; after four
// virtual minutes the screen is compared with a golden snapshot. Set KOVA_UPDATE_GOLDEN=1 to
// rewrite the snapshot after a deliberate change, and look at it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "platform/app/headless_platform.h"
#include "platform/display/png_image.h"
#include "station/core/screen/screen.h"
#include "station/core/spine/intake.h"
#include "station/core/spine/station_update.h"
#include "station/core/spine/testing/fake_links.h"
#include "station/decode/station_decoder.h"
#include "station/decode/table_moves.h"
#include "station/maps/map_view.h"
#include "station/maps/station_maps.h"
#include "station/maps/testing/fake_map_links.h"
#include "station/ports/devices/play_script.h"
#include "station/state/station_views.h"
#include "station/symbols/drw_unit.h"
#include "station/symbols/glyphs.h"
#include "station/symbols/unit_rules.h"
#include "station/tables/movement_test.h"
#include "tests/whole/symbols_demo_map.h"

namespace station {
namespace {

std::string SourcePath(const std::string& relative) {
  const char* src = std::getenv("KOVA_SOURCE_DIR");
  return std::string(src ? src : ".") + "/" + relative;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SliceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kova_symbols_slice_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_ / "MAPS");
    std::filesystem::create_directories(dir_ / "MAPLISTS");
    std::ofstream(dir_ / "MAPS" / "DEMO.MAP", std::ios::binary) << testing::DemoMap();
    std::ofstream(dir_ / "MAPLISTS" / "MAPLIST.USA", std::ios::binary) << testing::DemoMapList();
    platform::HeadlessConfig config;
    config.start = platform::DateTime{2026, 12, 22, 14, 0, 0};
    config.dir = dir_;
    config.end_when_keys_done = false;  // the map drawing polls the keyboard
    platform_ = platform::MakeHeadlessPlatform(config);
    state_ = std::make_unique<StationState>();
    state_->settings.pc_clock_utc = true;
    state_->tables.plist[0].Assign(
        "N0DEMO    221400 @221400z3853.71N/07702.18W-kova demo station, Washington DC");
    state_->tables.latest[0].Assign("N0DEMO    221400 KOVA 7.7e on line.");
    screen_ = std::make_unique<Screen>(*platform_, ScreenEnvOf(*state_));
    screen_->Relayout();
    renderer_ = std::make_unique<StationRenderer>(*platform_->graphics, *platform_->text,
                                                  RenderEnvOf(*state_));
    map_links_.draw_stations = [this] { renderer_->DrawAllStations(); };
    map_links_.draw_symbol = [this](char symbol, int colour, double x, double y) {
      renderer_->DrawSymbolAt(symbol, x, y, colour);
    };
    maps_ =
        std::make_unique<StationMaps>(*platform_, MapsEnvOf(*state_), *screen_, map_links_.Links());
    LoadGlyphs(state_->symbols);
    decoder_ = std::make_unique<StationDecoder>(state_->tables, state_->decode, state_->settings,
                                                state_->screen, *platform_->clock, decode_screen_,
                                                DecodeCollaborators{});
    movement_ = std::make_unique<TableMovementTest>(state_->tables, state_->settings);
    updater_ = std::make_unique<StationUpdater>(SpineStateOf(*state_), *movement_, *renderer_,
                                                no_gps_, no_listeners_);
    FollowTableMoves(state_->tables, state_->loop.pending_own_update, state_->loop.current_index,
                     state_->decode.held_back.index, state_->decode.object_update.index);
    SetStamp();
    maps_->ReadMapList();
    maps_->ChooseAndShowMap();
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // The station's day-hour-minute stamp follows the virtual clock (the periodic tasks keep it
  // current in the program).
  void SetStamp() {
    const platform::DateTime now = platform_->clock->Now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", now.day % 100, now.hour % 100,
                  now.minute % 100);
    state_->transmit.stamps.day_hour_minute = text;
  }

  // Plays the demo log for `seconds` of virtual time.
  void Play(double seconds) {
    ReceivedLineIntake intake(SpineStateOf(*state_), *decoder_, no_gps_, *updater_,
                              *platform_->clock);
    double played = 0;
    for (const tncsim::PlayItem& item :
         tncsim::ParsePlayScript(ReadAll(SourcePath("share/demo/station/SYSTEM/DEMO.LOG")))) {
      if (item.kind == tncsim::PlayItem::Kind::kWait) {
        if (played + item.wait_s > seconds) break;
        played += item.wait_s;
        platform_->Time().Advance(item.wait_s);
        SetStamp();
      } else {
        const auto gt = item.line.find('>');
        if (gt != std::string::npos && item.line.find(":@") != std::string::npos) {
          ++reports_[item.line.substr(0, gt)];
        }
        intake.HandleLine(item.line);
      }
    }
  }

  int Page() const { return platform_->graphics->ActivePage(); }
  int At(double x, double y) const {
    return platform_->framebuffer.Get(Page(), static_cast<int>(std::lround(x)),
                                      static_cast<int>(std::lround(y)));
  }
  int Count(int colour) const {
    int n = 0;
    for (auto p : platform_->framebuffer.Page(Page())) n += p == colour;
    return n;
  }
  bool ScreenShows(const std::string& text) const {
    for (int row = 1; row <= platform_->text->Rows(); ++row) {
      if (platform_->text->RowText(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  int LabelRows(const std::string& text) const {
    int n = 0;
    for (int row = 1; row <= platform_->text->Rows(); ++row) {
      n += platform_->text->RowText(row).find(text) != std::string::npos;
    }
    return n;
  }
  // How many position reports of a station the played part of the log held.
  int Reports(const std::string& call) const {
    return reports_.count(call) ? reports_.at(call) : 0;
  }
  int FindStation(const std::string& call) const {
    for (int i = 1; i <= state_->tables.p_count; ++i) {
      if (std::string(state_->tables.plist[static_cast<std::size_t>(i)].Trimmed())
              .rfind(call + " ", 0) == 0) {
        return i;
      }
    }
    return -1;
  }

  std::filesystem::path dir_;
  std::unique_ptr<platform::HeadlessPlatform> platform_;
  std::unique_ptr<StationState> state_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<StationMaps> maps_;
  std::unique_ptr<StationRenderer> renderer_;
  testing::FakeMapLinks map_links_;
  testing::FakeLinks no_gps_;
  const std::vector<StationUpdateListener*> no_listeners_;
  // The decoder writes nothing on the screen here: the snapshot shows the map alone.
  NoDecodeScreen decode_screen_;
  std::unique_ptr<StationDecoder> decoder_;
  std::unique_ptr<TableMovementTest> movement_;
  std::unique_ptr<StationUpdater> updater_;
  std::map<std::string, int> reports_;
};

TEST_F(SliceTest, FourMinutesOfTheDemoLog) {
  Play(240);
  ASSERT_GT(state_->tables.p_count, 10);

  // A home station, not moving: its symbol at the pixel its position projects to, white for
  // a fixed position, with its callsign label.
  const int home = FindStation("K3XBB");
  ASSERT_GT(home, 0);
  const common::Record80& rec = state_->tables.plist[static_cast<std::size_t>(home)];
  const MapView& view = state_->maps.view;
  const double x = Xval(view, RecordLongitude(rec));
  const double y = Yval(view, RecordLatitude(rec));
  EXPECT_EQ(At(x, y), 15);
  EXPECT_TRUE(ScreenShows("K3XBB"));

  // K3XAE-9 reported three positions: two dark-blue old ones and the new one, dead-reckoned
  // (white turns light cyan), each with its label.
  EXPECT_EQ(Reports("K3XAE-9"), 3);
  EXPECT_EQ(LabelRows("K3XAE-9"), 3);
  EXPECT_GT(Count(1), 40);
  EXPECT_GT(Count(11), 40);

  const std::string golden = SourcePath("tests/whole/symbols_data/slice.png");
  std::string error;
  if (std::getenv("KOVA_UPDATE_GOLDEN")) {
    ASSERT_TRUE(platform::WritePagePng(golden, platform_->framebuffer, Page(), error)) << error;
  }
  if (!platform_->UsesRealFonts()) GTEST_SKIP() << "the console fonts are not installed";
  const auto image = platform::ReadPng(golden, error);
  ASSERT_TRUE(image) << error;
  int differ = 0;
  for (int py = 0; py < platform_->framebuffer.Height(); ++py) {
    for (int px = 0; px < 640; ++px) differ += image->ColourAt(px, py) != At(px, py);
  }
  EXPECT_EQ(differ, 0) << "the slice differs from " << golden;
}

}  // namespace
}  // namespace station
