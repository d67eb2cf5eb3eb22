// Replay as the operator drives it: what is drawn, which records are shown, and the replay
// keys (pace, pause, dots, calls, redraw, quit, map keys), on a whole station with the real
// renderer.
#include "station/history/replay.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "station/history/tests/history_rig.h"

namespace station {
namespace {

struct MapKeys final : KeyHandler {
  std::vector<std::string> keys;
  bool HandleKey(const std::string& key) override {
    keys.push_back(key);
    return true;
  }
};

struct ReplayRig : testing::HistoryRig {
  ReplayRig() {
    state->maps.view.centre_latitude = 39.1;
    state->maps.view.centre_longitude = 76.7;
    state->maps.view.range = 16;
    state->maps.view.UpdateScale();
  }
  // Replays `points` after the callsign answer, with `keys` waiting one per record.
  void Run(const std::vector<TrackPoint>& points, const std::string& filter,
           const std::vector<std::string>& keys) {
    platform.keys->Type(filter + "\r");
    // The header's notice takes no key; each record then reads one.
    for (const std::string& k : keys) platform.keys->keys.push_back(k);
    replay.Replay(points);
  }
  std::string BottomRow() { return platform.text->RowText(state->screen.rows); }

  StationRenderer renderer{*platform.graphics, *platform.text, RenderEnvOf(*state)};
  MapKeys map_keys;
  TrackReplay replay{ReplayEnvOf(*state), screen, platform, {map, map_keys, renderer}};
};

std::vector<TrackPoint> Track(const std::string& call, int n) {
  std::vector<TrackPoint> points;
  for (int i = 0; i < n; ++i) {
    const std::string lat = "390" + std::to_string(i) + ".00N";
    points.push_back(*ParseTrackRecord(common::PadRight(call, 10) + "221830 @221830z" + lat +
                                       "/07642.00W>090/010"));
  }
  return points;
}

TEST(Replay, DrawsEveryRecordAndRestoresTheStation) {
  ReplayRig rig;
  rig.state->settings.dead_reckoning = true;
  const double start = rig.platform.fake_clock->now_s;
  rig.Run(Track("W3AAA", 5), "", {});
  EXPECT_NEAR(rig.platform.fake_clock->now_s - start, 5 * kReplayMedium_s, 1e-6)
      << "one medium pause a record, then the end of the records";
  EXPECT_EQ(rig.BottomRow().substr(0, 20), "W3AAA     221830 @22");
  EXPECT_NE(rig.BottomRow().find("3904.00N"), std::string::npos) << "the last record";
  EXPECT_EQ(rig.state->tables.plist[kScratchEntry].Mid(26, 8), "3904.00N");
  EXPECT_TRUE(rig.state->settings.dead_reckoning) << "dead reckoning is back";
  EXPECT_EQ(rig.state->maps.view.cursor_latitude, rig.state->maps.view.centre_latitude);
  EXPECT_EQ(rig.map.draws, 1);
  int cyan = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) cyan += rig.platform.framebuffer.Get(0, x, y) == 11;
  EXPECT_GT(cyan, 20) << "the followed stations are drawn in light cyan";
}

TEST(Replay, KeysChangeThePaceAndTheDrawing) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    double seconds;  // the clock's advance over the replay of 4 records
  };
  const Case cases[] = {
      {"fast", {"F"}, 4 * kReplayFast_s},
      {"slow", {"s"}, 4 * kReplaySlow_s},
      {"fast then medium", {"F", "M"}, kReplayFast_s + 3 * kReplayMedium_s},
      {"quit", {"", "Q"}, 1 * kReplayMedium_s},
      // Paused for two reads: the record is shown again, no new one is taken.
      {"pause", {"P", "", "P"}, 6 * kReplayMedium_s},
  };
  for (const Case& c : cases) {
    ReplayRig rig;
    const double start = rig.platform.fake_clock->now_s;
    rig.Run(Track("W3AAA", 4), "", c.keys);
    EXPECT_NEAR(rig.platform.fake_clock->now_s - start, c.seconds, 1e-6) << c.name;
  }
}

TEST(Replay, DotsCallsRedrawAndMapKeys) {
  ReplayRig rig;
  const bool calls = rig.state->maps.features.calls;
  const std::string page_up = platform::ExtendedKey(platform::scan::kPgUp);
  rig.Run(Track("W3AAA", 4), "", {"D", "C", " ", page_up});
  EXPECT_EQ(rig.state->tables.plist[kScratchEntry].At(44), '/') << "dots only";
  EXPECT_NE(rig.state->maps.features.calls, calls);
  EXPECT_EQ(rig.map.draws, 2) << "the space redraws";
  EXPECT_EQ(rig.map_keys.keys, (std::vector<std::string>{page_up}));
}

TEST(Replay, FilterShowsOneCallsignAndFollowsIt) {
  ReplayRig rig;
  std::vector<TrackPoint> points = Track("W3AAA", 2);
  for (const TrackPoint& p : Track("W3BBB", 2)) points.push_back(p);
  // Far north of the view: the map follows the station.
  points.push_back(*ParseTrackRecord("W3BBB     221830 @221830z4200.00N/07642.00W>"));
  points.push_back(Track("W3AAA", 1)[0]);
  rig.Run(points, "w3b", {});
  EXPECT_EQ(rig.BottomRow().substr(0, 5), "W3BBB") << "the last W3AAA record is not shown";
  EXPECT_GT(rig.state->maps.view.centre_latitude, 41.5);
  EXPECT_EQ(rig.map.draws, 2) << "a redraw for the station that left the window";
}

TEST(ReplayFile, MissingFileSaysSoAndBackupFilesReplayTheirStations) {
  ReplayRig rig;
  rig.platform.keys->Type("NOSUCH\r");
  rig.replay.ReplayFile();
  EXPECT_EQ(rig.map.draws, 0);
  EXPECT_EQ(rig.state->history.last_replay_name, "NOSUCH");

  std::ofstream(rig.dir / "BAKS" / "TRIP.BK", std::ios::binary)
      << "c,39,77,16\r\np,W3AAA     221830 @221830z3900.00N/07642.00W>\r\na,line\r\n";
  rig.platform.keys->Type("TRIP.BK\r\r");
  rig.replay.ReplayFile();
  EXPECT_EQ(rig.map.draws, 1);
  EXPECT_EQ(rig.BottomRow().substr(0, 5), "W3AAA");
}

// A raw NMEA file (".DOS", in the station's top folder): the lines it can convert are replayed,
// the others left out.
TEST(ReplayFile, RawNmeaFilesReplayTheirFixes) {
  ReplayRig rig;
  std::ofstream(rig.dir / "DRIVE.DOS", std::ios::binary)
      << "$GPGGA,183000,3900.000,N,07642.000,W,1,08,0.9,20.0,M,,,,*37\r\n"
         "$GPGSV,1,1,01,07,30,000,40*48\r\n"
         "$GPRMC,183010,A,3901.000,N,07642.000,W,018.0,000.0,221226,,*06\r\n";
  rig.platform.keys->Type("DRIVE.DOS\r\r");
  rig.replay.ReplayFile();
  EXPECT_EQ(rig.map.draws, 1);
  EXPECT_NE(rig.BottomRow().find("3901.00N/07642.00W/000/018$GPRMC"), std::string::npos)
      << rig.BottomRow();
}

}  // namespace
}  // namespace station
