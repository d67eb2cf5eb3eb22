// The TLM page on the station screen: Alt-T draws it in its frame on a cleared screen (compared
// pixel for pixel with a PNG that was looked at; KOVA_UPDATE_GOLDEN=1 rewrites it), and a new
// telemetry line decoded while the page is shown draws it again over itself.
#include "station/telemetry/telemetry_key.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/display/console_fonts.h"
#include "platform/display/png_image.h"
#include "platform/keyboard/keyboard.h"
#include "station/core/screen/testing/fake_platform.h"
#include "station/decode/station_decoder.h"
#include "station/state/station_views.h"

namespace station {
namespace {

namespace fs = std::filesystem;

// Without KOVA_SOURCE_DIR the path is relative to the working directory, so the test then has to
// run from the source root.
fs::path DataDir() {
  const char* source = std::getenv("KOVA_SOURCE_DIR");
  return fs::path(source ? source : ".") / "station" / "telemetry" / "tests" / "data";
}

class TelemetryScreen : public ::testing::Test {
 protected:
  TelemetryScreen()
      : screen(platform, ScreenEnvOf(state)),
        key(screen, state.screen, state.tables, state.messages) {
    screen.SetTextRows(25);
    state.tables.plist[0].Assign("NOCALL    221530 @221530/0000.00N/00000.00W/NewUser");
    AddAll("KB1ZZZ    221530 T#005,199,000,255,073,123,01101001");
    AddAll("AB1CD     221531 Monitoring 146.52");
    AddAll("AB1CD     221532 T#MIC,065,066,067,068,---");
    // The keyword has to start at column 13 and the list at 18, hence the two spaces after ALL.
    // The "{4" on the BITS message checks that a message number stays out of the title.
    state.messages.traffic[1].Assign(
        "KB1ZZZ>ALL  PARM.Batt,Temp,Pres,Wind,Rain,Door,Pump,Lamp,Fan,Heat,AC,Gen,Alm");
    state.messages.traffic[2].Assign("KB1ZZZ>ALL  BITS.10110000,Weather shed{4");
  }
  void AddAll(const std::string& line) {
    // The count is raised first, so lines start at index 1 and the newest stands at all_count.
    ++state.tables.all_count;
    state.tables.all[static_cast<std::size_t>(state.tables.all_count)].Assign(line);
  }
  std::string Row(int row) { return platform.text->RowText(row); }

  // screen and key are built from platform and state, so those two have to be declared before
  // them; members are constructed in this order and destroyed in reverse.
  testing::FakePlatform platform;
  StationState state;
  Screen screen;
  TelemetryKey key;
};

const std::string kAltT = platform::ExtendedKey(platform::scan::AltLetter('T'));

TEST_F(TelemetryScreen, AltTDrawsThePageInItsFrame) {
  EXPECT_FALSE(key.HandleKey("T"));
  ASSERT_TRUE(key.HandleKey(kAltT));
  EXPECT_EQ(state.screen.display_name, "TLM");
  // Page columns count from 1 and the string from 0, so column 3 is offset 2.
  EXPECT_EQ(Row(2).substr(2, 32), " KOVA TELEMETRY FOR Weather shed");
  // The newest line comes first. The Monitoring line between the two telemetry lines takes no row,
  // so T#005 follows directly on row 9.
  EXPECT_EQ(Row(7).substr(0, 8), "MIC 1532");
  EXPECT_EQ(Row(9).substr(0, 8), "005 1530");
  // The frame: yellow round the title, magenta round the table; nothing on the bottom rows.
  const double h = screen.Px().h;
  // Single pixels on the left edge of the title box, then on the left and right edges of the table
  // box.
  EXPECT_EQ(platform.framebuffer.Get(0, 8, static_cast<int>(h + 4)), 14);
  EXPECT_EQ(platform.framebuffer.Get(0, 0, static_cast<int>(4 * h)), 5);
  EXPECT_EQ(platform.framebuffer.Get(0, 639, static_cast<int>(8 * h)), 5);
  for (int x = 0; x < 640; ++x) {
    ASSERT_EQ(platform.framebuffer.Get(0, x, static_cast<int>(screen.Px().status_top) + 1), 0) << x;
  }
}

TEST_F(TelemetryScreen, TheFramedPageAsAPersonSawIt) {
  std::string error;
  platform::Font font14 = platform::PlaceholderFont(14), font8 = platform::PlaceholderFont(8);
  // The picture depends on the real glyphs, so without the screen fonts the test is skipped and
  // not failed.
  if (!platform::LoadScreenFonts({}, font14, font8, error)) GTEST_SKIP() << error;
  // The text grid is rebuilt with the loaded fonts, and the row count is set again on the new grid
  // before the page is drawn.
  platform.text = std::make_unique<platform::TextGrid>(*platform.graphics, font14, font8);
  screen.SetTextRows(25);
  key.HandleKey(kAltT);
  const fs::path path = DataDir() / "tlm_page.png";
  // In update mode the page is written and the test ends, so nothing is compared in that run.
  if (std::getenv("KOVA_UPDATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(platform::WritePagePng(path.string(), platform.framebuffer, 0, error)) << error;
    return;
  }
  const auto expected = platform::ReadPng(path.string(), error);
  ASSERT_TRUE(expected) << error;
  ASSERT_EQ(expected->height, platform.framebuffer.Height());
  // Differences are counted over the whole picture and reported once, not as a failure for each
  // pixel. The height check above keeps the loop inside both pictures.
  int differing = 0;
  for (int y = 0; y < expected->height; ++y) {
    for (int x = 0; x < 640; ++x) {
      differing += expected->ColourAt(x, y) != platform.framebuffer.Get(0, x, y);
    }
  }
  EXPECT_EQ(differing, 0) << "pixels differ; write the page with KOVA_UPDATE_GOLDEN=1 and look";
}

TEST_F(TelemetryScreen, ANewTelemetryLineRedrawsTheShownPage) {
  NoDecodeScreen decode_screen;
  DecodeCollaborators parts;
  // The decoder reaches the page only through this pointer, the refresh interface that
  // TelemetryKey implements.
  parts.telemetry_page = &key;
  StationDecoder decoder(state.tables, state.decode, state.settings, state.screen, *platform.clock,
                         decode_screen, parts);
  DecodeResult result;
  // Drawing the page also sets display_name to TLM, which is what makes the next decoded line
  // redraw it.
  key.HandleKey(kAltT);
  decoder.Decode("W1TLM>KOVA:T#042,001,002,003,004,005,11111111", result);
  EXPECT_EQ(Row(7).substr(0, 3), "042");
  EXPECT_EQ(Row(9).substr(0, 3), "MIC");
  // Another page on screen: the line is listed but no page is drawn.
  state.screen.display_name = "MAP";
  // The old page is wiped first, so a blank row 7 after the decode proves that nothing was drawn;
  // the last check shows the line still reached the ALL list.
  screen.ClearScreen();
  decoder.Decode("W1TLM>KOVA:T#043,001,002,003,004,005,11111111", result);
  EXPECT_EQ(Row(7).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(state.tables.all[static_cast<std::size_t>(state.tables.all_count)].Mid(18, 5), "T#043");
}

}  // namespace
}  // namespace station
