// The periodic pass's own steps on a virtual clock: net control stepping, the alarm centring
// once, fading back on after 9999 s, the screen saver, the timed redraw and the beam heading.
#include "station/core/spine/periodic_steps.h"

#include <gtest/gtest.h>

#include <vector>

#include "station/core/links/testing/quiet_cursor.h"
#include "station/core/screen/testing/fake_platform.h"
#include "station/state/station_views.h"

namespace station {
namespace {

class CentreLog final : public testing::QuietCursor {
 public:
  void ShowStation(int index) override { shown.push_back(index); }
  void CentreOnStation(int index) override { centred.push_back(index); }
  std::vector<int> shown, centred;
};

class Draws final : public MapDrawer {
 public:
  void SetScreenLines(int) override {}
  void LoadMapList() override {}
  void DrawMap() override { ++draws; }
  int draws = 0;
};

class PeriodicStepsTest : public ::testing::Test {
 protected:
  PeriodicStepsTest() : screen(platform, ScreenEnvOf(state)) { screen.SetTextRows(25); }
  testing::FakePlatform platform;
  StationState state;
  Screen screen;
};

TEST_F(PeriodicStepsTest, NetconSendsEachLocalObjectInTurn) {
  Tables& t = state.tables;
  t.p_count = 10;
  t.plist[3].PutChar(18, '*');
  t.plist[7].PutChar(18, '*');
  t.plist[5].PutChar(18, '+');  // a live object is not the net's
  PeriodicState p;
  p.netcon_index = 1;
  p.netcon_period_s = 60;
  double now = 1000;
  EXPECT_EQ(NetconStep(p, t, now), 3);  // no mark yet: the period has passed
  EXPECT_EQ(NetconStep(p, t, now + 30), -1) << "within the period";
  std::vector<int> sent;
  for (int i = 0; i < 10; ++i) {
    now += 61;
    sent.push_back(NetconStep(p, t, now));
  }
  // Indices 3, 4..7, 8, 9, 10, then 1 and 2 again.
  EXPECT_EQ(sent, (std::vector<int>{3, 7, 7, 7, 7, -1, -1, -1, 3, 3}));
  p.netcon_index = 0;
  EXPECT_EQ(NetconStep(p, t, now + 1000), -1);
}

TEST_F(PeriodicStepsTest, TheAlarmSoundsEveryPassAndCentresOnce) {
  CentreLog cursor;
  PeriodicState p;
  state.tables.kept.alarm_station = 4;
  for (int pass = 0; pass < 3; ++pass)
    StationAlarmStep(p, state.tables, state.loop, screen, cursor);
  EXPECT_EQ(cursor.centred, std::vector<int>{4});
  EXPECT_EQ(cursor.shown, std::vector<int>{4});
  const std::size_t tones = platform.fake_sound->tones.size();
  EXPECT_GT(tones, 0u);

  state.tables.kept.alarm_station = -1;  // selected with the cursor
  StationAlarmStep(p, state.tables, state.loop, screen, cursor);
  EXPECT_EQ(platform.fake_sound->tones.size(), tones) << "no sound without an alarm";
  state.loop.last_key = "G";  // after G the map stays where G put it
  state.tables.kept.alarm_station = 6;
  StationAlarmStep(p, state.tables, state.loop, screen, cursor);
  EXPECT_EQ(cursor.centred, std::vector<int>{4});
  EXPECT_EQ(cursor.shown, (std::vector<int>{4, 6}));
}

TEST_F(PeriodicStepsTest, FadingComesBackOnAfter9999Seconds) {
  Settings& s = state.settings;
  PeriodicState p;
  s.fading = false;
  p.fading_off_mark_s = 36000;  // 10:00:00, FILTERS "Fade-gray"
  p.fading_was_on = false;
  FadingStep(s, p, 36000 + 9999);  // 12:46:39
  EXPECT_FALSE(s.fading);
  FadingStep(s, p, 36000 + 9999.5);
  EXPECT_TRUE(s.fading);
  // A mark taken before midnight counts as elapsed after it.
  s.fading = false;
  p.fading_off_mark_s = 86000;
  p.fading_was_on = false;
  FadingStep(s, p, 1000);
  EXPECT_TRUE(s.fading);
  // Switched off by a backup load: the pass takes the mark, so fading stays off 9999 s more.
  s.fading = false;
  FadingStep(s, p, 50000);
  EXPECT_EQ(p.fading_off_mark_s, 50000);
  FadingStep(s, p, 59999);
  EXPECT_FALSE(s.fading);
  FadingStep(s, p, 60000);
  EXPECT_TRUE(s.fading);
}

TEST_F(PeriodicStepsTest, ScreenSaverTimedRedrawAndBandFactor) {
  Settings& s = state.settings;
  state.loop.last_key_s = 1000;
  ScreenSaverStep(s, state.loop, screen, 2000);
  EXPECT_EQ(platform.text->RowText(1).find("ScrnSaved"), std::string::npos) << "saver off";
  s.screen_saver = true;
  ScreenSaverStep(s, state.loop, screen, 1300);
  EXPECT_EQ(platform.text->RowText(1).find("ScrnSaved"), std::string::npos);
  ScreenSaverStep(s, state.loop, screen, 1301);
  EXPECT_EQ(platform.text->RowText(1).substr(0, 12), "ScrnSaved...");

  Draws map;
  s.map_redraw = true;
  s.redraw_period_s = 600;
  state.screen.display_name = "MAP";
  TimedRedrawStep(s, state.screen, 1000, map, 1600);
  TimedRedrawStep(s, state.screen, 1000, map, 1601);
  state.screen.display_name = "POSITS";
  TimedRedrawStep(s, state.screen, 1000, map, 2000);
  EXPECT_EQ(map.draws, 1);

  PeriodicState p;
  s.hf = true;
  BandFactorStep(s, p);
  EXPECT_EQ(p.band_factor, 2);
  s.hf = false;
  BandFactorStep(s, p);
  EXPECT_EQ(p.band_factor, 1);
}

TEST_F(PeriodicStepsTest, TheQuietChannelClearsTheFix) {
  state.loop.nmea_fix_taken = true;
  state.loop.last_received_s = 500;
  QuietChannelStep(state.loop, 509);
  EXPECT_TRUE(state.loop.nmea_fix_taken);
  QuietChannelStep(state.loop, 509.5);
  EXPECT_FALSE(state.loop.nmea_fix_taken);
}

}  // namespace
}  // namespace station
