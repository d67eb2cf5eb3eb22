// The decoder inside the real received-line intake and station update step of the spine.
#include "station/decode/station_decoder.h"

#include <gtest/gtest.h>
#include <chrono>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/basic_string.h"
#include "station/core/config/config_file.h"

#include "station/core/spine/intake.h"
#include "station/core/spine/station_update.h"
#include "station/core/spine/testing/fake_links.h"
#include "station/decode/batch/batch_decode.h"
#include "station/decode/table_moves.h"
#include "station/state/station_views.h"
#include "station/tables/movement_test.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

// Holds the time at 15:30 on day 22, which is why the records below carry the stamp 221530.
// Setting and waiting do nothing, so the time cannot move between the lines of a test.
class FixedClock : public platform::Clock {
 public:
  // Must name the same moment as Now(): 15 * 3600 + 30 * 60 = 55800 seconds, which is 15:30.
  double SecondsSinceMidnight() override { return 15 * 3600 + 30 * 60; }
  platform::DateTime Now() override { return {2026, 12, 22, 15, 30, 0}; }
  void Set(const platform::DateTime&) override {}
  void Wait(double) override {}
  void Idle() override {}
};

TEST(DecoderInIntake, LinesThroughTheSpinesIntake) {
  StationState state;
  // Entry 0 is the station's own and lies outside p_count, so the first station heard becomes
  // entry 1 with a count of 1.
  state.tables.plist[0].Assign("NOCALL    221530 @221530/0000.00N/00000.00W/NewUser");
  NoDecodeScreen screen;
  FixedClock clock;
  StationDecoder decoder(state.tables, state.decode, state.settings, state.screen, clock, screen,
                         {});
  TableMovementTest movement(state.tables, state.settings);
  testing::FakeLinks others;  // no drawing, no GPS
  const std::vector<StationUpdateListener*> no_listeners;
  StationUpdater updater(SpineStateOf(state), movement, others, others, no_listeners);
  ReceivedLineIntake intake(SpineStateOf(state), decoder, others, updater, clock);

  // The 092345z inside the packet is kept as sent; the 221530 after the callsign comes from the
  // station's clock.
  intake.HandleLine("AB1CD>KOVA:@092345z4903.50N/07201.75W>088/036 going home");
  EXPECT_EQ(state.loop.heard_text, "New:");
  EXPECT_EQ(state.tables.p_count, 1);
  EXPECT_EQ(state.tables.plist[1].Trimmed(),
            "AB1CD     221530 @092345z4903.50N/07201.75W>088/036 going home");
  EXPECT_EQ(state.decode.view[0], "AB1CD>KOVA:@092345z4903.50N/07201.75W>088/036 going home");

  // Settings reach the decoder: with the Direct filter on a digipeated packet is dropped.
  state.settings.direct_filter = true;
  // The filter was switched on after the decoder was built, so the drop shows that the decoder
  // reads the live settings, not values taken at construction. The star after WIDE marks the
  // packet as relayed.
  intake.HandleLine("KC2XYZ>KOVA,WIDE*:!4237.14N/07120.83W-");
  EXPECT_EQ(state.loop.heard_text, "Via?");
  EXPECT_EQ(state.tables.p_count, 1);

  // A packet's SSID symbol table replaces the one the tables hold.
  intake.HandleLine("AB1CD>KOVA:!KOVA1<abcdefghijklmnopq");
  EXPECT_EQ(state.tables.ssid_symbols, "abcdefghijklmnopq");
}

TEST(DecoderInIntake, BatchDecoderTakesTheStationsConfiguration) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("kova_decode_cfg_" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(dir);
  StationState configured;
  configured.tables.plist[0].Assign("W1AW      010000 @010000/4140.00N/07243.00W-Newington");
  configured.tables.latest[0].Assign("W1AW      010000 @010000/on the air");
  configured.settings.other_beacons = false;
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // command loads it.
  std::ofstream(dir / "CFIG77d.KOV", std::ios::binary)
      << ConfigurationText(ConfigurationOf(configured));

  platform::Options options;
  options.dir = dir.string();
  options.rest = {"--decode", "--at", "2026-12-22 15:30:00"};
  std::istringstream in("AB1CD>APRS:!4903.50N/07201.75W>\nW1AW>KOVA:!4140.00N/07243.00W-\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunDecodeCommand(options, in, out, err, ConfigurationLoader(options.rest)), 0);
  // An output line is heard text, index and record, split by tabs. W1AW gives "My:" with "-" and
  // an empty record because the loaded configuration names it as the own station.
  EXPECT_EQ(out.str(), "New:\t1\t" +
                           common::PadRight("AB1CD     221530 !******/4903.50N/07201.75W>", 80) +
                           "\nMy:\t-\t\n");

  std::ostringstream out2, err2;
  std::istringstream in2("");
  options.dir = (dir / "missing").string();
  EXPECT_EQ(RunDecodeCommand(options, in2, out2, err2, ConfigurationLoader(options.rest)), 0);
  std::filesystem::remove_all(dir);
}

TEST(DecoderInIntake, PendingOwnUpdateFollowsItsEntry) {
  StationState state;
  // Ties these indexes to the tables, so it has to come before the deletions below.
  FollowTableMoves(state.tables, state.loop.pending_own_update, state.loop.current_index,
                   state.decode.held_back.index, state.decode.object_update.index);
  std::string label;
  for (const char* call : {"A1", "B2", "C3"}) AddStation(state.tables, call, "221530", label);
  // C3 is entry 3. Deleting entry 1 moves it down to 2; deleting entry 2 then removes C3 itself,
  // so the index becomes -1 and the mark is cleared.
  state.loop.pending_own_update.index = 3;
  state.loop.pending_own_update.mark_s = 100;
  DeleteStation(state.tables, 1);
  EXPECT_EQ(state.loop.pending_own_update.index, 2);
  DeleteStation(state.tables, 2);
  EXPECT_EQ(state.loop.pending_own_update.index, -1);
  EXPECT_EQ(state.loop.pending_own_update.mark_s, 0);
}

}  // namespace
}  // namespace station
