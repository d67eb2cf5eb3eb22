// The decoder's screen output on a real text grid: the monitor row with the packet label, the
// Junk filter, VIEW mode.
#include "station/decode/decode_screen.h"
#include "station/state/station_views.h"

#include <gtest/gtest.h>

#include <string>

#include "station/core/screen/testing/fake_platform.h"
#include "station/decode/do_rcv_pkt.h"
#include "station/decode/dx_keys.h"
#include "station/decode/station_decoder.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

class DecodeScreenOutput : public ::testing::Test {
 protected:
  DecodeScreenOutput()
      : screen(platform, ScreenEnvOf(state)),
        decode_screen(screen),
        decoder(state.tables, state.decode, state.settings, state.screen, clock, decode_screen,
                {}) {
    screen.SetTextRows(25);
    state.tables.plist[0].Assign("NOCALL    221530 @221530/0000.00N/00000.00W/NewUser");
  }
  void Decode(const std::string& line) {
    decoder.StoreViewLine(line);
    DecodeResult result;
    decoder.Decode(line, result);
  }
  std::string Row(int row) { return platform.text->RowText(row); }

  testing::FakePlatform platform;
  StationState state;
  Screen screen;
  StationDecodeScreen decode_screen;
  testing::FakeClock clock;
  StationDecoder decoder;
};

TEST_F(DecodeScreenOutput, AltFChoosesTheDxBandFilter) {
  DxKeys keys(screen, state.settings);
  const std::string alt_f = platform::ExtendedKey(platform::scan::AltLetter('F'));
  EXPECT_FALSE(keys.HandleKey("F"));
  struct Case {
    const char* typed;
    double filter;
  };
  for (const Case& c : {Case{"h\r", 1}, Case{"V\r", 2}, Case{"\r", 0}, Case{"x\r", 0}}) {
    state.settings.dx_band_filter = 5;
    this->platform.keys->Type(c.typed);
    EXPECT_TRUE(keys.HandleKey(alt_f));
    EXPECT_EQ(state.settings.dx_band_filter, c.filter) << c.typed;
  }
}

TEST_F(DecodeScreenOutput, MonitorRowShowsLineAndLabel) {
  Decode("AB1CD>KOVA:Monitoring 146.52");
  EXPECT_EQ(Row(25).substr(0, 40), " New:AB1CD>KOVA:Monitoring 146.52       ");
  Decode("short");  // 12 characters or fewer are not shown
  EXPECT_EQ(Row(25).substr(0, 40), " New:AB1CD>KOVA:Monitoring 146.52       ");
}

TEST_F(DecodeScreenOutput, JunkFilterHidesControlCharacters) {
  state.settings.junk_filter = true;
  Decode("AB1CD>KOVA:bell\x07 inside");
  EXPECT_EQ(Row(25).substr(5, 42), "Embedded Ctrl-Chars.  Packet not displayed");
}

TEST_F(DecodeScreenOutput, ViewModeListsTheBuffer) {
  for (int i = 1; i <= 14; ++i) Decode("AB1CD>KOVA:line " + std::to_string(i));
  ShowViewMode(screen, state.decode, true);
  EXPECT_EQ(state.screen.display_name, "VIEW");
  EXPECT_EQ(Row(25).substr(0, 11), " VIEW MODE!");
  EXPECT_EQ(Row(10).substr(0, 36), " *** LAST 12 packets in VIEW BUFFER:");
  EXPECT_EQ(Row(11).substr(0, 19), " AB1CD>KOVA:line 2 ");
  EXPECT_EQ(Row(23).substr(0, 19), " AB1CD>KOVA:line 14");
  // In VIEW mode a line scrolls in above the monitor row; the monitor row stays.
  state.screen.display_name = "VIEW";
  Decode("AB1CD>KOVA:line 15");
  EXPECT_EQ(Row(24).substr(0, 20), " AB1CD>KOVA:line 15 ");
  EXPECT_EQ(Row(25).substr(0, 11), " VIEW MODE!");
}

}  // namespace
}  // namespace station
