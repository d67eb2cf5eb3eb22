// The list pages of a station filled from the demo log, compared with golden texts (set
// KOVA_UPDATE_GOLDEN=1 to rewrite them after a deliberate change, and read them), then paging,
// the bounds of every page and the in-place refresh.
#include "station/pages/list_pages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "station/maps/absent_layers.h"
#include "station/pages/page_window.h"
#include "station/pages/testing/demo_station.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ListPagesTest : public ::testing::Test {
 protected:
  ListPagesTest()
      : pages_({s().pages, s().tables, s().settings, s().screen, s().messages}, demo_.ScreenRef(),
               tracks_) {
    demo_.AddListener(&pages_);
  }
  StationState& s() { return demo_.State(); }

  void ExpectGolden(const std::string& name) {
    const std::string path = std::string(PAGES_TEST_DATA) + "/" + name;
    const std::string text = demo_.ScreenText();
    if (std::getenv("KOVA_UPDATE_GOLDEN") != nullptr) {
      std::ofstream(path, std::ios::binary) << text;
      return;
    }
    EXPECT_EQ(text, ReadFile(path)) << "golden " << name;
  }

  testing::DemoStation demo_;
  NoTrackMemory tracks_;
  ListPageDrawer pages_;
};

TEST_F(ListPagesTest, PagesOfTheDemoStation) {
  demo_.Play(600);
  ASSERT_GT(s().tables.p_count, 16);
  struct Page {
    char letter;
    const char* name;
    const char* golden;
  };
  for (const Page& p : {Page{'P', "POSITS", "posits.txt"}, Page{'L', "LSL", "latest.txt"},
                        Page{'H', "LSH", "heard.txt"}, Page{'D', "LSD", "digis.txt"},
                        Page{'A', "ALL", "all.txt"}}) {
    ASSERT_TRUE(pages_.Draw(p.letter));
    EXPECT_EQ(s().screen.display_name, p.name);
    ExpectGolden(p.golden);
  }
}

TEST_F(ListPagesTest, PagingAndThePageNumber) {
  demo_.Play(600);
  Tables& t = s().tables;
  ASSERT_GT(t.latest_count, 16);
  pages_.Draw('L');
  EXPECT_EQ(demo_.Row(5).substr(70, 2), "Pg");
  EXPECT_NE(demo_.Row(5).find("Pg 1 of"), std::string::npos);
  // The next page starts at entry 16, with entry 16 on the first entry row.
  PageWindow* w = pages_.WindowOnScreen();
  ASSERT_NE(w, nullptr);
  w->start += kPageEntries;
  pages_.Draw('L');
  EXPECT_EQ(demo_.Row(6).substr(0, 9), std::string(t.latest[16].Mid(1, 9)));
  EXPECT_NE(demo_.Row(5).find("Pg 2 of"), std::string::npos);
  // The HEARD LOG and DIGIPEATERS pages share the window; the DX message count stays.
  const int dx_count = t.dx_message_count;
  pages_.Draw('D');
  EXPECT_EQ(pages_.WindowOnScreen(), w);
  EXPECT_EQ(t.dx_message_count, dx_count);
  // A start past the count goes back to the first page.
  w->start = 96;
  pages_.Draw('H');
  EXPECT_EQ(w->start, 0);
}

TEST_F(ListPagesTest, EveryPageStaysWithinTheRowsAndColumns) {
  demo_.Play(600);
  Tables& t = s().tables;
  // Full tables: no page may write below its body rows.
  for (int i = t.p_count + 1; i <= kMaxEntries; ++i) {
    t.plist[static_cast<std::size_t>(i)].Assign("FILL" + std::to_string(i));
  }
  t.p_count = kMaxEntries;
  for (int i = 1; i <= kMaxEntries; ++i) t.all[static_cast<std::size_t>(i)].Assign("N0CALL   x");
  t.all_count = kMaxEntries;
  s().pages.display_filter.mode = "DoT";
  for (int rows : {25, 43}) {
    if (rows == 43) demo_.ScreenRef().SetTextRows(43);
    t.kept.hooked_station = -1;
    for (char letter : {'P', 'J', 'L', 'H', 'D', 'A'}) {
      pages_.Draw(letter);
      const int last = LastBodyRow(rows, false);
      for (int row = last + 1; row <= rows; ++row) {
        const std::string text = demo_.Row(row);
        EXPECT_EQ(text.find("FILL"), std::string::npos) << letter << " row " << row;
        EXPECT_EQ(text.find("N0CALL"), std::string::npos) << letter << " row " << row;
      }
    }
    // The ALL page of one station lists only its lines, within the rows.
    t.plist[3].Assign("N0CALL   ");
    t.kept.hooked_station = 3;
    pages_.Draw('A');
    EXPECT_NE(demo_.Row(2).find("ONLY FROM THE STATION N0CALL"), std::string::npos);
    EXPECT_EQ(demo_.Row(LastBodyRow(rows, false) + 1).find("N0CALL"), std::string::npos);
  }
}

TEST_F(ListPagesTest, RefreshWritesOnlyShownRows) {
  demo_.Play(600);
  Tables& t = s().tables;
  pages_.Draw('L');
  const std::string title = demo_.Row(2);
  // A LATEST entry on the page is written on its row at once.
  pages_.RefreshLine(" Bcn", 3, "N0NEW     221409 fresh beacon");
  EXPECT_EQ(demo_.Row(9).substr(0, 29), "N0NEW     221409 fresh beacon");
  // One on another page (here: before the window, which would land on the title rows) goes
  // to the status row instead.
  s().pages.latest.start = 16;
  pages_.Draw('L');
  pages_.RefreshLine(" Bcn", 12, "N0OLD     221409 old beacon");
  EXPECT_EQ(demo_.Row(2), title);
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(demo_.Row(row).find("N0OLD"), std::string::npos);
  EXPECT_EQ(demo_.Row(24).substr(0, 18), " Bcn:N0OLD     221");
  // Rows under the messages block are kept free.
  s().pages.latest.start = 0;
  pages_.Draw('L');
  s().messages.incoming_count = 4;
  pages_.RefreshLine(" Bcn", 15, "N0LOW     221409 low");
  EXPECT_EQ(demo_.Row(21).find("N0LOW"), std::string::npos);
  // A station update refreshes its POSITS line while that page is shown.
  s().messages.incoming_count = 0;
  pages_.Draw('P');
  common::Record80 moved = t.plist[2];
  moved.Put(52, "moved by the test");
  demo_.Updater().Apply(2, moved, 0);
  EXPECT_NE(demo_.Row(8).find("moved by the test"), std::string::npos);
}

}  // namespace
}  // namespace station

namespace station {
namespace {

TEST_F(ListPagesTest, DxModePages) {
  demo_.Play(120);
  Tables& t = s().tables;
  s().settings.dx_mode = true;
  AddDxMessage(t, common::Record80("1234    1200      ALL       W3XAA 22-Dec 1400Z meeting   "));
  ASSERT_EQ(t.dx_message_count, 1);
  const int latest_count = t.latest_count;
  pages_.Draw('D');
  EXPECT_EQ(s().screen.display_name, "DXmsgs");
  EXPECT_EQ(demo_.Row(2).substr(4, 38), " DX Active MAIL MESSAGES accumulated  ");
  EXPECT_EQ(demo_.Row(6).substr(0, 4), "1234");
  EXPECT_EQ(t.latest_count, latest_count);
  struct Filter {
    double value;
    const char* text;
  };
  for (const Filter& f : {Filter{0, "                "}, Filter{1, " HF  spots only! "},
                          Filter{2, " VHF spots only! "}}) {
    s().settings.dx_band_filter = f.value;
    pages_.Draw('A');
    EXPECT_EQ(demo_.Row(2).substr(2, 40), " ALL DX SPOTS, ANNOUNCEMENTS & WEATHER  ");
    EXPECT_EQ(demo_.Row(2).substr(59, std::string(f.text).size()), f.text) << f.value;
  }
  pages_.Draw('L');
  EXPECT_EQ(demo_.Row(2).substr(4, 38), " LATEST  packet  from  each  station  ");
}

}  // namespace
}  // namespace station
