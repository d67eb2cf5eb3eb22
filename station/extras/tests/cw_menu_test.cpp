/*
 * Runs the CW menu on a fake platform: keys are typed ahead, the menu consumes them, and the tests
 * read back the settings, the text rows and the recorded tones.
 */
#include "station/extras/cw_menu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "station/core/screen/testing/fake_platform.h"
#include "station/extras/morse.h"
#include "station/state/station_state.h"
#include "station/state/station_views.h"

namespace station {
namespace {

// The member order matters: the screen is built from the platform and the state, and the sender
// from all three, so each must be declared after what it uses.
struct CwRig {
  testing::FakePlatform platform;
  StationState state;
  Screen screen{platform, ScreenEnvOf(state)};
  CwSender sender{*platform.sound, screen, state.settings};

  void Menu(const std::string& keys) {
    platform.keys->Type(keys);
    CwCommandsMenu(screen, state.settings, sender, "N0CALL   ");
  }
};

TEST(CwMenu, EnableDisableAndFrequency) {
  CwRig rig;
  Settings& s = rig.state.settings;
  rig.Menu("E");
  EXPECT_TRUE(s.cw_identification);
  EXPECT_NE(rig.platform.text->RowText(rig.screen.Rows() - 1).find("| CW "), std::string::npos);
  // The menu compares with capitals only, so this case also relies on AskKey folding the letter.
  rig.Menu("d");
  EXPECT_FALSE(s.cw_identification);
  rig.Menu("F");  // only in DX mode
  EXPECT_FALSE(s.dx_frequency_display);
  s.dx_mode = true;
  rig.Menu("F");
  EXPECT_TRUE(s.dx_frequency_display);
  rig.Menu("F");
  EXPECT_FALSE(s.dx_frequency_display);
}

TEST(CwMenu, SpeedAndTest) {
  CwRig rig;
  rig.Menu("S20\r");
  EXPECT_EQ(rig.state.settings.cw_speed_wpm, 20);
  rig.Menu("S\r");  // ENTER keeps the speed
  EXPECT_EQ(rig.state.settings.cw_speed_wpm, 20);
  rig.Menu("T");
  // "test de N0CALL" at 20 wpm: the word spaces are 15-unit rests after a character's 4.
  const double unit = MorseUnitTicks(20);
  const auto& tones = rig.platform.fake_sound->tones;
  ASSERT_FALSE(tones.empty());
  EXPECT_EQ(tones.front().hz, kMorseToneHz);
  EXPECT_DOUBLE_EQ(tones.front().ticks, 3 * unit);  // T
  int long_rests = 0;
  double rest = 0;
  // Adds up each run of rests and judges it when the next tone starts. A character ends with 1 + 3
  // units and the blank adds 15, so 19 units mark a word space.
  for (const auto& t : tones) {
    if (t.hz == kMorseToneHz) {
      if (std::fabs(rest - 19 * unit) < 1e-9) ++long_rests;
      rest = 0;
    } else {
      rest += t.ticks;
    }
  }
  EXPECT_EQ(long_rests, 2);
  // The status line is back once the text has sounded.
  EXPECT_EQ(rig.platform.text->RowText(rig.screen.Rows() - 1).find(kSendingCwText),
            std::string::npos);
}

}  // namespace
}  // namespace station
