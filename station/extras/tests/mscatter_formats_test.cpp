/*
 * Checks how a heading and a power become the two characters after the "^" in the status text,
 * that the grid decoder turns them back into numbers, and that the formats menu asks for them and
 * stores the answers. The menu tests queue keystrokes on a fake platform, run the menu, and then
 * read the settings, the transmit state and the status text, so each key string is a script of
 * answers in question order.
 */
#include "station/extras/mscatter_formats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "station/core/screen/testing/fake_platform.h"
#include "station/decode/grid_square.h"
#include "station/ports/port_screen.h"
#include "station/state/station_state.h"
#include "station/state/station_views.h"

namespace station {
namespace {

TEST(MeteorScatterField, HeadingAndPowerCharacters) {
  // Tens of degrees are rounded: 94 gives 9, 355 gives 36. Ten is 'A', which puts 36 on '[', the
  // character after 'Z'. Headings outside 0 to 360 stop at the ends.
  const struct {
    double heading;
    char want;
  } headings[] = {{0, '0'},   {90, '9'},  {94, '9'},  {100, 'A'},
                  {355, '['}, {360, '['}, {-20, '0'}, {1000, '['}};
  for (const auto& h : headings) EXPECT_EQ(HeadingCharacter(h.heading), h.want) << h.heading;
  // The digit is the square root of watts / 100, cut down and held within 1 to 9: 399 watts still
  // gives 1, 400 gives 2.
  const struct {
    double watts;
    char want;
  } powers[] = {{0, '1'},   {-50, '1'}, {100, '1'},  {399, '1'},
                {400, '2'}, {900, '3'}, {8100, '9'}, {100000, '9'}};
  for (const auto& p : powers) EXPECT_EQ(PowerCharacter(p.watts), p.want) << p.watts;
  EXPECT_EQ(SectorOfHeading(45), 1);
  EXPECT_EQ(SectorOfHeading(100), 2);
  EXPECT_EQ(SectorOfHeading(269), 3);
  EXPECT_EQ(SectorOfHeading(300), 4);
  EXPECT_EQ(SectorOfHeading(360), 1);
}

// What the questions write, the grid decoder reads back, powers in full.
TEST(MeteorScatterField, DecoderReadsTheFieldBack) {
  for (int heading = 10; heading <= 360; heading += 10) {
    for (int digit = 1; digit <= 9; ++digit) {
      const int watts = digit * digit * 100;
      std::string report = "[FM18LV]^";
      report += HeadingCharacter(heading);
      report += PowerCharacter(watts);
      char want[64];
      std::snprintf(want, sizeof want, "?%03d/%03d watts Meteor Scatter!", heading, watts);
      EXPECT_EQ(ParseGdSq(report, 0, "ABCD").symbol_and_comment.substr(0, std::string(want).size()),
                want)
          << report;
    }
  }
}

// Members are built in the order declared and the later ones take the earlier ones, so platform
// and state must stay ahead of screen, port_screen and link.
struct FormatsRig {
  testing::FakePlatform platform;
  StationState state;
  Screen screen{platform, ScreenEnvOf(state)};
  ScreenForPorts port_screen{screen, platform};
  std::shared_ptr<testing::FakeSerialPort> tnc = std::make_shared<testing::FakeSerialPort>();
  TncLink link{TncLinkDeps{PortsEnvOf(state), port_screen, *platform.clock, *platform.keyboard,
                           nullptr, nullptr, nullptr, nullptr, nullptr}};

  FormatsRig() {
    state.tables.plist[0].Assign("N0CALL   ");
    state.tables.latest[0].Assign("N0CALL    221000 @221000/KOVA 7.7e on line.");
    state.ports.tnc_port = tnc;
  }
  void Menu(const std::string& keys) {
    platform.keys->Type(keys);
    RunFormatsMenu(screen, {state.settings, state.transmit, state.tables.latest[0]}, link);
  }
  std::string Status() const { return std::string(state.tables.latest[0].From(26)); }
};

TEST(FormatsMenu, MeteorScatterQuestions) {
  FormatsRig rig;
  rig.Menu("M100\r900\rCQ MS  \r50\r\r");
  const Settings& s = rig.state.settings;
  EXPECT_TRUE(s.meteor_scatter);
  EXPECT_TRUE(s.direct_filter);
  // Heading 100 gives 'A' and 900 watts gives '3'; the two blanks typed after the beacon text are
  // dropped before the "^".
  EXPECT_EQ(rig.Status().substr(0, 9), "CQ MS^A3 ");
  EXPECT_EQ(rig.state.transmit.mscatter_duty_percent, 50);
  EXPECT_EQ(rig.state.transmit.mscatter_sector, 2);                // the proposal for 100 degrees
  EXPECT_NE(rig.tnc->written.find("FULL ON"), std::string::npos);  // initialised again
}

TEST(FormatsMenu, SectorOutsideOneToFourKeepsTheProposal) {
  FormatsRig rig;
  rig.Menu("M300\r100\r\r\r7\r");
  // 300 degrees proposes sector 4. The answer 7 leaves that standing, while the 3 in the next run
  // replaces it.
  EXPECT_EQ(rig.state.transmit.mscatter_sector, 4);
  rig.Menu("M300\r100\r\r\r3\r");
  EXPECT_EQ(rig.state.transmit.mscatter_sector, 3);
  // A long beacon text is cut so that the field stays at the end of the status text.
  rig.Menu("M0\r100\r" + std::string(60, 'x') + "\r\r\r");
  // Columns 26 to 80 hold 55 characters, so the three of "^01" leave room for 52 of the 60 typed.
  EXPECT_EQ(rig.Status(), std::string(52, 'x') + "^01");
}

TEST(FormatsMenu, SpaceAndNormal) {
  FormatsRig rig;
  Settings& s = rig.state.settings;
  s.alt_path_percent = 30;
  rig.Menu("S");
  EXPECT_TRUE(s.space_format);
  EXPECT_EQ(s.alt_path_percent, 0);
  s.autospace = true;
  rig.Menu("S");
  EXPECT_FALSE(s.space_format);
  EXPECT_FALSE(s.autospace);
  s.space_format = s.meteor_scatter = s.autospace = s.direct_filter = true;
  rig.Menu("N");
  EXPECT_FALSE(s.space_format || s.meteor_scatter || s.autospace || s.direct_filter);
  // "default" covers the seven characters "KOVA 7." and the rest of the old status text stays.
  EXPECT_EQ(rig.Status().substr(0, 18), "default7e on line.");
}

}  // namespace
}  // namespace station
