/*
 * Builds small Tables by hand, runs the table functions on them and reads the arrays back to see
 * what moved, what was dropped and what was refused. Many tests start from Filled, which goes
 * through the same add calls they then exercise; the merge and change tests write one stored
 * record directly. Records are 80-column text addressed by 1-based column: the call from 1, a flag
 * at 10, the time from 11, a type mark at 18. Added entries count from 1, and entry 0 of the
 * station list is the own station.
 */
#include "station/tables/station_tables.h"

#include <gtest/gtest.h>

#include <string>

namespace station {
namespace {

using common::Record80;

std::string Call(int i) {
  return "ST" + std::to_string(i);
}

// A table with n stations ST1..STn and n LATEST entries for them.
Tables Filled(int n) {
  Tables t;
  // Entry 0 is written directly and stays outside p_count, so Filled(94) still means 94 added
  // stations.
  t.plist[0].Assign("NOCALL    010000 @010000/0000.00N/00000.00W/NewUser");
  std::string label;
  for (int i = 1; i <= n; ++i) {
    AddStation(t, Call(i), "010000", label);
    AddLatest(t, Call(i), "010000", label);
  }
  return t;
}

TEST(StationTables, FullPlistDropsOldestAndKeepsCount) {
  Tables t = Filled(94);
  std::string label;
  // With all 94 places taken, the add drops ST1, moves ST2..ST94 down to 1..93 and puts the new
  // station at 94, so the count stays the same.
  const int k = AddStation(t, "NEWCOMER", "020304", label);
  EXPECT_EQ(k, 94);
  EXPECT_EQ(t.p_count, 94);
  EXPECT_EQ(label, "Add:");
  EXPECT_EQ(t.plist[1].Mid(1, 9), "ST2      ");
  EXPECT_EQ(t.plist[94].Str(),
            common::PadRight("NEWCOMER  020304 @******/0000.00N/00000.00W/000/000", 80));
  EXPECT_EQ(t.object_intervals[94], 8);
}

TEST(StationTables, TrackedStationSurvivesAFullList) {
  Tables t = Filled(94);
  // 'T' in column 10 makes the drop pass over an entry. Entries 1 and 2 carry it, so ST3 goes and
  // only the entries above 3 move down; index 1 in current_station needs no change.
  t.plist[1].PutChar(10, 'T');
  t.plist[2].PutChar(10, 'T');
  t.kept.current_station = 1;
  std::string label;
  EXPECT_EQ(AddStation(t, "NEWCOMER", "020304", label), 94);
  EXPECT_EQ(t.p_count, 94);
  EXPECT_EQ(t.plist[1].Mid(1, 9), "ST1      ");
  EXPECT_EQ(t.plist[2].Mid(1, 9), "ST2      ");
  EXPECT_EQ(t.plist[3].Mid(1, 9), "ST4      ");  // ST3, the oldest untracked, made room
  EXPECT_EQ(t.kept.current_station, 1);
}

TEST(StationTables, FindFromPacketNeverGivesOwnEntryToOthers) {
  Tables t = Filled(2);
  // The plain search finds the own entry at 0; the packet search hides it unless the packet is the
  // station's own.
  EXPECT_EQ(FindStation(t, "NOCALL"), 0);
  EXPECT_EQ(FindStationFromPacket(t, "NOCALL", /*own_packet=*/false), -1);
  EXPECT_EQ(t.current_plist, -1);
  EXPECT_EQ(FindStationFromPacket(t, "NOCALL", /*own_packet=*/true), 0);
  EXPECT_EQ(FindStationFromPacket(t, "ST2", false), 2);
}

// Deleting entry k lowers a kept index above k by one, turns k itself into -1 and leaves lower
// ones alone. hooked_station is the exception: it becomes -1 although 2 lies below 3.
TEST(StationTables, KeptIndicesFollowTheirEntry) {
  Tables t = Filled(5);
  t.kept.alarm_station = 4;
  t.kept.hooked_station = 2;
  t.kept.netcon_station = 3;
  t.kept.weather_alarm_station = 1;
  t.kept.nmea_second_line_target = 2;
  int outside = 5;  // e.g. the pending own update's index, kept by another part
  // An index stored outside Tables follows through a listener that gets the same remap. The lambda
  // captures by reference, so the local has to outlive the calls that change the table.
  t.remap_listeners.push_back([&outside](const IndexRemap& r) { outside = r.Apply(outside); });

  ASSERT_TRUE(DeleteStation(t, 3));
  EXPECT_EQ(t.p_count, 4);
  EXPECT_EQ(t.plist[3].Mid(1, 9), "ST4      ");
  EXPECT_EQ(t.kept.alarm_station, 3);          // moved down with ST4
  EXPECT_EQ(t.kept.netcon_station, -1);        // its station was deleted
  EXPECT_EQ(t.kept.weather_alarm_station, 1);  // below the deleted entry: unchanged
  EXPECT_EQ(t.kept.hooked_station, -1);        // a delete releases the hooked station
  EXPECT_EQ(t.kept.nmea_second_line_target, 2);
  EXPECT_EQ(outside, 4);
  EXPECT_TRUE(t.plist[5].IsBlank());

  // Ordering swaps entries; the alarm index follows ST4 wherever it goes.
  t.plist[1].Put(11, "310000");  // ST1 heard last
  // ST1 goes from 1 to 4. The checks look stations up through the remapped indices, so a swap
  // without its remap would show another call.
  OrderLists(t, false);
  EXPECT_EQ(t.plist[t.kept.alarm_station].Mid(1, 9), "ST4      ");
  EXPECT_EQ(t.plist[4].Mid(1, 9), "ST1      ");
  EXPECT_EQ(t.plist[outside].Mid(1, 9), "ST5      ");

  ClearTables(t);
  EXPECT_EQ(t.kept.alarm_station, -1);
  EXPECT_EQ(outside, -1);
  EXPECT_EQ(t.p_count, 0);
}

TEST(StationTables, SecondLineTargetBecomesNoneAtOwnEntry) {
  Tables t = Filled(3);
  // If the index were merely lowered, 1 would become 0 and point at the own station.
  t.kept.nmea_second_line_target = 1;
  DeleteStation(t, 1);
  EXPECT_EQ(t.kept.nmea_second_line_target, -1);
}

TEST(StationTables, OwnObjectKilledEverywhereStays) {
  Tables t = Filled(3);
  t.plist[2].PutChar(18, '+');
  // When the callback answers true, the own object is not removed: '+' turns into '_', the fourth
  // argument goes into its timer and the call returns false.
  EXPECT_FALSE(DeleteStation(
      t, 2, [] { return true; }, 500));
  EXPECT_EQ(t.plist[2].At(18), '_');
  EXPECT_EQ(t.object_timers[2], 500);
  EXPECT_EQ(t.p_count, 3);
  EXPECT_TRUE(DeleteStation(t, 2, [] { return false; }));
  EXPECT_EQ(t.p_count, 2);
  // Out-of-range deletes are refused, never reach outside the table.
  EXPECT_FALSE(DeleteStation(t, 0));
  // Two entries remain, so 3 is just past the used part of the list, while 0 is the own entry.
  EXPECT_FALSE(DeleteStation(t, 3));
  EXPECT_FALSE(DeleteStation(t, -7));
}

TEST(StationTables, NewLatestEntryStartsWithZeroCounts) {
  Tables t = Filled(94);
  HourTick(t, 10);
  for (int row = 1; row <= 94; ++row) t.heard_log[1][row] = 50;
  std::string label;
  // The full list drops ST1 and the counts move with their rows, so the 50 of row 94 goes to row
  // 93. Row 94 has to be zeroed, or the newcomer would inherit the count of ST94.
  const int k = AddLatest(t, "LATECOMER", "020000", label);
  EXPECT_EQ(k, 94);
  EXPECT_EQ(t.latest_count, 94);
  EXPECT_EQ(t.latest[94].Trimmed(), "LATECOMER 020000 NEW");
  EXPECT_EQ(t.heard_log[1][94], 0);
  EXPECT_EQ(t.heard_log[1][93], 50);  // ST94 moved down with its count
  EXPECT_EQ(t.latest[93].Mid(1, 9), "ST94     ");

  // After a delete the row moved down is not inherited by the next new entry either.
  ASSERT_TRUE(DeleteLatest(t, 10, false));
  EXPECT_EQ(t.latest_count, 93);
  const int k2 = AddLatest(t, "ANOTHER", "020000", label);
  EXPECT_EQ(k2, 94);
  EXPECT_EQ(t.heard_log[1][94], 0);

  // The label is also an input here: "DX" selects the text "DXcluster user" in place of "NEW" and
  // comes back unchanged.
  label = "DX";
  AddLatest(t, "DXUSER", "020000", label);
  EXPECT_EQ(label, "DX");
  EXPECT_EQ(t.latest[94].Trimmed(), "DXUSER    020000 DXcluster user");
}

TEST(StationTables, HeardCountsStopAt99AndNeverGoToColumnZero) {
  Tables t = Filled(2);
  ASSERT_TRUE(HourTickDue(t, 0));  // start-up at hour 0 still ticks
  // The first call makes the due tick itself, which moves hour_column to 1 before counting; the
  // other 149 find the hour unchanged.
  for (int i = 0; i < 150; ++i) CountHeard(t, 1, 0);
  EXPECT_EQ(t.hour_column, 1);
  EXPECT_EQ(t.heard_log[1][1], 99);
  EXPECT_EQ(t.heard_log[0][1], 0);
  EXPECT_FALSE(HourTickDue(t, 0));
  EXPECT_TRUE(HourTickDue(t, 1));
  ClearTables(t);
  EXPECT_TRUE(HourTickDue(t, 0));
}

TEST(StationTables, TwentyFourthHourTickDropsOldestColumn) {
  Tables t = Filled(1);
  // Hours 0 to 22 take columns 1 to 23, and hour h leaves h + 1 in row 1, so column 23 ends with
  // 23.
  for (int h = 0; h < 23; ++h) {
    HourTick(t, h);
    t.heard_log[static_cast<std::size_t>(t.hour_column)][1] = static_cast<std::int16_t>(h + 1);
  }
  EXPECT_EQ(t.hour_column, 23);
  // No column is left for hour 23, so the columns move left, hour 0 falls out with its count and
  // column 23 starts again at zero. Row 0 of a column holds its hour and has to move with the
  // counts.
  HourTick(t, 23);
  EXPECT_EQ(t.hour_column, 23);
  EXPECT_EQ(t.heard_log[1][0], 1);  // hour labels moved left: column 1 now counts hour 1
  EXPECT_EQ(t.heard_log[1][1], 2);
  EXPECT_EQ(t.heard_log[23][0], 23);
  EXPECT_EQ(t.heard_log[23][1], 0);
}

TEST(StationTables, OrderingByReceivedTimeText) {
  Tables t = Filled(3);
  t.latest[1].Put(11, "310500");  // day 31 of last month
  t.latest[2].Put(11, "010400");  // day 01 of this month
  t.latest[3].Put(11, "150000");
  // Paths and counts are stored by row, so a reorder that left them behind would give them to
  // whichever station took row 1.
  t.paths[1].Assign("*path of ST1");
  t.hour_column = 1;
  t.heard_log[1][1] = 7;
  OrderLists(t, false);
  EXPECT_EQ(t.latest[1].Mid(1, 3), "ST2");
  EXPECT_EQ(t.latest[3].Mid(1, 3), "ST1");  // day 31 sorts after day 01 (text order)
  EXPECT_EQ(t.paths[3].Trimmed(), "*path of ST1");
  EXPECT_EQ(t.heard_log[1][3], 7);
}

TEST(StationTables, AllListOverflowKeepsUnloggedLines) {
  Tables t;
  for (int i = 1; i <= 94; ++i) AddAllLine(t, Record80("LINE" + std::to_string(i)));
  EXPECT_TRUE(t.all_log_due);  // due before anything has to leave
  // The 95th line pushes LINE1 out before any log save, so it is held aside. The lines to log are
  // then the held one followed by the 94 in the list.
  AddAllLine(t, Record80("LINE95"));
  EXPECT_EQ(t.all_count, 94);
  EXPECT_EQ(t.all[1].Trimmed(), "LINE2");
  ASSERT_EQ(t.all_held_unlogged.size(), 1u);
  EXPECT_EQ(t.all_held_unlogged[0].Trimmed(), "LINE1");
  auto to_log = AllLinesToLog(t);
  ASSERT_EQ(to_log.size(), 95u);
  EXPECT_EQ(to_log.front().Trimmed(), "LINE1");
  EXPECT_EQ(to_log.back().Trimmed(), "LINE95");

  // LINE2..LINE95 now count as logged, so LINE96 pushes LINE2 out without holding it and is the
  // one line left to log.
  MarkAllLogged(t);
  EXPECT_FALSE(t.all_log_due);
  // Logged lines may leave the list freely.
  AddAllLine(t, Record80("LINE96"));
  EXPECT_TRUE(t.all_held_unlogged.empty());
  to_log = AllLinesToLog(t);
  ASSERT_EQ(to_log.size(), 1u);
  EXPECT_EQ(to_log[0].Trimmed(), "LINE96");
}

// With no log save for a long time the held lines run past their limit: the oldest go (and are
// counted), the rest stay in the order they arrived, and the list itself is untouched.
TEST(StationTables, HeldAllLinesDropTheOldestWhenFull) {
  Tables t;
  // The list takes 94 lines and the held store kMaxHeldAllLines, which leaves 25 too many. LINE26
  // is then the oldest held, and the list starts at total - 93, right after the last held line.
  const int total = 94 + static_cast<int>(kMaxHeldAllLines) + 25;
  for (int i = 1; i <= total; ++i) AddAllLine(t, Record80("LINE" + std::to_string(i)));
  EXPECT_EQ(t.all_lines_lost, 25);
  ASSERT_EQ(t.all_held_unlogged.size(), kMaxHeldAllLines);
  EXPECT_EQ(t.all_held_unlogged[0].Trimmed(), "LINE26");
  EXPECT_EQ(t.all_held_unlogged[kMaxHeldAllLines - 1].Trimmed(),
            "LINE" + std::to_string(25 + kMaxHeldAllLines));
  EXPECT_EQ(t.all[1].Trimmed(), "LINE" + std::to_string(total - 93));
  const auto to_log = AllLinesToLog(t);
  ASSERT_EQ(to_log.size(), kMaxHeldAllLines + 94);
  // An unbroken run from 26 shows that no line is missing, doubled or out of order where the held
  // lines meet the list.
  for (std::size_t i = 0; i < to_log.size(); ++i) {
    ASSERT_EQ(to_log[i].Trimmed(), "LINE" + std::to_string(26 + i)) << i;
  }
  MarkAllLogged(t);
  EXPECT_TRUE(t.all_held_unlogged.empty());
  AddAllLine(t, Record80("AFTER"));
  EXPECT_TRUE(t.all_held_unlogged.empty());
  EXPECT_EQ(AllLinesToLog(t).size(), 1u);
}

TEST(StationTables, DxMessageListSkipsRepeatsAndDropsOldest) {
  Tables t;
  EXPECT_TRUE(AddDxMessage(t, Record80("DX de A")));
  EXPECT_FALSE(AddDxMessage(t, Record80("DX de A")));
  // The repeat was refused, so 1 + 100 messages go in and 101 - 94 = 7 leave: "DX de A" and spot 0
  // to spot 5.
  for (int i = 0; i < 100; ++i) AddDxMessage(t, Record80("spot " + std::to_string(i)));
  EXPECT_EQ(t.dx_message_count, 94);
  EXPECT_EQ(t.dx_messages[94].Trimmed(), "spot 99");
  EXPECT_EQ(t.dx_messages[1].Trimmed(), "spot 6");
}

TEST(StationTables, DefaultSymbol) {
  Tables t = Filled(2);
  t.plist[0].PutChar(44, '>');
  EXPECT_EQ(DefaultSymbol(t, 0, "NOCALL"), '>');
  EXPECT_EQ(DefaultSymbol(t, 1, "AB1CD-9"), '>');
  EXPECT_EQ(DefaultSymbol(t, 1, "AB1CD-1"), 'a');
  EXPECT_EQ(DefaultSymbol(t, 1, "AB1CD"), '/');
  EXPECT_EQ(DefaultSymbol(t, 1, "AB1CD-16"), '/');
  // A symbol in braces at the start of the LATEST text goes before the call: ST2 has no suffix and
  // would otherwise give '/'.
  t.latest[2].Put(18, "{j} mobile");
  EXPECT_EQ(DefaultSymbol(t, 2, "ST2"), 'j');
}

// lan_mode is passed on only as zero or not zero, so 1 and -1 take the same path.
struct MergeCase {
  const char* name;
  const char* stored;
  const char* record;
  int lan_mode;
  const char* expected;
};

// New text is laid over the old up to its own end, and column 10 keeps the stored flag. "short"
// covers columns 53-57, so "comment here" remains from 58. A '%' in column 10 of the incoming
// record clears that tail and is not stored itself.
TEST(StationTables, MergeKeepsTailAndColumnTen) {
  const MergeCase cases[] = {
      {"shorter comment leaves the stored tail",
       "AB1CD    A010000 @010000z4903.50N/07201.75W>000/000 long comment here",
       "AB1CD     020000 @020000z4903.60N/07201.75W>000/000 short", 0,
       "AB1CD    A020000 @020000z4903.60N/07201.75W>000/000 shortcomment here"},
      {"percent in column 10 replaces columns 11-80",
       "AB1CD    T010000 @010000z4903.50N/07201.75W>000/000 long comment here",
       "AB1CD    %020000 @020000z4903.60N/07201.75W>", 0,
       "AB1CD    T020000 @020000z4903.60N/07201.75W>"},
      {"master keeps an own object", "OBJ1      010000 +010000z4903.50N/07201.75W>own",
       "OBJ1      020000 *020000z4000.00N/07000.00W>theirs", 1,
       "OBJ1      010000 +010000z4903.50N/07201.75W>own"},
      {"slave keeps a killed own object", "OBJ1      010000 _010000z4903.50N/07201.75W>own",
       "OBJ1      020000 *020000z4000.00N/07000.00W>theirs", -1,
       "OBJ1      010000 _010000z4903.50N/07201.75W>own"},
      {"normal mode overwrites an own object", "OBJ1      010000 +010000z4903.50N/07201.75W>own",
       "OBJ1      020000 *020000z4000.00N/07000.00W>theirs", 0,
       "OBJ1      020000 *020000z4000.00N/07000.00W>theirs"},
  };
  for (const auto& c : cases) {
    Tables t;
    t.p_count = 1;
    t.plist[1].Assign(c.stored);
    ApplyWorkRecord(t, 1, Record80(c.record), true, c.lan_mode != 0);
    EXPECT_EQ(t.plist[1].Trimmed(), c.expected) << c.name;
  }
}

struct ChangeCase {
  const char* name;
  const char* record;
  bool filter;
  bool moved;
};

// With the filter on, 0.03 minutes is ignored and 0.05 counts. A changed comment counts despite
// the filter, but a symbol changed to '_' counts only with it off.
TEST(StationTables, PositionChangeThresholds) {
  const char* stored = "AB1CD     010000 @010000z4903.50N/07201.75W>000/000 comment";
  const ChangeCase cases[] = {
      {"same", "AB1CD     010000 @010000z4903.50N/07201.75W>000/000 comment", true, false},
      {"0.03 with filter on", "AB1CD     010000 @010000z4903.53N/07201.75W>000/000 comment", true,
       false},
      {"0.03 with filter off", "AB1CD     010000 @010000z4903.53N/07201.75W>000/000 comment", false,
       true},
      {"0.05 longitude", "AB1CD     010000 @010000z4903.50N/07201.80W>000/000 comment", true, true},
      {"comment differs", "AB1CD     010000 @010000z4903.50N/07201.75W>000/000 other", true, true},
      {"weather symbol, filter off", "AB1CD     010000 @010000z4903.50N/07201.75W_000/000 comment",
       false, true},
      {"weather symbol, filter on", "AB1CD     010000 @010000z4903.50N/07201.75W_000/000 comment",
       true, false},
  };
  for (const auto& c : cases) {
    Tables t;
    t.p_count = 1;
    t.plist[1].Assign(stored);
    EXPECT_EQ(PositionChange(t, 1, Record80(c.record), c.filter).moved, c.moved) << c.name;
  }
}

TEST(StationTables, GuardAndAlarm) {
  Tables t;
  t.p_count = 1;
  t.plist[1].Assign("AB1CD    A010000 @010000z4903.50N/07201.75W>");
  // '%' stands in column 21 here and '&' in column 43 in the next record, both inside the guarded
  // span. A refused record must leave alarm_station alone too.
  EXPECT_FALSE(
      ApplyWorkRecord(t, 1, Record80("AB1CD     020000 @02%000z4903.50N/07201.75W>"), true, false)
          .applied);
  EXPECT_FALSE(
      ApplyWorkRecord(t, 1, Record80("AB1CD     020000 @020000z4903.50N/07201.75&>"), true, false)
          .applied);
  EXPECT_EQ(t.kept.alarm_station, -1);
  // A failed search gives -1, so that value can reach this call and has to be refused.
  EXPECT_FALSE(ApplyWorkRecord(t, -1, Record80("X"), true, false).applied);
  EXPECT_FALSE(ApplyWorkRecord(t, 97, Record80("X"), true, false).applied);
  // Latitude grows by a whole minute, so the entry counts as moved. The incoming column 10 is
  // blank: the alarm comes from the stored 'A'.
  const auto r =
      ApplyWorkRecord(t, 1, Record80("AB1CD     020000 @020000z4904.50N/07201.75W>"), true, false);
  EXPECT_TRUE(r.applied);
  EXPECT_TRUE(r.moved);
  EXPECT_EQ(t.kept.alarm_station, 1);
}

// Only columns 18-43 guard a record, with either mark, wherever in them it stands.
TEST(StationTables, PositionGuardColumns) {
  for (const char mark : {'%', '&'}) {
    for (long col = 1; col <= 80; ++col) {
      Record80 record("AB1CD     020000 @020000z4904.50N/07201.75W>comment");
      // A '%' in column 10 has its own meaning for the merge and must not be taken for a guard.
      record.PutChar(col, mark);
      EXPECT_EQ(HasPositionGuard(record), col >= 18 && col <= 43) << mark << " in column " << col;
    }
  }
  // The neighbours of the marks in every column of the span.
  EXPECT_FALSE(HasPositionGuard(Record80("AB1CD     020000 $'$'$'$'$'$'$'$'$'$'$'$'$'$'$'")));
}

}  // namespace
}  // namespace station
