/*
 * Checks how NMEA text is turned into timed fixes and how those fixes are used, either as
 * play-script items or by a port that sends them on a stepped clock. Sentences are grouped first,
 * and each group carries its offset from the first fix. The port then releases whatever the clock
 * has reached, starting over at the end when looping is on.
 */
#include <gtest/gtest.h>

#include <string>

#include "station/ports/devices/sim_gps.h"
#include "station/ports/devices/testing/step_clock.h"

namespace tncsim {
namespace {

using testing::StepClock;
// Noon in seconds since midnight, the same moment as the first sentence's 120000.
constexpr double kNoon_s = 43200;

// Mixes LF and CR LF line ends, a comment, a sentence without a time and a time that steps back
// from 120010 to 115959.
const char* const kTrack =
    "# a short drive\n"
    "$GPGGA,120000,3853.710,N,07702.180,W,1,08,0.9,20.0,M,,,,\n"
    "$GPVTG,090.0,T,,M,030.0,N,055.6,K\r\n"
    "$GPGGA,120010,3853.710,N,07701.680,W,1,08,0.9,20.0,M,,,,\n"
    "$GPGGA,115959,3853.710,N,07701.180,W,1,08,0.9,20.0,M,,,,\n";

TEST(SimGps, GroupsTheSentencesIntoFixesPacedByTheirTimes) {
  const std::vector<NmeaFix> fixes = NmeaFixes(kTrack);
  ASSERT_EQ(fixes.size(), 3u);
  EXPECT_EQ(fixes[0].offset_s, 0);
  // The VTG sentence has no time of its own, so it stays with the GGA before it; both leave with
  // CR LF whatever the file had.
  EXPECT_EQ(fixes[0].bytes,
            "$GPGGA,120000,3853.710,N,07702.180,W,1,08,0.9,20.0,M,,,,\r\n"
            "$GPVTG,090.0,T,,M,030.0,N,055.6,K\r\n");
  EXPECT_EQ(fixes[1].offset_s, 10);
  EXPECT_EQ(fixes[2].offset_s, 11) << "a time going backwards is a plain second";
}

TEST(SimGps, TheSameFixesAsAPlayScript) {
  const std::vector<PlayItem> play = NmeaPlayScript(kTrack);
  // Two sentences, a wait, one sentence, a wait, one sentence. Waits are the gaps between offsets:
  // 10 - 0 and 11 - 10.
  ASSERT_EQ(play.size(), 6u);
  EXPECT_EQ(play[0].line, "$GPGGA,120000,3853.710,N,07702.180,W,1,08,0.9,20.0,M,,,,");
  EXPECT_EQ(play[1].line, "$GPVTG,090.0,T,,M,030.0,N,055.6,K");
  EXPECT_EQ(play[2].kind, PlayItem::Kind::kWait);
  EXPECT_EQ(play[2].wait_s, 10);
  EXPECT_EQ(play[4].wait_s, 1);
}

TEST(SimGps, PlaysOnTheProgramsClockAndLoops) {
  StepClock clock(kNoon_s);
  platform::SerialSettings settings;
  settings.buffer_size = 1024;
  SimGpsPort port("COM2:", settings, clock, NmeaFixes(kTrack), true);
  EXPECT_EQ(port.Read(200).substr(0, 13), "$GPGGA,120000");
  // Now 9.5 s into the track, half a second short of the second fix; the next step reaches 10.5 s.
  clock.Wait(9.5);
  EXPECT_EQ(port.Waiting(), 0u);
  clock.Wait(1);
  EXPECT_EQ(port.Read(200).substr(0, 13), "$GPGGA,120010");
  clock.Wait(1);
  EXPECT_EQ(port.Read(200).substr(0, 13), "$GPGGA,115959");
  clock.Wait(1);
  EXPECT_EQ(port.Read(200).substr(0, 13), "$GPGGA,120000") << "played again from the start";
  clock.Wait(3600);
  EXPECT_LE(port.Waiting(), 1024u) << "the buffer keeps the newest sentences";
}

TEST(SimGps, DeviceText) {
  std::string error;
  const auto plain = ParseSimGpsDevice("SYSTEM\\TRACK.NMA", error);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->loop);
  const auto looped = ParseSimGpsDevice("track.nmea,loop", error);
  ASSERT_TRUE(looped);
  EXPECT_TRUE(looped->loop);
  EXPECT_EQ(looped->play_file, "track.nmea");
  EXPECT_FALSE(ParseSimGpsDevice("track.nmea,fast", error));
  EXPECT_NE(error.find("fast"), std::string::npos);
  EXPECT_FALSE(ParseSimGpsDevice("", error));
}

}  // namespace
}  // namespace tncsim
