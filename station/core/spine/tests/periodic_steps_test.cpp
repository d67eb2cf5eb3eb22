// The periodic pass's own steps on a virtual clock: net control stepping, the alarm centring
// once, fading back on after 9999 s, the screen saver, the timed redraw and the beam heading;
// the top row's clock, street blank and mode text.
#include "station/core/spine/periodic_steps.h"

#include <gtest/gtest.h>

#include <vector>

#include "station/core/links/testing/quiet_cursor.h"
#include "station/core/screen/testing/fake_platform.h"
#include "station/state/station_views.h"

namespace station {
namespace {

// Each call appends its index, so comparing a vector checks how often a call came, in what order
// and for which station.
class CentreLog final : public testing::QuietCursor {
 public:
  void ShowStation(int index) override { shown.push_back(index); }
  void CentreOnStation(int index) override { centred.push_back(index); }
  std::vector<int> shown, centred;
};

// Counts the draws alone; the other two overrides are empty because the interface has to be
// satisfied, not tested.
class Draws final : public MapDrawer {
 public:
  void SetScreenLines(int) override {}
  void LoadMapList() override {}
  void DrawMap() override { ++draws; }
  int draws = 0;
};

// The screen is built from platform and state, so both must be declared before it: members are
// initialised in declaration order. Each test gets a new fixture, and with it default settings and
// an empty log of tones and pixels.
class PeriodicStepsTest : public ::testing::Test {
 protected:
  PeriodicStepsTest() : screen(platform, ScreenEnvOf(state)) { screen.SetTextRows(25); }
  testing::FakePlatform platform;
  StationState state;
  Screen screen;
};

// The expected list shows the index moving one place per due call, not jumping to the object
// found, with an upward search that does not wrap. With objects at 3 and 7, indices 4 to 7 each
// yield 7, 8 to 10 yield -1, and after the return to 1 the result is 3 again.
TEST_F(PeriodicStepsTest, NetconSendsEachLocalObjectInTurn) {
  Tables& t = state.tables;
  t.p_count = 10;
  t.plist[3].PutChar(18, '*');
  t.plist[7].PutChar(18, '*');
  t.plist[5].PutChar(18, '+');  // a live object is not the net's
  PeriodicState p;
  // The first due call moves this to 2 and finds 3 from there, which is why the loop below begins
  // at index 3.
  p.netcon_index = 1;
  p.netcon_period_s = 60;
  double now = 1000;
  EXPECT_EQ(NetconStep(p, t, now), 3);  // no mark yet: the period has passed
  EXPECT_EQ(NetconStep(p, t, now + 30), -1) << "within the period";
  std::vector<int> sent;
  for (int i = 0; i < 10; ++i) {
    // One second more than the 60 s period, so each turn of the loop is due.
    now += 61;
    sent.push_back(NetconStep(p, t, now));
  }
  // Indices 3, 4..7, 8, 9, 10, then 1 and 2 again.
  EXPECT_EQ(sent, (std::vector<int>{3, 7, 7, 7, 7, -1, -1, -1, 3, 3}));
  // Index 0 switches net control off: the result is -1 although 1000 s is well past the period.
  p.netcon_index = 0;
  EXPECT_EQ(NetconStep(p, t, now + 1000), -1);
}

TEST_F(PeriodicStepsTest, TheAlarmSoundsEveryPassAndCentresOnce) {
  CentreLog cursor;
  PeriodicState p;
  state.tables.kept.alarm_station = 4;
  // The same alarm stays set for three passes, yet one entry is expected in each log, so the step
  // has to remember in p that it has dealt with this station.
  for (int pass = 0; pass < 3; ++pass)
    StationAlarmStep(p, state.tables, state.loop, screen, cursor);
  EXPECT_EQ(cursor.centred, std::vector<int>{4});
  EXPECT_EQ(cursor.shown, std::vector<int>{4});
  // Kept as a baseline: the pass without an alarm must leave the count where it is.
  const std::size_t tones = platform.fake_sound->tones.size();
  EXPECT_GT(tones, 0u);

  state.tables.kept.alarm_station = -1;  // selected with the cursor
  StationAlarmStep(p, state.tables, state.loop, screen, cursor);
  EXPECT_EQ(platform.fake_sound->tones.size(), tones) << "no sound without an alarm";
  state.loop.last_key = "G";  // after G the map stays where G put it
  state.tables.kept.alarm_station = 6;
  StationAlarmStep(p, state.tables, state.loop, screen, cursor);
  // Station 6 is a new alarm and would otherwise be centred; with G as the last key it is shown
  // only, so the list still holds just 4.
  EXPECT_EQ(cursor.centred, std::vector<int>{4});
  EXPECT_EQ(cursor.shown, (std::vector<int>{4, 6}));
}

TEST_F(PeriodicStepsTest, FadingComesBackOnAfter9999Seconds) {
  Settings& s = state.settings;
  PeriodicState p;
  s.fading = false;
  p.fading_off_mark_s = 36000;  // 10:00:00, FILTERS "Fade-gray"
  p.fading_was_on = false;
  // The limit is strict: exactly 9999 s after the mark fading stays off, and half a second more
  // turns it on.
  FadingStep(s, p, 36000 + 9999);  // 12:46:39
  EXPECT_FALSE(s.fading);
  FadingStep(s, p, 36000 + 9999.5);
  EXPECT_TRUE(s.fading);
  // A mark taken before midnight counts as elapsed after it.
  s.fading = false;
  p.fading_off_mark_s = 86000;
  p.fading_was_on = false;
  // Only 1400 s have really passed (400 to midnight plus 1000), far below 9999. A clock reading
  // lower than the mark is taken as elapsed outright, without adding a day.
  FadingStep(s, p, 1000);
  EXPECT_TRUE(s.fading);
  // Switched off by a backup load: the pass takes the mark, so fading stays off 9999 s more.
  s.fading = false;
  // fading_was_on is deliberately not reset here, unlike in the cases above. The step before left
  // fading on, so this one sees a change from on to off and takes 50000 as the new mark.
  FadingStep(s, p, 50000);
  EXPECT_EQ(p.fading_off_mark_s, 50000);
  FadingStep(s, p, 59999);
  EXPECT_FALSE(s.fading);
  // 10000 s after the mark; the call before, at exactly 9999 s, was still too early.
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
  // 301 s since the last key at 1000. The pass at 300 s left the row alone, so the idle time must
  // exceed 300 s.
  ScreenSaverStep(s, state.loop, screen, 1301);
  EXPECT_EQ(platform.text->RowText(1).substr(0, 12), "ScrnSaved...");

  Draws map;
  s.map_redraw = true;
  s.redraw_period_s = 600;
  state.screen.display_name = "MAP";
  // Exactly 600 s after the mark is not yet due. The mark is passed as 1000 every time, so a draw
  // here would be followed by a second one at 1601 and the total would be 2.
  TimedRedrawStep(s, state.screen, 1000, map, 1600);
  TimedRedrawStep(s, state.screen, 1000, map, 1601);
  state.screen.display_name = "POSITS";
  // Long overdue, but the map is not the display being shown, so nothing is drawn.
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
  // 9 s of silence keeps the fix; it is dropped only beyond that, as at 9.5 s.
  QuietChannelStep(state.loop, 509);
  EXPECT_TRUE(state.loop.nmea_fix_taken);
  QuietChannelStep(state.loop, 509.5);
  EXPECT_FALSE(state.loop.nmea_fix_taken);
}

// The mode text names the last mode that applies, in the order the row lists them.
TEST(ModeText, TheLastModeThatAppliesNamesIt) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; they reach the
    // settings and facts through their parameters.
    void (*set)(Settings&, ModeFacts&);
    // Fixed mode names are padded with blanks to eight characters, making the whole text 25 long
    // so that it covers a longer earlier name. The AltNet address goes in unpadded.
    const char* text;
  } cases[] = {
      {"no mode", [](Settings&, ModeFacts&) {}, ""},
      {"DX", [](Settings& s, ModeFacts&) { s.dx_mode = true; }, " Mode is set to  DXclustr"},
      {"Special over DX",
       [](Settings& s, ModeFacts&) {
         s.dx_mode = true;
         s.special_mode = true;
       },
       " Mode is set to  SPECIAL "},
      {"Slave", [](Settings& s, ModeFacts&) { s.lan_mode = -1; }, " Mode is set to  SLAVE   "},
      {"Master over Special",
       [](Settings& s, ModeFacts&) {
         s.special_mode = true;
         s.lan_mode = 1;
       },
       " Mode is set to  MASTER  "},
      {"NMEA log over Master",
       [](Settings& s, ModeFacts& f) {
         s.lan_mode = 1;
         f.nmea_log_open = true;
       },
       " Mode is set to  NMEA LOG"},
      {"Space", [](Settings& s, ModeFacts&) { s.space_format = true; },
       " Mode is set to  SPACE   "},
      {"Space heard back",
       [](Settings& s, ModeFacts& f) {
         s.space_format = true;
         f.space_success = true;
       },
       " Mode is set to  SUCCESS "},
      {"Autospace without success",
       [](Settings& s, ModeFacts&) {
         s.space_format = true;
         s.autospace = true;
       },
       " Mode is set to  AUTO!   "},
      {"Autospace after success",
       [](Settings& s, ModeFacts& f) {
         s.space_format = true;
         s.autospace = true;
         // Success outranks AUTO!, so the same two settings give a different name once this fact
         // is set.
         f.space_success = true;
       },
       " Mode is set to  SUCCESS "},
      {"AltNet over everything",
       [](Settings& s, ModeFacts&) {
         s.dx_mode = true;
         s.autospace = true;
         s.altnet_to_address = "MYNET";
       },
       " Mode is set to  MYNET"},
      {"Meteor scatter: sector, duty and the clock's seconds",
       [](Settings& s, ModeFacts& f) {
         s.meteor_scatter = true;
         // Set to show that meteor scatter replaces the whole "Mode is set to" text, not just the
         // name in it.
         s.dx_mode = true;
         f.mscatter_sector = 3;
         f.mscatter_duty_percent = 25;
         // 3607.9 s is 7.9 s into its minute; the fraction is cut, not rounded, and the result is
         // padded to two digits, giving 07.
         f.clock_s = 3600 + 7.9;
       },
       "MScat Sectr 3 25% Secs 07"},
      {"Meteor scatter at a whole minute",
       [](Settings& s, ModeFacts& f) {
         s.meteor_scatter = true;
         f.mscatter_sector = 1;
         f.mscatter_duty_percent = 100;
         f.clock_s = 120;
       },
       "MScat Sectr 1 100% Secs 00"},
  };
  for (const Case& c : cases) {
    // Fresh objects for each case, so a flag set by one row of the table cannot leak into the
    // next.
    Settings settings;
    ModeFacts facts;
    c.set(settings, facts);
    EXPECT_EQ(ModeText(settings, facts), c.text) << c.name;
  }
}

TEST_F(PeriodicStepsTest, TheModeTextIsPaintedOnlyWhenAModeApplies) {
  const double h = screen.Px().h;
  const auto pixel = [this](double x, double y) {
    return platform.framebuffer.Get(0, static_cast<int>(x), static_cast<int>(y));
  };
  // No mode: whatever is on row 2 stays.
  screen.PrintAt(2, 54, "left alone");
  ModeTextStep(screen, state.settings, {});
  // Screen columns count from 1 and the row string from 0, so column 54 is offset 53.
  EXPECT_EQ(platform.text->RowText(2).substr(53, 10), "left alone");
  EXPECT_EQ(pixel(424, h), 0);

  state.settings.dx_mode = true;
  ModeTextStep(screen, state.settings, {});
  EXPECT_EQ(platform.text->RowText(2).substr(53, 25), " Mode is set to  DXclustr");
  EXPECT_EQ(pixel(424, h), colour::kYellow);
  EXPECT_EQ(pixel(622, 2 * h), colour::kYellow);
  EXPECT_EQ(pixel(500, 2 * h), colour::kYellow);
}

TEST_F(PeriodicStepsTest, TheTopRowClockAndItsBox) {
  ClockStamps stamps;
  // The clock shows the last four digits, 1537, followed by z for UTC or a blank for local time;
  // the day, 22, is left out.
  stamps.day_hour_minute = "221537";
  struct Case {
    const char* name;
    bool utc, tnc, transmitting;
    const char* text;
    int box;
  } cases[] = {
      {"UTC, transmitting", true, true, true, "At 1537z", colour::kRed},
      {"local, transmitting off", false, true, false, "At 1537 ", colour::kMagenta},
      {"no TNC: a black box", true, false, true, "At 1537z", colour::kNone},
  };
  for (const Case& c : cases) {
    state.settings.pc_clock_utc = c.utc;
    // A missing TNC outranks the transmit setting: the third case has transmitting on and still
    // expects no colour.
    state.settings.tnc_present = c.tnc;
    state.settings.transmit_enabled = c.transmitting;
    screen.Box(404, 0, 639, screen.Px().h, 9);  // another colour first
    TopRowClockStep(screen, state.settings, stamps);
    EXPECT_EQ(platform.text->RowText(1).substr(51, 8), c.text) << c.name;
    EXPECT_EQ(platform.framebuffer.Get(0, 404, 0), c.box) << c.name;
    EXPECT_EQ(platform.framebuffer.Get(0, 639, 5), c.box) << c.name;
  }
  // The street output blanks the long message field; without it the field stays.
  screen.ShowLongMessage("A notice", colour::kYellow);
  StreetBlankStep(screen, state.settings);
  EXPECT_EQ(platform.text->RowText(1).substr(17, 8), "A notice");
  state.settings.klynas_street_output = true;
  StreetBlankStep(screen, state.settings);
  // The blanked field is columns 17 to 50. It begins one column before the notice and ends short
  // of the clock text, which starts at column 52.
  EXPECT_EQ(platform.text->RowText(1).substr(16, 34), std::string(34, ' '));
}

}  // namespace
}  // namespace station
