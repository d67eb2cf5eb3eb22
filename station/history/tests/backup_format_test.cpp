// The backup text: a round trip over a station filled from the demo log, and reloads of
// foreign, damaged and oversized files that must never reach past a table.
#include "station/history/backup_format.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "station/decode/batch/batch_decode.h"
#include "station/history/tests/history_rig.h"
#include "station/state/station_state.h"

namespace station {
namespace {

// The reload writes into the station through this value, which the tests rely on when they read
// the state afterwards, so the station must outlive the call it is passed to.
BackupTables TablesOf(StationState& s) {
  return {s.tables, s.messages, s.maps.view};
}

// Uses the same three parts that TablesOf hands to a reload, so the texts of two stations can be
// compared to see whether a reload brought everything back.
std::string TextOf(StationState& s) {
  return BackupText(s.tables, s.messages, s.maps.view);
}

// A fresh station whose own lines are those of `own` (so its backup counts as its own).
std::unique_ptr<StationState> SameStationAs(const StationState& own) {
  auto s = std::make_unique<StationState>();
  // Entry 0 of both tables holds the station's own lines. Without them the reload would take the
  // text for a foreign backup, leave out the messages and move each LATEST entry down by one.
  s->tables.plist[0] = own.tables.plist[0];
  s->tables.latest[0] = own.tables.latest[0];
  return s;
}

// Fills the station from the demo log, then gives it messages, a traffic log that has wrapped
// and a view, which the batch decoder leaves alone.
void FillFromDemoLog(DecodeStation& station) {
  const char* source = std::getenv("KOVA_SOURCE_DIR");
  // A fatal assertion in a helper returns only from the helper, and the calling test goes on. Here
  // it also keeps a null pointer from reaching the path below.
  ASSERT_NE(source, nullptr) << "KOVA_SOURCE_DIR is not set (ctest sets it)";
  station.SetTime({2026, 12, 22, 14, 0, 0});
  station.SetOwnStation("N0DEMO");
  std::ifstream log(std::filesystem::path(source) / "share/demo/station/SYSTEM/DEMO.LOG");
  ASSERT_TRUE(log) << "the demo log is missing";
  std::string line;
  while (std::getline(log, line)) {
    if (line.empty() || line[0] == '#' || line[0] == '@') continue;
    station.Feed(line);
  }
  StationState& s = station.station_state;
  // These tables count from 1: a count of 2 means that entries 1 and 2 are filled, and entry 0 is
  // not a message.
  s.messages.outgoing_count = 2;
  s.messages.outgoing[1] = {"To W3XAA    :see you at the hamfest{1", 0, 8};
  s.messages.outgoing[2] = {"To W3XBB    :*ACK* ed{2", 0, 8};
  s.messages.incoming_count = 1;
  s.messages.incoming[1] = {"W3XAA    :roger that", 0};
  for (int i = 1; i <= kTrafficLines; ++i) {
    s.messages.traffic[static_cast<std::size_t>(i)].Assign("traffic line " + std::to_string(i));
  }
  // The cursor marks the newest line. With each slot filled and the cursor on 7, the oldest line
  // is in slot 8, so a writer that simply started at slot 1 would give the wrong order.
  s.messages.traffic_cursor = 7;
  s.maps.view.centre_latitude = 39.125;
  s.maps.view.centre_longitude = 76.75;
  s.maps.view.range = 16;
  // A reload keeps at most 48 ALL lines.
  s.tables.all_count = std::min(s.tables.all_count, kReloadAllMax);
}

// Comparing the two texts alone would miss a value that the writer leaves out both times, so the
// tables are also compared entry by entry.
TEST(BackupRoundTrip, DemoStationComesBackAsItWas) {
  DecodeStation demo;
  FillFromDemoLog(demo);
  StationState& src = demo.station_state;
  // Guards against an empty pass: if the log filled nothing, two empty stations would agree on
  // everything below.
  ASSERT_GT(src.tables.p_count, 10) << "the demo log should fill the P-List";
  ASSERT_GT(src.tables.latest_count, 10);
  ASSERT_GT(src.tables.all_count, 0);
  ASSERT_GT(src.tables.hour_column, 0);

  const std::string text = TextOf(src);
  auto dst = SameStationAs(src);
  const ReloadOutcome outcome = ReloadBackupText(text, ReloadMode::kLoad, TablesOf(*dst));

  EXPECT_TRUE(outcome.own_backup);
  EXPECT_TRUE(outcome.view_set);
  EXPECT_EQ(outcome.skipped, 0);
  // Everything a backup holds is written again the same: no table lost or moved a line.
  EXPECT_EQ(TextOf(*dst), text);
  const Tables& a = src.tables;
  const Tables& b = dst->tables;
  EXPECT_EQ(b.p_count, a.p_count);
  EXPECT_EQ(b.latest_count, a.latest_count) << "the own status line is not duplicated";
  for (int i = 1; i <= a.p_count; ++i) {
    std::string want = a.plist[static_cast<std::size_t>(i)].Str();
    // Index 17 of the string is column 18 of the record, which holds the kind of the report. An
    // own object's '+' comes back as '*', so the expected text is changed the same way.
    if (want[17] == '+') want[17] = '*';
    EXPECT_EQ(b.plist[static_cast<std::size_t>(i)].Str(), want) << "P-List entry " << i;
  }
  for (int i = 1; i <= a.latest_count; ++i) {
    EXPECT_EQ(b.latest[static_cast<std::size_t>(i)], a.latest[static_cast<std::size_t>(i)]);
    // The first index of heard_log is the hour column and the second the LATEST entry. Entry 0 of
    // a column is its hour label, which this loop does not compare.
    for (int c = 1; c <= a.hour_column; ++c)
      EXPECT_EQ(b.heard_log[c][i], a.heard_log[c][i]) << "row " << i << " column " << c;
  }
  EXPECT_EQ(b.hour_column, a.hour_column);
  EXPECT_EQ(dst->messages.outgoing_count, 2);
  EXPECT_EQ(dst->messages.outgoing[1].text, src.messages.outgoing[1].text);
  EXPECT_EQ(dst->messages.incoming[1].text, "W3XAA    :roger that");
  // The traffic log comes back oldest first, the cursor on its newest line.
  EXPECT_EQ(dst->messages.traffic_cursor, kTrafficLines);
  EXPECT_EQ(dst->messages.traffic[1].Trimmed(), "traffic line 8");
  EXPECT_EQ(dst->messages.traffic[kTrafficLines].Trimmed(), "traffic line 7");
  EXPECT_EQ(dst->maps.view.range, 16);
}

TEST(BackupReload, ForeignBackupKeepsItsStatusLineAndNotItsMessages) {
  DecodeStation demo;
  FillFromDemoLog(demo);
  StationState& src = demo.station_state;
  const std::string text = TextOf(src);

  StationState other;  // another station: its own lines differ
  // The callsign differs from the N0DEMO of the writer, and that is enough to make the backup
  // foreign.
  other.tables.latest[0].Assign("N0OTHER  ");
  const ReloadOutcome outcome = ReloadBackupText(text, ReloadMode::kLoad, TablesOf(other));

  EXPECT_FALSE(outcome.own_backup);
  // Fatal because the loop below pairs entry i of the source with entry i + 1 here, which means
  // nothing unless exactly one entry was added.
  ASSERT_EQ(other.tables.latest_count, src.tables.latest_count + 1);
  EXPECT_EQ(other.tables.latest[1], src.tables.latest[0]) << "the writer's status line";
  EXPECT_EQ(other.messages.outgoing_count, 0);
  EXPECT_EQ(other.messages.incoming_count, 0);
  // Each HEARD LOG row stays with its station although every station moved down one entry.
  for (int i = 1; i <= src.tables.latest_count; ++i) {
    for (int c = 1; c <= src.tables.hour_column; ++c)
      ASSERT_EQ(other.tables.heard_log[c][i + 1], src.tables.heard_log[c][i])
          << src.tables.latest[static_cast<std::size_t>(i)].Mid(1, 10) << " column " << c;
  }
}

std::string Repeated(char type, int lines, const std::string& body) {
  std::string text;
  for (int i = 1; i <= lines; ++i)
    text += std::string(1, type) + "," + body + std::to_string(i) + "\r\n";
  return text;
}

// Lines beyond a table's limit go to the spare entry after the last, never past the table.
TEST(BackupReload, OversizedTablesStopAtTheirLimits) {
  struct Case {
    const char* name;
    char type;
    int lines;
    // A pointer to the counter member lets one loop check all three tables.
    int Tables::*count;
    int limit;
  };
  const Case cases[] = {
      {"P-List", 'p', 300, &Tables::p_count, kMaxEntries},
      {"LATEST", 'l', 300, &Tables::latest_count, kMaxEntries},
      {"ALL", 'a', 300, &Tables::all_count, kReloadAllMax},
  };
  for (const Case& c : cases) {
    StationState s;
    ReloadBackupText(Repeated(c.type, c.lines, "W3ZZZ line "), ReloadMode::kLoad, TablesOf(s));
    // The count must equal the limit, so a reload that stops too early fails here as well as one
    // that counts on past the end.
    EXPECT_EQ(s.tables.*c.count, c.limit) << c.name;
  }
  StationState s;
  // Messages are taken only from an own backup, so the text opens with a LATEST line of this
  // callsign. The rest of that line need not match: entry 0 holds the callsign alone.
  s.tables.latest[0].Assign("N0DEMO");
  const std::string own = "l,N0DEMO   own status\r\n";
  ReloadBackupText(own + Repeated('s', 40, "To W1AW     :m") + Repeated('t', 60, "W1AW     :m") +
                       Repeated('r', 60, "traffic "),
                   ReloadMode::kLoad, TablesOf(s));
  EXPECT_EQ(s.messages.outgoing_count, kReloadOutgoingMax);
  EXPECT_EQ(s.messages.incoming_count, kMaxIncoming);
  EXPECT_EQ(s.messages.traffic_cursor, kTrafficLines) << "the cursor stays inside the ring";
  EXPECT_EQ(s.messages.traffic[kTrafficLines].Trimmed(), "traffic 23");
}

TEST(BackupReload, LinesAreCutToTheRecordAndOwnObjectsBecomePlainObjects) {
  StationState s;
  const std::string long_tail(300, 'x');
  // The record's head takes columns 1 to 44, so 36 of the 300 x's fill columns 45 to 80 and the
  // other 264 must be dropped.
  ReloadBackupText("p,W3OBJ     221400 +221400z3900.00N/07700.00W/" + long_tail + "\r\n",
                   ReloadMode::kLoad, TablesOf(s));
  ASSERT_EQ(s.tables.p_count, 1);
  EXPECT_EQ(s.tables.plist[1].At(18), '*');
  EXPECT_EQ(s.tables.plist[1].At(80), 'x');
  EXPECT_EQ(s.tables.plist[2], common::Record80()) << "nothing spilled into the next entry";
}

TEST(BackupReload, ViewOnlyWithAUsableRange) {
  struct Case {
    const char* line;
    bool taken;
    // Compared only when the line is taken; the 0 of a refused line is a filler.
    double range;
  };
  const Case cases[] = {
      {"c,39.5,77.25,16", true, 16},
      {"c,39.5,77.25,20", true, 16},
      {"c,39.5,77.25,0", false, 0},
      {"c,39.5,77.25,-4", false, 0},
      {"c,39.5,77.25,1E+30", false, 0},
      {"c,39.5,77.25,abc", false, 0},
      {"c,39.5,77.25", false, 0},
      {"c,95,77.25,16", false, 0},
      {"c,39.5,77.25,.03125", true, 0.03125},
  };
  for (const Case& c : cases) {
    StationState s;
    // No case asks for 64, so finding it afterwards shows that a refused line left the range
    // alone. Latitude 95 is refused although its range of 16 would do.
    s.maps.view.range = 64;
    // The line has no CR LF, so this also covers a last line without an ending.
    const ReloadOutcome out = ReloadBackupText(c.line, ReloadMode::kLoad, TablesOf(s));
    EXPECT_EQ(out.view_set, c.taken) << c.line;
    EXPECT_EQ(s.maps.view.range, c.taken ? c.range : 64) << c.line;
  }
}

TEST(BackupReload, HeardLogColumnsAreCappedAndRowsFollowTheirStation) {
  StationState s;
  std::string hours = "h,TIME      ,";
  std::string counts = "h,W3BBB     ,";
  // Each count equals its column number, so a value put in the wrong column shows: column 3 must
  // hold 3.
  for (int c = 1; c <= 23; ++c) {
    hours += " " + std::to_string(c % 24) + " ";
    counts += " " + std::to_string(c) + " ";
  }
  // The rows are deliberately not in LATEST order. A reload that went by position would give
  // W3NONE's 5 to entry 1 and W3AAA's 7 to entry 2, instead of matching callsigns.
  const std::string text = "l,W3AAA     first\r\nl,W3BBB     second\r\n" + hours + ", 999\r\n" +
                           "h,W3NONE    , 5 , 999\r\nh,W3AAA     , 7 , 999\r\n" + counts +
                           ", 999\r\n";
  const ReloadOutcome out = ReloadBackupText(text, ReloadMode::kLoad, TablesOf(s));
  EXPECT_EQ(s.tables.hour_column, kReloadHourColumnMax);
  EXPECT_EQ(s.tables.heard_log[23][0], 23) << "the 23rd hour label";
  EXPECT_EQ(s.tables.heard_log[3][2], 3) << "W3BBB is LATEST 2";
  EXPECT_EQ(s.tables.heard_log[1][1], 7) << "W3AAA is LATEST 1";
  EXPECT_EQ(out.skipped, 1) << "W3NONE has no LATEST entry";
}

// Found by the backup fuzz target: a callsign holding a comma once moved its counts onto the
// next station of the same first letters.
TEST(BackupReload, HeardRowOfACallsignWithACommaStaysWithIt) {
  StationState src;
  src.tables.latest_count = 2;
  // The comma falls inside the ten columns of the callsign. A reader that ended the name there
  // would be left with "N0DEMO", which also fits the next entry, and would read the 16 as a count.
  src.tables.latest[1].Assign("N0DEMO ,16");
  src.tables.latest[2].Assign("N0DEMO    status");
  src.tables.hour_column = 2;
  src.tables.heard_log[1][1] = 4;
  src.tables.heard_log[2][2] = 9;
  StationState dst;  // another station: every entry moves down one
  dst.tables.latest[0].Assign("N0OTHER");
  ReloadBackupText(TextOf(src), ReloadMode::kLoad, TablesOf(dst));
  EXPECT_EQ(dst.tables.heard_log[1][2], 4);
  EXPECT_EQ(dst.tables.heard_log[2][3], 9);
  // The first station's 4 in column 1 must not turn up on the second station, now entry 3, which
  // had no count there.
  EXPECT_EQ(dst.tables.heard_log[1][3], 0);
}

TEST(BackupReload, AppendKeepsTheTablesAndTakesNoLogsOrMessages) {
  StationState s;
  s.tables.latest[0].Assign("N0DEMO");
  s.tables.p_count = 1;
  s.tables.plist[1].Assign("W3OLD    ");
  s.tables.latest_count = 1;
  s.tables.latest[1].Assign("W3OLD    ");
  s.tables.hour_column = 5;
  // A value the text would change if its traffic line were taken, as the load into the empty
  // station below shows.
  s.messages.traffic_cursor = 4;
  const std::string text =
      "l,N0DEMO   own\r\np,W3NEW    x\r\nr,traffic\r\nh,TIME      , 1 , 999\r\nt,W1AW     :hi\r\n";
  ReloadBackupText(text, ReloadMode::kAppend, TablesOf(s));
  EXPECT_EQ(s.tables.p_count, 2);
  EXPECT_EQ(s.tables.plist[2].Trimmed(), "W3NEW    x");
  EXPECT_EQ(s.tables.latest_count, 2) << "appended, so not taken for the own backup";
  EXPECT_EQ(s.tables.hour_column, 5);
  EXPECT_EQ(s.messages.traffic_cursor, 4);
  EXPECT_EQ(s.messages.incoming_count, 0);

  StationState empty;  // nothing to append to: a Load
  empty.messages.traffic_cursor = 4;
  ReloadBackupText(text, ReloadMode::kAppend, TablesOf(empty));
  // The single traffic line went to slot 1 and took the cursor with it from 4; the append above
  // left the cursor where it was.
  EXPECT_EQ(empty.messages.traffic_cursor, 1);
}

}  // namespace
}  // namespace station
