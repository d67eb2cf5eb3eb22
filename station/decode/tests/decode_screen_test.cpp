// The decoder's screen output on a real text grid: the monitor row with the packet label, the
// Junk filter, VIEW mode.
#include "station/decode/decode_screen.h"
#include "station/state/station_views.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "station/core/screen/testing/fake_platform.h"
#include "station/decode/do_rcv_pkt.h"
#include "station/decode/dx_keys.h"
#include "station/decode/query_responder.h"
#include "station/decode/query_sender.h"
#include "station/decode/station_decoder.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

// A real Screen writes into the fake platform's text grid, and the tests read the rows back from
// there. Decoder, screen and tests share one StationState, so a setting changed in a test holds
// for the next Decode.
class DecodeScreenOutput : public ::testing::Test {
 protected:
  DecodeScreenOutput()
      : screen(platform, ScreenEnvOf(state)),
        decode_screen(screen),
        decoder(state.tables, state.decode, state.settings, state.screen, clock, decode_screen,
                {}) {
    screen.SetTextRows(25);
    // Entry 0 is the own station, written by hand here in the usual record layout.
    state.tables.plist[0].Assign("NOCALL    221530 @221530/0000.00N/00000.00W/NewUser");
  }
  // The line goes into the view buffer, which ShowViewMode lists, and is decoded after that. The
  // result is dropped, since these tests judge by the screen.
  void Decode(const std::string& line) {
    decoder.StoreViewLine(line);
    DecodeResult result;
    decoder.Decode(line, result);
  }
  // Rows count from 1, but offsets in the returned string from 0, so column 6 is substr(5).
  std::string Row(int row) { return platform.text->RowText(row); }

  // Members are constructed in the order declared, and that order is needed: screen uses platform
  // and state, and decoder takes state, clock and decode_screen.
  testing::FakePlatform platform;
  StationState state;
  Screen screen;
  StationDecodeScreen decode_screen;
  testing::FakeClock clock;
  StationDecoder decoder;
};

struct Pages final : ListPages {
  std::string shown;
  void ShowPage(char letter) override { shown += letter; }
  bool PageKey(int) override { return false; }
  void RefreshLine(std::string_view, int, std::string_view) override {}
};

// A map 10 pixels a degree, centred on 39N 77W.
struct Map final : MapPixels {
  // West longitude is positive, so a larger value lies further left: 79 gives 300. An eastern
  // place such as -138 gives 2470, far off the screen.
  double X(double longitude_west) const override { return 320 + (77 - longitude_west) * 10; }
  double Y(double latitude) const override { return 175 - (latitude - 39) * 10; }
  double VerticalScale() const override { return 1; }
};

TEST_F(DecodeScreenOutput, AltFChoosesTheDxBandFilterThenShowsTheAllPage) {
  Pages pages;
  Map map;
  DxKeys keys(screen, state.settings, pages, map, nullptr);
  const std::string alt_f = platform::ExtendedKey(platform::scan::AltLetter('F'));
  EXPECT_FALSE(keys.HandleKey("F"));
  struct Case {
    const char* typed;
    double filter;
  };
  for (const Case& c : {Case{"h\r", 1}, Case{"V\r", 2}, Case{"\r", 0}, Case{"x\r", 0}}) {
    // Starting from 5 shows that a 0 was written by the handler and not left over. The answer is
    // typed ahead because HandleKey reads it before it returns.
    state.settings.dx_band_filter = 5;
    this->platform.keys->Type(c.typed);
    EXPECT_TRUE(keys.HandleKey(alt_f));
    EXPECT_EQ(state.settings.dx_band_filter, c.filter) << c.typed;
  }
  EXPECT_EQ(pages.shown, "AAAA");
}

// Row 0, column 0 and an empty text mean no label. Column 79 is the last one used: at 78 the whole
// JA fits, at 79 only the J is left. The trailing blank of the prefix is not part of the label.
TEST(DxPrefixOverlay, WhereALabelGoes) {
  struct Case {
    const char* name;
    double x, y;
    int row, column;
    const char* text;
  } cases[] = {
      {"mid screen", 320, 175, 13, 43, "JA"},
      {"near the right edge: cut", 600, 175, 13, 78, "JA"},
      {"closer still", 610, 175, 13, 79, "J"},
      {"past the right edge", 616, 175, 0, 0, ""},
      {"left edge", 8, 175, 0, 0, ""},
      {"the top row", 320, 14, 0, 0, ""},
      {"below the screen", 320, 349, 0, 0, ""},
  };
  for (const Case& c : cases) {
    const PrefixLabel label = PlacePrefixLabel("JA ", c.x, c.y, 14, 1);
    EXPECT_EQ(label.row, c.row) << c.name;
    EXPECT_EQ(label.column, c.column) << c.name;
    EXPECT_EQ(label.text, c.text) << c.name;
  }
}

TEST_F(DecodeScreenOutput, AltAPrintsThePrefixesOnTheMap) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("kova_dx_overlay_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir / "SYSTEM");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // key handler needs it.
  std::ofstream(dir / "SYSTEM" / "dxcalls.dat")
      << "#3,40,77\r\n*3,44,79\r\nJA,36,-138\r\nEND,0,0\r\n";
  platform::StationDir files(dir);
  Pages pages;
  Map map;
  DxKeys keys(screen, state.settings, pages, map, &files);
  const std::string alt_a = platform::ExtendedKey(platform::scan::AltLetter('A'));
  ASSERT_TRUE(keys.HandleKey(alt_a));
  // #3 at (320, 165): row 12, column 43; *3 at (300, 125): row 9, column 41; JA and END lie off
  // this map.
  EXPECT_EQ(Row(12).substr(42, 2), "#3");
  EXPECT_EQ(Row(9).substr(40, 2), "*3");
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(Row(row).find("JA"), std::string::npos) << row;
    EXPECT_EQ(Row(row).find("END"), std::string::npos) << row;
  }
  std::filesystem::remove_all(dir);
  // Without the file it is named.
  DxKeys no_file(screen, state.settings, pages, map, nullptr);
  no_file.HandleKey(alt_a);
  EXPECT_EQ(Row(1).substr(51, 27), "SYSTEM\\dxcalls.dat-NotFound");
}

// The area a receiver reads back from an area query this station sends.
QueryArea ReadBack(const std::string& query) {
  PacketHeader header;
  header.line = "N0DEMO>KOVA:" + query;
  // This is the column of the colon in N0DEMO>KOVA:. No decoder runs here to find it, so another
  // header would need another number.
  header.header_end = 12;
  return ReadQueryArea(header);
}

TEST_F(DecodeScreenOutput, QuerySenderQueuesWhatTheOperatorAsked) {
  double latitude = 38.8951, longitude_west = 77.0364;
  // The dialog follows the two variables, not just the values they have now: the loop below
  // assigns new coordinates and the queued text changes with them.
  QuerySenderDialog sender(screen, state.settings, {latitude, longitude_west});
  // Coordinates are cut, not rounded: 38.8951 becomes 38.89. West longitude is sent with a minus,
  // so -151.2093 goes out as 151.20. Short numbers are padded to six columns for latitude and
  // seven for longitude. A leading digit does not make a radius: 4x1ab is taken as a callsign. In
  // the answer sham the s picks the station query and ham is the station asked for.
  struct Case {
    const char* name;
    bool hf;
    double lat, lon;
    const char* typed;
    const char* queued;
  } cases[] = {
      {"ENTER: the default radius on VHF", false, 38.8951, 77.0364, "\r",
       "?KOVA? 38.89,-77.036, 64"},
      {"ENTER: the default radius on HF", true, 38.8951, 77.0364, "\r",
       "?KOVA? 38.89,-77.036, 4096"},
      {"a typed radius", false, 38.8951, 77.0364, "50\r", "?KOVA? 38.89,-77.036, 50"},
      {"short numbers keep their fields", false, 39.5, 77, "5\r", "?KOVA? 39.5 ,-77    , 5"},
      {"south and east", false, -33.8688, -151.2093, "100\r", "?KOVA?-33.86, 151.20, 100"},
      {"a callsign, then Directs", false, 0, 0, "w3xba\rd", "W3XBA    :?KOVAD"},
      {"a callsign, then Posit", false, 0, 0, "w3xba\rp", "W3XBA    :?KOVAP"},
      {"a callsign, then a station", false, 0, 0, "w3xba\rsham\r", "W3XBA    :?KOVAS HAM"},
      {"a callsign, then any other key", false, 0, 0, "4x1ab\rz", "4X1AB    :?KOVA?"},
  };
  for (const Case& c : cases) {
    state.settings.hf = c.hf;
    // Reset so that the 2 expected below comes from this case alone.
    state.settings.general_queries_queued = 0;
    latitude = c.lat;
    longitude_west = c.lon;
    this->platform.keys->Type(c.typed);
    sender.AskRadiusQuery();
    EXPECT_EQ(state.settings.query_text, c.queued) << c.name;
    EXPECT_EQ(state.settings.general_queries_queued, 2) << c.name;
  }
}

TEST(QuerySender, TheReceiverReadsTheCentreBack) {
  for (const double lat : {38.8951, 39.5, 39.0, -33.8688, 5.25, 0.0}) {
    for (const double lon : {77.0364, 77.0, -151.2093, 5.5, -0.25}) {
      const QueryArea area = ReadBack(AreaQueryText(lat, lon, 50));
      ASSERT_TRUE(area.has_centre);
      // The tolerance covers the digits the sender cuts off: -151.2093 is sent as 151.20 and comes
      // back 0.0093 off, just inside 0.01.
      EXPECT_NEAR(area.latitude, lat, 0.01) << lat << " " << lon;
      EXPECT_NEAR(area.longitude_west, lon, 0.01) << lat << " " << lon;
      EXPECT_EQ(area.radius_miles, 50) << lat << " " << lon;
    }
  }
}

TEST_F(DecodeScreenOutput, MonitorRowShowsLineAndLabel) {
  Decode("AB1CD>KOVA:Monitoring 146.52");
  // A blank and the four-character label come first, then the line from column 6. Comparing 40
  // columns also checks that blanks follow the 33 characters.
  EXPECT_EQ(Row(25).substr(0, 40), " New:AB1CD>KOVA:Monitoring 146.52       ");
  Decode("short");  // 12 characters or fewer are not shown
  EXPECT_EQ(Row(25).substr(0, 40), " New:AB1CD>KOVA:Monitoring 146.52       ");
}

// An ALL line from outside the decoder (a stored message) is announced as a new beacon text
// is: on the monitor row from column 6 and in Morse, while CW announcements are on.
TEST_F(DecodeScreenOutput, AnAllLineFromOutsideIsAnnouncedLikeABeaconText) {
  struct Morse final : MorseSender {
    std::vector<std::string> sent;
    void Announce(std::string_view text) override { sent.emplace_back(text); }
  } morse;
  DecodeCollaborators parts;
  parts.morse = &morse;
  // Collaborators are given at construction and the fixture's decoder was built without them, so a
  // second decoder is set up on the same state.
  StationDecoder announcing(state.tables, state.decode, state.settings, state.screen, clock,
                            decode_screen, parts);
  const std::string line = "W1ABC     221530 Testing the announcement";
  announcing.AnnounceAllLine(line);
  EXPECT_TRUE(morse.sent.empty());
  state.settings.cw_identification = true;
  announcing.AnnounceAllLine(line);
  // For this line the Morse text keeps the callsign but leaves out the time and the first word,
  // Testing; the monitor row shows the line whole.
  EXPECT_EQ(morse.sent, std::vector<std::string>{"de W1ABC     the announcement"});
  EXPECT_EQ(Row(25).substr(5, line.size()), line);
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

// The VIEW area at 43 rows: lines go up to row 3 and then off it; rows 1 and 2 (the top-row
// status and the mode text) and the banner row are never moved.
TEST_F(DecodeScreenOutput, TheViewAreaScrollsBetweenRowThreeAndTheMonitorRow) {
  screen.SetTextRows(43);
  ShowViewMode(screen, state.decode, false);
  screen.PrintAt(1, 52, "At 1530z");
  screen.PrintAt(2, 54, " Mode is set to  DXclustr");
  for (int i = 1; i <= 45; ++i) Decode("AB1CD>KOVA:line " + std::to_string(i));
  EXPECT_EQ(Row(1).substr(51, 8), "At 1530z");
  EXPECT_EQ(Row(2).substr(53, 25), " Mode is set to  DXclustr");
  EXPECT_EQ(Row(3).substr(0, 19), " AB1CD>KOVA:line 6 ");
  EXPECT_EQ(Row(41).substr(0, 20), " AB1CD>KOVA:line 44 ");
  EXPECT_EQ(Row(42).substr(0, 20), " AB1CD>KOVA:line 45 ");
  EXPECT_EQ(Row(43).substr(0, 11), " VIEW MODE!");
}

}  // namespace
}  // namespace station
