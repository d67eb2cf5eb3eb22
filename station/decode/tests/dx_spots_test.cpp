// DX mode through the batch station with the decoder's own parts: spots into the ALL list and
// onto the map by their grid locator, the band filter, announcements, the listing lines of the
// cluster's mail and their sort.
#include "station/decode/dx_spots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/basic_string.h"
#include "station/decode/batch/batch_decode.h"

namespace station {
namespace {

// A spot line: frequency right-aligned in columns 17-24, DX call at 27, comment at 40.
std::string SpotLine(const std::string& khz, const std::string& dx, const std::string& comment) {
  // The widths add up to 16 + 8 + 2 + 13 = 39 columns, which puts the comment at column 40.
  return common::PadRight("DX de K1ABC:", 16) + common::PadLeft(khz, 8) + "  " +
         common::PadRight(dx, 13) + comment;
}

// Gives a test a connected station in DX mode, set to 15:30 on the 22nd and owned by NOCALL. Lines
// go in through Feed, and the tests then look at the returned outcome, the station's tables and
// its report counts. Tables, settings and counts build up from line to line until Fresh() replaces
// the station.
class DxMode : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // A new station, for cases that each want one.
  void Fresh() {
    // Assigning destroys the former station with all its lists, so references and pointers taken
    // from it before a call to Fresh() must not be used afterwards.
    owned = std::make_unique<DecodeStation>();
    DecodeStation& station = *owned;
    platform::DateTime at;
    // A failed assertion here leaves Fresh() only, not the test that called it.
    ASSERT_TRUE(ParseAt("2026-12-22 15:30:00", at));
    station.Connect(station.DecoderOwnParts());
    station.SetTime(at);
    station.SetOwnStation("NOCALL");
    station.settings.dx_mode = true;
  }
  // Wraps the text in a packet from W1AW-1, the cluster's station. That sender is what the LATEST
  // list shows, not the K1ABC named as spotter inside the text.
  LineOutcome Spot(const std::string& spot) { return owned->Feed("W1AW-1>KOVA:" + spot); }
  // Counts from entry 1 and compares whole trimmed lines, so a result of 1 proves both that the
  // line was stored unchanged and that it was stored once.
  int AllLinesHolding(std::string_view text) const {
    int n = 0;
    for (int i = 1; i <= owned->tables.all_count; ++i)
      n += owned->tables.all[static_cast<std::size_t>(i)].Trimmed() == text;
    return n;
  }
  std::unique_ptr<DecodeStation> owned;
};

TEST_F(DxMode, SpotWithAGridLocatorIsPlaced) {
  const std::string four = SpotLine("14025.0", "VK2XYZ", "QF56 cq dx");
  const LineOutcome out = Spot(four);
  ASSERT_GE(out.index, 1);
  const std::string record(common::TrimRight(out.record));
  // Counted from 0, the call and a blank fill 0-9, the stamp 10-15, and an eight-character source
  // field 17-24. The position text takes the next 18 characters, 25-42, which puts the symbol at
  // 43 and the comment at 44.
  EXPECT_EQ(record.substr(0, 25), "VK2XYZ    221530 [QF56] /") << record;
  EXPECT_EQ(record.substr(43, 1), "q") << record;  // a four-character locator's symbol
  EXPECT_EQ(record.substr(44), "QF56 cq dx") << record;
  EXPECT_EQ(AllLinesHolding(four), 1);
  // The sender is a cluster user in the LATEST list.
  EXPECT_EQ(owned->tables.latest[1].Mid(1, 9), "W1AW-1   ");

  // Six characters: the space at column 46.
  const LineOutcome six = Spot(SpotLine("7005.5", "JA1ABC", "PM95vq up 2"));
  // With six characters the brackets fill the whole source field: the "]" stands where a
  // four-character locator has its "/".
  EXPECT_EQ(std::string(common::TrimRight(six.record)).substr(17, 8), "[PM95vq]");
}

TEST_F(DxMode, SpotsWithoutAPlaceStillEnterTheAllList) {
  struct Case {
    const char* name;
    std::string spot;
  };
  // The first row has the same locator that is placed when more text follows it; as the last word
  // of the line it is not taken as a locator.
  const Case cases[] = {
      {"locator as the last word", SpotLine("14025.0", "VK2XYZ", "QF56")},
      {"island reference", SpotLine("14260.0", "VP8ABC", "IOTA AN-007")},
      {"no locator", SpotLine("21074.0", "ZS6XYZ", "ft8 loud")},
  };
  for (const Case& c : cases) {
    const LineOutcome out = Spot(c.spot);
    EXPECT_EQ(out.index, -1) << c.name;
    EXPECT_EQ(AllLinesHolding(c.spot), 1) << c.name;
  }
  // Without a prefix table they cannot be placed by their prefix: counted, so the statistics
  // show it.
  EXPECT_EQ(owned->state.report_counts.at("DX prefix").not_decoded, 3);
}

TEST_F(DxMode, ASpotIsShownTwoRowsAboveTheBottom) {
  // Keeps ShowAt calls as "row,column,box:text" and ignores the other screen calls, so the size of
  // the list is the number of texts shown.
  struct Screen final : DecodeScreen {
    std::vector<std::string> shown;
    void MonitorRow(long, std::string_view, bool) override {}
    void ViewScroll(std::string_view) override {}
    void ViewMark(ViewMarker) override {}
    void ShowAt(int row, int column, std::string_view text, int box) override {
      shown.push_back(std::to_string(row) + "," + std::to_string(column) + "," +
                      std::to_string(box) + ":" + std::string(text));
    }
    void ShortMessage(std::string_view, int) override {}
    void Alert(int) override {}
  } screen;
  owned->Connect(owned->DecoderOwnParts(), &screen);
  const std::string spot = SpotLine("14025.0", "VK2XYZ", "QF56 cq dx");
  Spot(spot);
  ASSERT_EQ(screen.shown.size(), 1u);
  EXPECT_EQ(screen.shown[0], "23,1,12:" + spot);
  // Outside the band filter it is listed, not shown.
  owned->settings.dx_band_filter = 2;
  // The frequency differs from the first spot, so this is not a repeat; the filter alone keeps it
  // off the screen.
  Spot(SpotLine("14030.0", "VK2XYZ", "QF56 cq dx"));
  EXPECT_EQ(screen.shown.size(), 1u);
}

TEST_F(DxMode, TheSameSpotTwiceChangesNothing) {
  const std::string spot = SpotLine("14025.0", "VK2XYZ", "QF56 cq dx");
  Spot(spot);
  const int count = owned->tables.all_count;
  const LineOutcome again = Spot(spot);
  // An index of -1 means that no map entry was touched, although the first copy of this spot was
  // placed.
  EXPECT_EQ(again.index, -1);
  EXPECT_EQ(owned->tables.all_count, count);
}

TEST_F(DxMode, BandFilter) {
  struct Case {
    double filter;
    const char* khz;
    bool placed;
  };
  // Filter 1 takes 14025 kHz but not 144200, filter 2 takes 28025 and 144200 but not 14025, and 0
  // lets 14025 through.
  const Case cases[] = {
      {1, "14025.0", true}, {1, "144200.0", false}, {2, "144200.0", true},
      {2, "28025.0", true}, {2, "14025.0", false},  {0, "14025.0", true},
  };
  for (const Case& c : cases) {
    // Several rows send the identical 14025.0 spot. On a shared station the later ones would count
    // as repeats and return -1 whatever the filter says.
    Fresh();
    owned->settings.dx_band_filter = c.filter;
    const std::string spot = SpotLine(c.khz, "VK2XYZ", "QF56 cq");
    EXPECT_EQ(Spot(spot).index >= 1, c.placed) << c.filter << " " << c.khz;
    EXPECT_EQ(AllLinesHolding(spot), 1) << "every spot is listed";
  }
}

TEST_F(DxMode, AnnouncementsOnlyAddTheirSender) {
  for (const char* line : {"WWV de W0VX <18>:   SFI=150, A=5, K=1", "To ALL de K1ABC: hello"}) {
    Fresh();
    const int all = owned->tables.all_count;
    const LineOutcome out = Spot(line);
    EXPECT_EQ(out.index, -1) << line;
    EXPECT_EQ(owned->tables.all_count, all) << line;
    // The sender of the packet is listed, not the W0VX or K1ABC named in the announcement.
    EXPECT_EQ(owned->tables.latest[1].Mid(1, 9), "W1AW-1   ") << line;
  }
  // Outside DX mode a spot is an ordinary beacon text.
  Fresh();
  owned->settings.dx_mode = false;
  EXPECT_EQ(Spot(SpotLine("14025.0", "VK2XYZ", "QF56 cq dx")).index, -1);
  // Uses count() because at() would throw for a name that was never counted.
  EXPECT_EQ(owned->state.report_counts.count("DX prefix"), 0u);
}

TEST_F(DxMode, ListingLinesGoToTheDxMessageList) {
  // Column 37 "-", 23-24 blank, 46-47 "Z ".
  std::string listing(60, ' ');
  // replace() counts from 0, so offset 36 is column 37 and offset 45 is column 46. Columns 23-24
  // stay blank from the fill.
  listing.replace(0, 4, "1234");
  listing.replace(36, 1, "-");
  listing.replace(45, 2, "Z ");
  std::string second = listing;
  second.replace(0, 4, "1240");
  // Listing lines are fed bare, without the packet header that Spot() adds.
  EXPECT_EQ(owned->Feed(listing).index, -1);
  owned->Feed(listing);  // taken, but not listed twice
  owned->Feed(second);
  EXPECT_EQ(owned->tables.dx_message_count, 2);
  SortDxMessages(owned->tables);
  // The two lines differ only in their number, and the sort puts the higher one first although it
  // came in last.
  EXPECT_EQ(owned->tables.dx_messages[1].Mid(1, 4), "1240");
  EXPECT_EQ(owned->tables.dx_messages[2].Mid(1, 4), "1234");
  // Outside DX mode the line is not a listing.
  owned->settings.dx_mode = false;
  std::string third = listing;
  third.replace(0, 4, "1250");
  owned->Feed(third);
  EXPECT_EQ(owned->tables.dx_message_count, 2);
}

TEST_F(DxMode, ASpottedCallLikeTheOwnNeverReachesEntryZero) {
  const std::string own_before = owned->tables.plist[0].Str();
  const LineOutcome out = Spot(SpotLine("14025.0", "NOCALL", "FN42 test"));
  // The own station has the same call at entry 0. The spot must get an entry of its own at 1, or
  // it would overwrite the own position.
  EXPECT_EQ(out.index, 1);
  EXPECT_EQ(owned->tables.plist[0].Str(), own_before);
}

// A station directory with a small prefix table, and a Morse sender that keeps its texts.
class DxByPrefix : public DxMode {
 protected:
  void SetUp() override {
    // The base comes first because it creates the station that Use() connects.
    DxMode::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("kova_dx_prefixes_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir / "SYSTEM");
    // The rows stand in the order the lookup relies on, which takes the last prefix at or before
    // the key. ZZZ closes the list, since END sorts before most prefixes.
    std::ofstream(dir / "SYSTEM" / "dxcalls.dat")
        << "#1,42,72\r\n*3,44,79\r\nVP8,-52,59\r\nXX,0,20\r\nZS,-30,-25\r\nZZZ,0,0\r\n"
           "END,0,0\r\n";
    Use(dir.string());
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code form does not throw, so a directory that cannot be removed does not fail the
    // test.
    std::filesystem::remove_all(dir, ec);
  }
  // May be called again to move the station to another directory. It names the directory first,
  // then takes the station's own parts, replaces just the Morse sender and connects them.
  void Use(const std::string& station_dir) {
    owned->UseStationFiles(station_dir);
    DecodeCollaborators parts = owned->DecoderOwnParts();
    parts.morse = &morse;
    owned->Connect(parts, &screen);
  }
  struct Morse final : MorseSender {
    std::vector<std::string> sent;
    void Announce(std::string_view text) override { sent.emplace_back(text); }
  } morse;
  struct Screen final : DecodeScreen {
    std::vector<std::string> shown;
    void MonitorRow(long, std::string_view, bool) override {}
    void ViewScroll(std::string_view) override {}
    void ViewMark(ViewMarker) override {}
    void ShowAt(int row, int column, std::string_view text, int) override {
      shown.push_back(std::to_string(row) + "," + std::to_string(column) + ":" + std::string(text));
    }
    void ShortMessage(std::string_view, int) override {}
    void Alert(int) override {}
  } screen;
  std::filesystem::path dir;
};

TEST_F(DxByPrefix, ASpotWithoutALocatorIsPlacedByItsPrefix) {
  struct Case {
    const char* name;
    std::string spot;
    std::string record;  // "" when not placed
  } cases[] = {
      {"a prefix of the table", SpotLine("21074.0", "ZS6XYZ", "ft8 loud"),
       "ZS6XYZ    221530 *ByCall/3000   S/02500   Ecft8 loud"},
      {"a call area", SpotLine("14025.0", "W1XYZ", "cq dx"),
       "W1XYZ     221530 *ByCall/4200   N/07200   Wccq dx"},
      {"an island reference keeps its symbol", SpotLine("14260.0", "VP8ABC", "IOTA AN-007"),
       "VP8ABC    221530 *ByCall/5200   S/05900   WiIOTA AN-007"},
      {"an entry at latitude 0 places nothing", SpotLine("14260.0", "XX1AB", "cq"), ""},
      {"a key before the first entry places nothing", SpotLine("14260.0", "!XYZ", "cq"), ""},
  };
  // The random spread stays within its span; these rows check the format at the entry's point.
  for (const Case& c : cases) {
    const int count = owned->tables.p_count;
    const LineOutcome out = Spot(c.spot);
    EXPECT_EQ(AllLinesHolding(c.spot), 1) << c.name;
    if (c.record.empty()) {
      EXPECT_EQ(out.index, -1) << c.name;
      EXPECT_EQ(owned->tables.p_count, count) << c.name << ": no entry without a position";
      continue;
    }
    ASSERT_GE(out.index, 1) << c.name;
    // The station update keeps a stored tail beyond the new text: the record starts so.
    const std::string record = out.record.substr(0, c.record.size());
    // Degrees may move by the spread: compare all but the degree digits.
    for (std::size_t k = 0; k < record.size(); ++k) {
      // Offsets 25-26 hold the latitude degrees and 34-36 the longitude degrees, the digits that
      // the random spread can change.
      const bool degree = (k >= 25 && k <= 26) || (k >= 34 && k <= 36);
      if (!degree) {
        EXPECT_EQ(record[k], c.record[k]) << c.name << " column " << k + 1;
      }
    }
    const int lat = std::stoi(record.substr(25, 2)), want_lat = std::stoi(c.record.substr(25, 2));
    const int lon = std::stoi(record.substr(34, 3)), want_lon = std::stoi(c.record.substr(34, 3));
    // The spread is at most 2 degrees of latitude and 3 of longitude, so ZS may come out at 28 to
    // 32 south and 22 to 28 east.
    EXPECT_LE(std::abs(lat - want_lat), 2) << c.name;
    EXPECT_LE(std::abs(lon - want_lon), 3) << c.name;
  }
  EXPECT_EQ(owned->state.report_counts.at("DX prefix").decoded, 3);
  EXPECT_EQ(owned->state.report_counts.at("DX prefix").not_decoded, 2);
}

TEST_F(DxByPrefix, PrefixSpotsAreAnnouncedInMorseWithTheirFrequency) {
  owned->settings.cw_identification = true;
  Spot(SpotLine("21074.0", "ZS6XYZ", "ft8 loud"));
  owned->settings.dx_frequency_display = true;
  Spot(SpotLine("21074.0", "ZS6ABC", "ft8"));
  Spot(SpotLine("7005.50", "ZS6ABD", "cw"));
  Spot(SpotLine("50.1250", "ZS6ABE", "ms"));
  Spot(SpotLine("144.200", "ZS6ABF", "ms"));  // a point at none of those columns
  // The column of the decimal point decides the form. At 23 (21074.0) or 22 (7005.50) the whole
  // kilohertz are sent; at 20 (50.1250) the point becomes R and three decimals stay; at 21
  // (144.200) the text goes out as it is. The first call has no frequency because the display was
  // still off.
  EXPECT_EQ(morse.sent, (std::vector<std::string>{"ZS6XYZ", "ZS6ABC AT 21074", "ZS6ABD AT 7005",
                                                  "ZS6ABE AT 50R125", "ZS6ABF AT 144.200"}));
}

TEST_F(DxByPrefix, AMissingPrefixFileIsNamedOnce) {
  Use((dir / "nowhere").string());
  Spot(SpotLine("21074.0", "ZS6XYZ", "ft8 loud"));
  // The new frequency keeps this from being dropped as a repeat, so the prefix lookup really is
  // asked a second time.
  Spot(SpotLine("21075.0", "ZS6XYZ", "ft8 loud"));
  int named = 0;
  // The spots themselves also pass through ShowAt, so only the exact file message is counted.
  for (const std::string& s : screen.shown) named += s == "1,52:SYSTEM\\dxcalls.dat-NotFound";
  EXPECT_EQ(named, 1);
}

TEST_F(DxMode, TheClusterDatabasePlacesAUser) {
  const std::string user = "User           K1ABC  last seen 1830Z";
  const std::string location = "Location:      42 21 N 071 03 W";
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    // The user line only sets up a name, and the location that follows uses it up. That is why a
    // second location gives no record.
    std::string record;  // the last line's record, "" for none
  } cases[] = {
      {"a user, then its location",
       {user, location},
       "K1ABC     221530 *DXbase/4221.  N/07103.  W? From Cluster Database"},
      {"south and east",
       {user, "Location:      33 52 S 151 12 E"},
       "K1ABC     221530 *DXbase/3352.  S/15112.  E? From Cluster Database"},
      {"a location without a user is ignored", {location}, ""},
      {"one location for one user", {user, location, location}, ""},
      {"letters where digits belong", {user, "Location:      4x 21 N 071 03 W"}, ""},
      {"no hemisphere", {user, "Location:      42 21 Q 071 03 W"}, ""},
      {"minutes past 59", {user, "Location:      42 61 N 071 03 W"}, ""},
      {"a cut line", {user, "Location:      42 21 N 07"}, ""},
      {"a user line without a name", {"User           ", location}, ""},
  };
  for (const Case& c : cases) {
    // A name left waiting by one case would otherwise give the next case's location a user.
    Fresh();
    LineOutcome out;
    // Each line overwrites the outcome, so the check sees the last one only.
    for (const std::string& line : c.lines) out = Spot(line);
    EXPECT_EQ(std::string(common::TrimRight(out.record)), c.record) << c.name;
  }
}

TEST_F(DxMode, AClusterUserLikeTheOwnNeverReachesEntryZero) {
  const std::string own_before = owned->tables.plist[0].Str();
  Spot("User           NOCALL");
  const LineOutcome out = Spot("Location:      42 21 N 071 03 W");
  // As with spots, a user named like the own station gets a new entry, and entry 0 keeps its text.
  EXPECT_EQ(out.index, 1);
  EXPECT_EQ(owned->tables.plist[0].Str(), own_before);
}

TEST_F(DxMode, ClusterTalkGoesToTheTrafficLog) {
  struct Log final : ClusterTalkLog {
    std::vector<std::string> logged;
    void LogClusterTalk(std::string_view sender, std::string_view addressee,
                        std::string_view field) override {
      logged.push_back(std::string(sender) + "|" + std::string(addressee) + "|" +
                       std::string(field));
    }
  } log;
  DecodeCollaborators parts = owned->DecoderOwnParts();
  parts.cluster_talk = &log;
  owned->Connect(parts);
  Spot("To ALL de K1AB: anyone on 20m?\a\a");
  Spot("K1ABC de W9XYZ: see you on 40");
  Spot("DX de K1ABC:     14025.0  VK2XYZ       cq");  // a spot: no " de " in its place
  Spot("To ALL de K1ABCDEFGHIJK: too far");           // ": " too far after " de "
  // The sender is padded to nine characters, and so is the addressee at the start of the field.
  // The two bell characters that ended the first line are gone.
  EXPECT_EQ(log.logged, (std::vector<std::string>{
                            "K1AB     |To ALL|To ALL   : anyone on 20m?",
                            "W9XYZ    |K1ABC|K1ABC    : see you on 40",
                        }));
  // The talk line to ALL is an announcement too: its sender joins the LATEST list.
  EXPECT_EQ(owned->tables.latest[1].Mid(1, 9), "W1AW-1   ");
  EXPECT_EQ(owned->state.report_counts.at("DX talk").decoded, 2);
}

}  // namespace
}  // namespace station
