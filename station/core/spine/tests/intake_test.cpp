// The received-line intake and the station update step, with a scripted decoder.
#include "station/core/spine/intake.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "station/core/screen/testing/fake_platform.h"
#include "station/core/spine/station_update.h"
#include "station/core/spine/testing/fake_links.h"
#include "station/state/station_views.h"

namespace station {
namespace {

using common::Record80;
using testing::FakeClock;
using testing::FakeSerialPort;

// Feeds lines to the intake, or records straight to the updater, and checks the exact sequence of
// calls that follow. The intake and the updater are real and share one StationState; the decoder
// is a lambda that each test sets to fill the DecodeResult. Movement test, drawing, track history,
// POSITS refresh and VIEW lines each add a short text to one event list, so their relative order
// can be compared as a whole. The effect on stored data is read back from the P-List and the loop
// state.
class IntakeTest : public ::testing::Test {
 protected:
  IntakeTest()
      : updater(SpineStateOf(state), fake, fake, fake, tables.update_listeners),
        intake(SpineStateOf(state), fake, fake, updater, clock) {
    // A map without a second page is the plain starting point: updates are drawn, and no POSITS
    // line is due unless a test changes the display.
    state.screen.display_name = "MAP";
    state.screen.second_page = false;
    fake.decode_line = [this](const std::string& line, DecodeResult& result) {
      // Lines are recorded before the test's own decoder runs, so a line counts as decoded even in
      // tests that leave `decode` empty.
      decoded.push_back(line);
      if (decode) decode(line, result);
    };
    fake.position_changed = [this](int index, const Record80&) {
      events.push_back("moved? " + std::to_string(index));
      return moves;
    };
    fake.erase_station_symbol = [this](int index) {
      events.push_back("erase " + std::to_string(index));
    };
    fake.draw_station_symbol = [this](int index, const Record80& record) {
      events.push_back("draw " + std::to_string(index) + " " + std::string(record.Mid(1, 9)));
    };
    fake.track_history_append = [this](const Record80& record) {
      events.push_back("track " + std::string(record.Mid(1, 9)));
    };
    fake.refresh_posits_line = [this](int index) {
      events.push_back("posits " + std::to_string(index));
    };
    fake.store_view_line = [this](const std::string& line) { events.push_back("view " + line); };
  }

  StationState state;
  testing::FakeLinks fake;
  // Declared before the updater, which keeps a reference to the listener list inside it; the other
  // order would bind to a member not yet constructed.
  SpineTables tables = fake.Tables();
  StationUpdater updater;
  FakeClock clock;
  ReceivedLineIntake intake;
  std::vector<std::string> decoded;
  std::vector<std::string> events;
  bool moves = false;
  std::function<void(const std::string&, DecodeResult&)> decode;
};

// One line can release four updates, and their order decides what is on top and what is stored
// last: the decoder's held-back record (7), the pending own update (0), the source (3), then the
// object (9). The VIEW copy is made before all of them.
TEST_F(IntakeTest, AppliesDeferredUpdatesInTheirOrder) {
  // A mark other than 0 means that an own update is waiting. The line flushes it, and no \"posits
  // 0\" follows, unlike when the main loop applies it by itself.
  state.loop.pending_own_update = {Record80("OWN      x"), 0, 35000};
  // The decoder keeps the records it hands over.
  const Record80 held("HELD     x");
  const Record80 source("SOURCE   x");
  const Record80 object("OBJECT   x");
  decode = [&](const std::string&, DecodeResult& r) {
    r.held_back = {7, &held};
    r.update_due = true;
    r.source = {3, &source};
    r.updated = true;
    r.object = {9, &object};
    r.heard_text = "Pos:";
  };
  intake.HandleLine("SOURCE>APRS:!...");
  const std::vector<std::string> expected = {
      "view SOURCE>APRS:!...", "moved? 7", "erase 7", "draw 7 HELD     ", "moved? 0", "erase 0",
      "draw 0 OWN      ",      "moved? 3", "erase 3", "draw 3 SOURCE   ", "moved? 9", "erase 9",
      "draw 9 OBJECT   ",
  };
  EXPECT_EQ(events, expected);
  EXPECT_EQ(state.loop.pending_own_update.mark_s, 0);
  EXPECT_EQ(state.tables.plist[3].Mid(1, 6), "SOURCE");
  EXPECT_EQ(state.tables.plist[7].Mid(1, 4), "HELD");
  EXPECT_EQ(state.loop.heard_text, "Pos:");
  EXPECT_EQ(state.loop.packets_received, 1);
}

// A source record alone is not enough: OUTER gives one without the updated flag and nothing is
// stored for it. The inner line is decoded in turn, sets the flag, and counts as a packet of its
// own.
TEST_F(IntakeTest, SourceNeedsTheUpdatedFlagAndSecondLinesFollow) {
  // Lives outside the lambda because the result only points to it and the updater reads it after
  // the decoder has returned.
  Record80 source;
  decode = [&](const std::string& line, DecodeResult& r) {
    source = Record80(line);
    r.source = {2, &source};
    if (line == "OUTER") {
      r.has_second_line = true;
      r.second_line = "INNER";
    }
    r.updated = line == "INNER";
  };
  intake.HandleLine("OUTER");
  EXPECT_EQ(decoded, (std::vector<std::string>{"OUTER", "INNER"}));
  EXPECT_EQ(state.tables.plist[2].Mid(1, 5), "INNER");
  EXPECT_EQ(state.loop.packets_received, 2);
}

// The decoder hands back the same line each time, so only the nesting limit ends the chain: the
// outer line plus kMaxNestedLines inner ones.
TEST_F(IntakeTest, ANestingPacketStops) {
  decode = [](const std::string& line, DecodeResult& r) {
    r.has_second_line = true;
    r.second_line = line;
  };
  intake.HandleLine("SELF");
  EXPECT_EQ(decoded.size(), static_cast<size_t>(ReceivedLineIntake::kMaxNestedLines + 1));
}

// While the satellite view is up in single port mode the line goes to that view instead of the
// decoder, and it does not count as a received packet.
TEST_F(IntakeTest, SatelliteViewTakesLinesInSinglePortMode) {
  std::vector<std::string> sats;
  fake.satellite_view_line = [&](const std::string& line) { sats.push_back(line); };
  state.screen.display_name = "SATS";
  state.settings.single_port_mode = true;
  intake.HandleLine("$GPGSV,3,1");
  EXPECT_EQ(sats, (std::vector<std::string>{"$GPGSV,3,1"}));
  EXPECT_TRUE(decoded.empty());
  EXPECT_EQ(state.loop.packets_received, 0);
}

// The same heard text is stored as it came without a weather station, but loses the control
// character 1 once a station type is set.
TEST_F(IntakeTest, HeardTextLosesControlsWithAWeatherStation) {
  decode = [](const std::string&, DecodeResult& r) { r.heard_text = "W\x01X:"; };
  intake.HandleLine("a");
  EXPECT_EQ(state.loop.heard_text, "W\x01X:");
  state.settings.weather_station_type = wx_type::kUltimeter;
  intake.HandleLine("a");
  EXPECT_EQ(state.loop.heard_text, "WX:");
}

// A carriage return ends a line. The line feed after it becomes the first character of the next
// line, is kept in the partial text, and is gone by the time the line reaches the decoder.
TEST_F(IntakeTest, RunDrainsThePort) {
  FakeSerialPort port;
  port.incoming = "ONE\r\nTWO\r\nTHR";
  intake.Run(port);
  // Complete lines are taken at once; the unfinished one waits for more characters.
  EXPECT_EQ(decoded, (std::vector<std::string>{"ONE", "TWO"}));
  EXPECT_EQ(state.loop.tnc_partial_line, "\nTHR");
  EXPECT_EQ(state.loop.last_received_s, clock.now_s);
  // The partial text lives in the loop state, so a line may be split over two calls: \"\\nTHR\"
  // and \"EE\\r\" give \"THREE\".
  port.incoming = "EE\r";
  intake.Run(port);
  EXPECT_EQ(decoded.back(), "THREE");
}

TEST_F(IntakeTest, UpdateStepRules) {
  // Columns 1-9 hold the callsign and column 10 holds \"A\". The new record is 28 columns long and
  // ends with \"new\", so the stored text from column 29 on stays.
  state.tables.plist[4].Assign("N0CALL   A111111 @111111/old text that is longer");
  auto apply = [&](const std::string& text) { updater.Apply(4, Record80(text), clock.now_s); };
  apply("N0CALL    222222 @222222/new");
  // Column 10 is kept, and so is the stored tail past the shorter new text.
  EXPECT_EQ(state.tables.plist[4].Trimmed(), "N0CALL   A222222 @222222/new text that is longer");

  // The \"%\" stands in column 18 and the \"&\" of the next record in column 23, both within the
  // guarded columns 18-43.
  apply("N0CALL    333333 %weather junk");
  EXPECT_EQ(state.tables.plist[4].Trimmed(), "N0CALL   A222222 @222222/new text that is longer")
      << "% is not applied";
  apply("N0CALL    333333 @3333&3");
  EXPECT_EQ(state.tables.plist[4].Trimmed(), "N0CALL   A222222 @222222/new text that is longer")
      << "& is not applied";

  state.tables.plist[5].Assign("OBJ      *111111 +object");
  state.settings.lan_mode = 1;
  updater.Apply(5, Record80("OBJ       222222 @moved"), clock.now_s);
  EXPECT_EQ(state.tables.plist[5].Trimmed(), "OBJ      *111111 +object") << "Master keeps objects";
  state.settings.lan_mode = 0;
  updater.Apply(5, Record80("OBJ       222222 @moved"), clock.now_s);
  // \"@moved\" fills columns 18-23, so the \"t\" of the old \"object\" in column 24 is left
  // behind.
  EXPECT_EQ(state.tables.plist[5].Trimmed(), "OBJ      *222222 @movedt");

  events.clear();
  // Neither index is in the table. Apply still makes it the current one, but the updater returns
  // before even the movement test is asked, so the event list stays empty.
  updater.Apply(-1, Record80("NOBODY"), clock.now_s);
  updater.Apply(97, Record80("NOBODY"), clock.now_s);
  EXPECT_TRUE(events.empty());
}

TEST_F(IntakeTest, UpdateStepDrawsOnlyOnTheMapAndLogsMoves) {
  struct Case {
    const char* display;
    bool second_page;
    int visible_page;
    bool text_mode;
    bool moved;
    std::vector<std::string> expected;
  };
  // Drawing needs the map on the visible page and no text mode; the POSITS line needs the POSITS
  // display or a second page. The two rules are independent, which is why the PLOTS case shows
  // both events.
  const std::vector<Case> cases = {
      {"MAP",
       false,
       0,
       false,
       true,
       {"moved? 1", "erase 1", "draw 1 K1ABC    ", "track K1ABC    "}},
      {"MAP", false, 0, true, false, {"moved? 1"}},
      {"POSITS", false, 0, false, false, {"moved? 1", "posits 1"}},
      // A second page: a list page shown on page 0 is never drawn over; the map's page 1 on
      // screen (a plot display over it) is drawn on.
      {"LSx", true, 0, false, false, {"moved? 1", "posits 1"}},
      {"VIEW", true, 0, false, false, {"moved? 1", "posits 1"}},
      {"PLOTS", true, 1, false, false, {"moved? 1", "erase 1", "draw 1 K1ABC    ", "posits 1"}},
  };
  for (const auto& c : cases) {
    events.clear();
    state.screen.display_name = c.display;
    state.screen.second_page = c.second_page;
    state.screen.visible_page = c.visible_page;
    state.screen.text_mode = c.text_mode;
    moves = c.moved;
    updater.Apply(1, Record80("K1ABC     010101 @x"), clock.now_s);
    EXPECT_EQ(events, c.expected) << c.display;
  }
  int streets = 0;
  // With this output on, an update also takes over the time passed in as the second port's poll
  // mark, so the next poll is counted from 1234.
  fake.street_output = [&] { ++streets; };
  state.settings.klynas_street_output = true;
  updater.Apply(1, Record80("K1ABC     010101 @x"), 1234);
  EXPECT_EQ(streets, 1);
  EXPECT_EQ(state.loop.last_second_port_poll_s, 1234);
}

}  // namespace
}  // namespace station
