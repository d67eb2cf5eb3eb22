// DX mode through the batch station with the decoder's own parts: spots into the ALL list and
// onto the map by their grid locator, the band filter, announcements, the listing lines of the
// cluster's mail and their sort.
#include "station/decode/dx_spots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/basic_string.h"
#include "station/decode/batch/batch_decode.h"

namespace station {
namespace {

// A spot line: frequency right-aligned in columns 17-24, DX call at 27, comment at 40.
std::string SpotLine(const std::string& khz, const std::string& dx, const std::string& comment) {
  return common::PadRight("DX de K1ABC:", 16) + common::PadLeft(khz, 8) + "  " +
         common::PadRight(dx, 13) + comment;
}

class DxMode : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // A new station, for cases that each want one.
  void Fresh() {
    owned = std::make_unique<DecodeStation>();
    DecodeStation& station = *owned;
    platform::DateTime at;
    ASSERT_TRUE(ParseAt("2026-12-22 15:30:00", at));
    station.Connect(station.DecoderOwnParts());
    station.SetTime(at);
    station.SetOwnStation("NOCALL");
    station.settings.dx_mode = true;
  }
  LineOutcome Spot(const std::string& spot) { return owned->Feed("W1AW-1>KOVA:" + spot); }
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
  EXPECT_EQ(record.substr(0, 25), "VK2XYZ    221530 [QF56] /") << record;
  EXPECT_EQ(record.substr(43, 1), "q") << record;  // a four-character locator's symbol
  EXPECT_EQ(record.substr(44), "QF56 cq dx") << record;
  EXPECT_EQ(AllLinesHolding(four), 1);
  // The sender is a cluster user in the LATEST list.
  EXPECT_EQ(owned->tables.latest[1].Mid(1, 9), "W1AW-1   ");

  // Six characters: the space at column 46.
  const LineOutcome six = Spot(SpotLine("7005.5", "JA1ABC", "PM95vq up 2"));
  EXPECT_EQ(std::string(common::TrimRight(six.record)).substr(17, 8), "[PM95vq]");
}

TEST_F(DxMode, SpotsWithoutAPlaceStillEnterTheAllList) {
  struct Case {
    const char* name;
    std::string spot;
  };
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
  // Placing by the prefix is not built: counted, so the statistics show it.
  EXPECT_EQ(owned->state.report_counts.at("DX prefix").not_decoded, 3);
}

TEST_F(DxMode, ASpotIsShownTwoRowsAboveTheBottom) {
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
  Spot(SpotLine("14030.0", "VK2XYZ", "QF56 cq dx"));
  EXPECT_EQ(screen.shown.size(), 1u);
}

TEST_F(DxMode, TheSameSpotTwiceChangesNothing) {
  const std::string spot = SpotLine("14025.0", "VK2XYZ", "QF56 cq dx");
  Spot(spot);
  const int count = owned->tables.all_count;
  const LineOutcome again = Spot(spot);
  EXPECT_EQ(again.index, -1);
  EXPECT_EQ(owned->tables.all_count, count);
}

TEST_F(DxMode, BandFilter) {
  struct Case {
    double filter;
    const char* khz;
    bool placed;
  };
  const Case cases[] = {
      {1, "14025.0", true}, {1, "144200.0", false}, {2, "144200.0", true},
      {2, "28025.0", true}, {2, "14025.0", false},  {0, "14025.0", true},
  };
  for (const Case& c : cases) {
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
    EXPECT_EQ(owned->tables.latest[1].Mid(1, 9), "W1AW-1   ") << line;
  }
  // Outside DX mode a spot is an ordinary beacon text.
  Fresh();
  owned->settings.dx_mode = false;
  EXPECT_EQ(Spot(SpotLine("14025.0", "VK2XYZ", "QF56 cq dx")).index, -1);
  EXPECT_EQ(owned->state.report_counts.count("DX prefix"), 0u);
}

TEST_F(DxMode, ListingLinesGoToTheDxMessageList) {
  // Column 37 "-", 23-24 blank, 46-47 "Z ".
  std::string listing(60, ' ');
  listing.replace(0, 4, "1234");
  listing.replace(36, 1, "-");
  listing.replace(45, 2, "Z ");
  std::string second = listing;
  second.replace(0, 4, "1240");
  EXPECT_EQ(owned->Feed(listing).index, -1);
  owned->Feed(listing);  // taken, but not listed twice
  owned->Feed(second);
  EXPECT_EQ(owned->tables.dx_message_count, 2);
  SortDxMessages(owned->tables);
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
  EXPECT_EQ(out.index, 1);
  EXPECT_EQ(owned->tables.plist[0].Str(), own_before);
}

}  // namespace
}  // namespace station
