// The track memory and its files: what fills, clears and writes it, and what a failed write
// keeps; the reader of history files.
#include "station/history/track_history.h"

#include <string>

#include <gtest/gtest.h>

#include "station/history/history_reader.h"
#include "station/history/tests/history_rig.h"

namespace station {
namespace {

using testing::HistoryRig;

// Builds a full station record from a number: 7 gives W3TRK-7 at 3900.07N. Neighbouring numbers
// differ in the last digit of the call, so a test can tell which report ended up in which entry.
common::Record80 Report(int n) {
  return common::Record80("W3TRK-" + std::to_string(n % 10) + "   221830 @221830z3900." +
                          (n < 10 ? "0" : "") + std::to_string(n % 100) + "N/07700.00W>");
}

// The index is an arbitrary value, because TrackHistory::StationUpdated reads just the moved flag
// and the record.
StationUpdateEvent Moved(const common::Record80& record, bool moved = true) {
  return {.index = 3, .record = record, .moved = moved};
}

// Every record goes to a history file with "\r\n" behind it, so the number of newlines equals the
// number of records written.
int Lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

TEST(TrackMemory, OnlyMovedStationsAreKept) {
  HistoryRig rig;
  rig.history.StationUpdated(Moved(Report(1)));
  rig.history.StationUpdated(Moved(Report(2), false));
  EXPECT_EQ(rig.state->history.track_count, 1);
  // Entries are numbered from 1, so the first report kept is found in track[1] and not in
  // track[0].
  EXPECT_EQ(rig.state->history.track[1], Report(1));
  EXPECT_EQ(rig.history.EntriesUsed(), 1);
}

TEST(TrackMemory, FullMemoryIsWrittenWithLoggingOnAndClearedUnwrittenWithItOff) {
  for (bool logging : {true, false}) {
    HistoryRig rig;
    rig.state->settings.packet_log = logging;
    // Add looks at the count before it stores. The first kTrackFull reports only fill the table;
    // the one after them finds it full, has it written or cleared, and becomes entry 1 of the new
    // memory.
    for (int i = 1; i <= kTrackFull + 1; ++i) rig.history.Add(Report(i));
    EXPECT_EQ(rig.state->history.track_count, 1) << "the 199th report starts a new memory";
    EXPECT_EQ(rig.state->history.track[1], Report(kTrackFull + 1));
    EXPECT_EQ(rig.Exists("HSTS/TK221830.HST"), logging);
    if (logging) {
      EXPECT_EQ(Lines(rig.File("HSTS/TK221830.HST")), kTrackFull);
    }
  }
}

TEST(TrackMemory, FailedWriteKeepsTheMemoryWithinItsTable) {
  // Without the folders every write fails, so the count is never reset. It climbs past kTrackFull
  // up to kTrackTop, with Add trying the write again for each further report.
  HistoryRig rig(/*with_folders=*/false);
  rig.state->settings.packet_log = true;
  // Fifty reports more than the table holds means fifty drops from the front, which is why entry 1
  // must be Report(51).
  for (int i = 1; i <= kTrackTop + 50; ++i) rig.history.Add(Report(i));
  EXPECT_EQ(rig.state->history.track_count, kTrackTop);
  EXPECT_EQ(rig.state->history.track[kTrackTop], Report(kTrackTop + 50)) << "newest last";
  EXPECT_EQ(rig.state->history.track[1], Report(51)) << "the oldest were dropped";
  EXPECT_NE(rig.platform.text->RowText(1).find("ERROR! Check"), std::string::npos);
}

TEST(TrackMemory, TwoWritesInOneMinuteShareTheFile) {
  HistoryRig rig;
  rig.history.Add(Report(1));
  ASSERT_TRUE(rig.history.WriteHistoryFile(HistoryWrite::kForced));
  // The first write emptied the memory, so the second one carries Report(2) alone. Both lines can
  // be in the file only if the second write added to it.
  rig.history.Add(Report(2));
  ASSERT_TRUE(rig.history.WriteHistoryFile(HistoryWrite::kForced));
  EXPECT_EQ(rig.File("HSTS/TK221830.HST"),
            std::string(Report(1).Trimmed()) + "\r\n" + std::string(Report(2).Trimmed()) + "\r\n");
}

// A save that is not forced writes only with the Log toggle on, and never clears what it did
// not write.
TEST(TrackMemory, SavesWriteByWhyAndLogging) {
  // Both writers run from the same two-report memory and one-line ALL list; count_after stays 2
  // exactly where nothing was written.
  struct Case {
    HistoryWrite why;
    bool logging;
    bool written;
    int count_after;
  };
  const Case cases[] = {
      {HistoryWrite::kUnforced, false, false, 2},
      {HistoryWrite::kUnforced, true, true, 0},
      {HistoryWrite::kForced, false, true, 0},
  };
  for (const Case& c : cases) {
    HistoryRig rig;
    rig.state->settings.packet_log = c.logging;
    rig.history.Add(Report(1));
    rig.history.Add(Report(2));
    rig.state->tables.all_count = 1;
    rig.state->tables.all[1].Assign("W3XAA>KOVA:a beacon");
    // True means that nothing failed, not that a file was written, so the unforced save with
    // logging off returns it too.
    EXPECT_TRUE(rig.history.WriteHistoryFile(c.why));
    EXPECT_TRUE(rig.history.WriteBeaconLog(c.why));
    EXPECT_EQ(rig.state->history.track_count, c.count_after);
    EXPECT_EQ(rig.Exists("HSTS/TK221830.HST"), c.written);
    EXPECT_EQ(rig.Exists("LOGS/BL221830.LOG"), c.written);
    if (c.written) {
      EXPECT_EQ(rig.File("LOGS/BL221830.LOG"), "W3XAA>KOVA:a beacon\r\n");
    }
  }
}

TEST(HistoryReader, KeepsOnlyRecordsWithAPosition) {
  struct Case {
    const char* line;
    bool position;
    double latitude;
    double longitude;
  };
  // The fraction is in minutes: 3900.30N is 39 + 0.30/60 = 39.005, and 07700.60W is 77 + 0.60/60 =
  // 77.01. West and north are positive, so 3330.00S/15100.00E comes out as -33.5 and -151.
  const Case cases[] = {
      {"W3AAA     221830 @221830z3900.30N/07700.60W>", true, 39.005, 77.01},
      {"W3AAA     221830 @221830z3330.00S/15100.00E>", true, -33.5, -151},
      {"W3AAA     221830 @221830z3960.00N/07700.00W>", false, 0, 0},  // 60 minutes
      {"W3AAA     221830 @221830z9100.00N/07700.00W>", false, 0, 0},
      {"W3AAA     221830 @221830z3900.00X/07700.00W>", false, 0, 0},
      {"W3AAA     221830 >status text only", false, 0, 0},
      {"W3AAA", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<TrackPoint> p = ParseTrackRecord(c.line);
    ASSERT_EQ(p.has_value(), c.position) << c.line;
    if (!p) continue;
    EXPECT_NEAR(p->latitude, c.latitude, 1e-9) << c.line;
    EXPECT_NEAR(p->longitude, c.longitude, 1e-9) << c.line;
  }
}

// Lines before the "p," records are passed over, and a "p," record without a position is skipped
// without ending the read. The first other line after them ends it, so W3EEE is not returned
// although its own line is a valid "p," record.
TEST(HistoryReader, BackupReplayStopsAfterTheStationRecords) {
  const std::string text =
      "c,39,77,16\r\nl,N0DEMO   status\r\n"
      "p,W3AAA     221830 @221830z3900.00N/07700.00W>\r\n"
      "p,W3BBB     221830 >no position\r\n"
      "p,W3CCC     221830 @221830z3901.00N/07701.00W>\r\n"
      "a,W3DDD     221830 @221830z3902.00N/07702.00W>\r\n"
      "p,W3EEE     221830 @221830z3903.00N/07703.00W>\r\n";
  const std::vector<TrackPoint> points = ReadTrackFile(text, TrackFileKind::kBackup);
  ASSERT_EQ(points.size(), 2U);
  // The kept record begins with the call, so the "p," prefix is not part of it.
  EXPECT_EQ(points[0].record.Mid(1, 5), "W3AAA");
  EXPECT_EQ(points[1].record.Mid(1, 5), "W3CCC");
}

}  // namespace
}  // namespace station
