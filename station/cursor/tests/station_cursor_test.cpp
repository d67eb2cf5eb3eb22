// The cursor and the station commands on a station filled from the demo log: hooking and
// releasing with the find under the cursor, the exclusive-or cursor image, the find by
// callsign landing the list ring on the found line, the station and latest-list options.
#include "station/cursor/station_cursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "station/cursor/cursor_math.h"
#include "station/maps/absent_layers.h"
#include "station/pages/testing/demo_station.h"
#include "station/symbols/unit_rules.h"

namespace station {
namespace {

struct RecordingEditor final : StationEditor, ObjectEditor {
  std::vector<std::pair<int, std::string>> edits;
  void EditStation(int index, const std::string& pending) override {
    edits.emplace_back(index, pending);
  }
  void AddObject() override {}
  void EnterOwnPosition() override {}
};

struct RecordingNmea final : SelectedStationOutput {
  std::vector<int> sent;
  void SendSelectedStationNmea(int index) override { sent.push_back(index); }
};

struct CountingGrid final : CursorGridPlot {
  int plots = 0;
  void PlotGridSquares() override { ++plots; }
};

class StationCursorTest : public ::testing::Test {
 protected:
  StationCursorTest()
      : pages_({s().pages, s().tables, s().settings, s().screen, s().messages}, screen(), tracks_),
        cursor_({s().cursor, s().pages, s().maps, s().tables, s().settings, s().screen, s().loop,
                 s().transmit.stamps},
                screen(), {pages_, demo_.Links(), nmea_, editor_, grid_, layers_}) {
    demo_.Links().draw_map = [this] {
      s().screen.display_name = "MAP";
      ++redraws_;
      cursor_.DrawCursor();
    };
    demo_.Play(600);
    MapView& v = s().maps.view;
    v.centre_latitude = 38.9;
    v.centre_longitude = 77.0;
    v.range = 16;
    v.UpdateScale();
    v.cursor_latitude = v.centre_latitude;
    v.cursor_longitude = v.centre_longitude;
    s().screen.display_name = "MAP";
    s().loop.last_key_s = -100;
  }
  StationState& s() { return demo_.State(); }
  Screen& screen() { return demo_.ScreenRef(); }
  int Index(const std::string& call) {
    for (int i = 0; i <= s().tables.p_count; ++i) {
      if (s().tables.plist[static_cast<std::size_t>(i)].Mid(1, 9) == common::PadRight(call, 9)) {
        return i;
      }
    }
    return -1;
  }
  void CursorOn(int index) {
    const common::Record80& e = s().tables.plist[static_cast<std::size_t>(index)];
    s().maps.view.cursor_latitude = RecordLatitude(e);
    s().maps.view.cursor_longitude = RecordLongitude(e);
  }
  void Keys(const std::string& text) { demo_.Platform().keys->Type(text); }

  testing::DemoStation demo_;
  NoTrackMemory tracks_;
  ListPageDrawer pages_;
  RecordingEditor editor_;
  RecordingNmea nmea_;
  CountingGrid grid_;
  AbsentMapLayers layers_;
  StationCursor cursor_;
  int redraws_ = 0;
};

TEST_F(StationCursorTest, TheCursorImageIsDrawnByExclusiveOr) {
  const auto& fb = demo_.Platform().framebuffer;
  const int page = demo_.Platform().graphics->ActivePage();
  const auto before = fb.Page(page);
  cursor_.PlotCur();
  EXPECT_NE(fb.Page(page), before);
  EXPECT_NE(demo_.Row(2).find(" Lat  38 54.00N"), std::string::npos);
  const auto first = fb.Page(page);
  cursor_.MoveCursor(20, 0);
  EXPECT_NE(fb.Page(page), first);
  // Back at the start: the image at the old place was erased, the new one drawn once.
  cursor_.MoveCursor(-20, 0);
  EXPECT_EQ(fb.Page(page), first);
}

TEST_F(StationCursorTest, FindUnderTheCursorHooksThenReleases) {
  const int i = Index("W3XBA");
  ASSERT_GT(i, 0);
  CursorOn(i);
  cursor_.Enter();
  EXPECT_EQ(s().tables.kept.hooked_station, i);
  EXPECT_EQ(s().tables.kept.current_station, i);
  const int r = screen().Rows();
  // The direct mark of its path sits in column 8.
  EXPECT_EQ(demo_.Row(r - 3).substr(0, 17), " Hooked*W3XBA    ");
  EXPECT_EQ(demo_.Row(r).substr(0, 9), " HOOKED: ");
  EXPECT_EQ(nmea_.sent.back(), i);
  cursor_.Enter();
  EXPECT_EQ(s().tables.kept.hooked_station, -1);
  EXPECT_EQ(demo_.Row(r - 3).substr(0, 17), " Cursr@*W3XBA    ");
  // Nowhere near a station: nothing found, nothing hooked.
  s().maps.view.cursor_latitude = 10;
  cursor_.Enter();
  EXPECT_EQ(demo_.Row(r - 3).substr(0, 16), "Nothing found...");
}

TEST_F(StationCursorTest, InsertEditsTheHookedStationAtTheCursor) {
  EXPECT_FALSE(cursor_.MoveHookedStation());
  const int i = Index("K3XBB");
  CursorOn(i);
  cursor_.Enter();
  cursor_.MoveCursor(0, -20);
  ASSERT_TRUE(cursor_.MoveHookedStation());
  ASSERT_EQ(editor_.edits.size(), 1u);
  EXPECT_EQ(editor_.edits[0].first, i);
  EXPECT_EQ(editor_.edits[0].second, s().cursor.pending_position);
  EXPECT_EQ(editor_.edits[0].second.size(), 18u);
  EXPECT_NE(editor_.edits[0].second, std::string(s().tables.plist[i].Mid(26, 18)));
}

TEST_F(StationCursorTest, FindByCallsignLandsTheRingOnTheFoundLine) {
  s().screen.display_name = "POSITS";
  pages_.Draw('P');
  const int i = Index("K3XBB");
  ASSERT_GT(i, 0);
  ASSERT_LT(i, 16);
  Keys("K3XBB\rT");  // the find, then Track in the station options
  cursor_.FindStation();
  EXPECT_EQ(s().tables.kept.current_station, i);
  EXPECT_EQ(RingEntry(s().pages.ring.y, screen().Px().h, 0), i);
  EXPECT_EQ(s().tables.plist[static_cast<std::size_t>(i)].At(10), 'T');
  // An empty answer finds nothing and changes nothing.
  s().tables.kept.current_station = -1;
  Keys("\r");
  cursor_.FindStation();
  EXPECT_EQ(s().tables.kept.current_station, -1);
  // A callsign nobody has.
  Keys("NOSUCH\r");
  cursor_.FindStation();
  EXPECT_NE(demo_.ScreenText().find("STATION NOSUCH NOT FOUND!"), std::string::npos);
}

TEST_F(StationCursorTest, StationOptions) {
  pages_.Draw('P');
  Tables& t = s().tables;
  // Uplink: another station becomes an own object sent soon; the own station stays as it is.
  Keys("U");
  cursor_.StationOptions(2);
  EXPECT_EQ(t.plist[2].At(18), '+');
  EXPECT_EQ(t.object_intervals[2], 8);
  const char own_type = t.plist[0].At(18);
  Keys("U");
  cursor_.StationOptions(0);
  EXPECT_EQ(t.plist[0].At(18), own_type);
  // Home limits the range by the symbol, then centres.
  t.plist[3].PutChar(44, 'c');
  Keys("H");
  cursor_.StationOptions(3);
  EXPECT_EQ(s().maps.view.range, 1024);
  EXPECT_GT(redraws_, 0);
  // Edit clears the pending position and edits with none.
  s().cursor.pending_position = "3900.00N/07700.00W";
  pages_.Draw('P');
  Keys("E");
  cursor_.StationOptions(4);
  ASSERT_EQ(editor_.edits.size(), 1u);
  EXPECT_EQ(editor_.edits[0], std::make_pair(4, std::string()));
  // Delete removes the entry; the own station cannot be deleted.
  const int count = t.p_count;
  Keys("D");
  cursor_.StationOptions(5);
  EXPECT_EQ(t.p_count, count - 1);
  Keys("D");
  cursor_.StationOptions(0);
  EXPECT_EQ(t.p_count, count - 1);
  // The selected-types page opens no options.
  pages_.Draw('J');
  Keys("T");
  cursor_.StationOptions(1);
  EXPECT_NE(t.plist[1].At(10), 'T');
}

TEST_F(StationCursorTest, HomeOnARowWithoutAnEntryOpensNothing) {
  pages_.Draw('L');
  Tables& t = s().tables;
  t.kept.current_station = -1;
  // The ring on the rule row: no entry under it.
  EXPECT_TRUE(cursor_.PageKey('G'));
  EXPECT_EQ(t.kept.current_station, -1);
  // One row down: LATEST entry 0, the own station.
  cursor_.MoveCursor(0, 5);
  Keys("\r");
  EXPECT_TRUE(cursor_.PageKey('G'));
  EXPECT_EQ(t.kept.current_station, 0);
}

TEST_F(StationCursorTest, LatestOptionsDeleteAndPaging) {
  pages_.Draw('L');
  Tables& t = s().tables;
  const int count = t.latest_count;
  const std::string third(t.latest[3].Mid(1, 9));
  for (int k = 0; k < 3; ++k) cursor_.MoveCursor(0, 5);
  Keys("D");
  cursor_.Enter();
  EXPECT_EQ(t.latest_count, count - 1);
  EXPECT_NE(std::string(t.latest[3].Mid(1, 9)), third);
  // The ring past the last entry row turns the page.
  for (int k = 0; k < 20; ++k) cursor_.MoveCursor(0, 5);
  EXPECT_EQ(s().pages.latest.start, 16);
  EXPECT_FALSE(cursor_.PageKey('X'));
  s().screen.display_name = "MAP";
  EXPECT_FALSE(cursor_.PageKey('Q'));  // the map takes its own zoom keys
}

TEST_F(StationCursorTest, StepFitAndTrack) {
  s().tables.kept.current_station = 0;
  cursor_.StepStation('>');
  EXPECT_GT(s().tables.kept.current_station, 0);
  EXPECT_EQ(nmea_.sent.back(), s().tables.kept.current_station);
  cursor_.FitAllStations();
  EXPECT_EQ(redraws_, 1);
  EXPECT_GE(s().maps.view.range, 32);
  // A tracked station that leaves the window moves the view after it.
  const int i = Index("N3XAF-8");
  s().tables.plist[static_cast<std::size_t>(i)].PutChar(10, 'T');
  s().maps.view.range = 1;
  s().maps.view.UpdateScale();
  const double before = s().maps.view.centre_longitude;
  EXPECT_TRUE(cursor_.AutoTrack(i, false));
  EXPECT_NE(s().maps.view.centre_longitude, before);
  // A moving update of the tracked station far off the window redraws the map after it.
  common::Record80& tracked = s().tables.plist[static_cast<std::size_t>(i)];
  tracked.Put(26, "3930.00N/07500.00W");
  const int redraws = redraws_;
  cursor_.StationUpdated({i, tracked, true, true, false});
  EXPECT_EQ(redraws_, redraws + 1);
  EXPECT_NE(demo_.Row(1).find("AUTO-TRACK MODE IS ON"), std::string::npos);
  // One direction at a time: the longitude first, then the latitude, then the view stays.
  cursor_.StationUpdated({i, tracked, true, true, false});
  cursor_.StationUpdated({i, tracked, true, true, false});
  EXPECT_EQ(redraws_, redraws + 2);
  s().loop.last_key = "X";
  cursor_.GoToTracked();
  EXPECT_EQ(s().tables.kept.current_station, i);
}

}  // namespace
}  // namespace station

namespace station {
namespace {

TEST_F(StationCursorTest, FirstRunPromptWhilePending) {
  screen().ClearScreen();
  cursor_.FirstRunPrompt();
  EXPECT_EQ(demo_.Row(3).find("Move cursor"), std::string::npos);
  cursor_.PlaceCursor();
  s().maps.list.default_centre = true;
  cursor_.FirstRunPrompt();
  EXPECT_EQ(demo_.Row(3).substr(51, 28), "Move cursor to your QTH with");
  EXPECT_EQ(demo_.Row(4).substr(51, 28), "(shft)arrows, NumLok off and");
  EXPECT_EQ(demo_.Row(5).substr(51, 28), "(ctrl) PgDn.  Then press I M");
  EXPECT_EQ(demo_.Row(19).substr(64, 15), "Use F1 for HELP");
  EXPECT_EQ(demo_.Row(20).substr(2, 17), "Using MAPLIST.USA");
  EXPECT_EQ(demo_.Row(21).substr(2, 17), "use M C to change");
}

}  // namespace
}  // namespace station
