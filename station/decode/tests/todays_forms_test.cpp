// Today's report forms through the batch station, as the channel carries them (long internet
// paths, sending-program and Mic-E destinations): the label, the entry stored and its record;
// the ALL-list telemetry, the third-party path and the Mic-E alarm; bad lines of each form left
// as they arrived, as the station's beacon text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/basic_string.h"
#include "station/decode/batch/batch_decode.h"
#include "station/decode/testing/decode_rows.h"

namespace station {
namespace {

using Row = testing::DecodeRow;

// SetUp gives each test a fresh station, so tests that feed lines directly need no preparation.
// Tests that use rows get another one per row.
class TodaysForms : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // Replaces the whole station and with it the tables, counts and clock. A reference taken into
  // the old tables is no longer valid after this.
  void Fresh() {
    station = std::make_unique<DecodeStation>();
    testing::StartRowStation(*station);
    station->Connect(station->DecoderOwnParts());
  }
  void RunRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      Fresh();
      testing::ExpectRow(*station, row);
    }
  }
  // The tables keep texts padded with blanks, so the padding is cut before comparing. The result
  // is a copy and stays the same when a later line changes the table.
  std::string Latest(int i) const {
    return std::string(
        common::TrimRight(station->tables.latest[static_cast<std::size_t>(i)].View()));
  }
  std::string All(int i) const {
    return std::string(common::TrimRight(station->tables.all[static_cast<std::size_t>(i)].View()));
  }
  std::string Path(int i) const {
    return std::string(
        common::TrimRight(station->tables.paths[static_cast<std::size_t>(i)].View()));
  }

  std::unique_ptr<DecodeStation> station;
};

// The blanked digits are filled to the middle of the unknown range: 4903.  N becomes 4903.50N, and
// the 2 before "!" says how many digits were missing. In !W47! the digits add a third decimal, so
// 4903.504 is kept as 4903.50 and 07201.757 is rounded to 07201.76. Compressed positions are
// stored in the same degrees-and-minutes form as the others, with their course and speed or
// altitude ahead of the comment.
TEST_F(TodaysForms, PositionsAreStored) {
  // The path up to the colon leaves no trace in the record. In the long line the comment starts in
  // column 45, so 36 of its 220 characters fit before column 80 ends the record.
  RunRows({
      {"station that takes messages",
       {},
       "KB1ABC-9>APDW16,TCPIP*,qAC,T2CAEAST:=4903.50N/07201.75W-PHG5130 Home",
       "New:",
       1,
       "KB1ABC-9  221530 !******/4903.50N/07201.75W-PHG5130 Home"},
      {"overlay kept in the table column",
       {},
       "W1GATE>APMI06,TCPIP*,qAC,T2BOSTON:!4903.50ND07201.75W&Digi and iGate",
       "New:",
       1,
       "W1GATE    221530 !******/4903.50ND07201.75W&Digi and iGate"},
      {"blanked digits: the centre, their count in column 17",
       {},
       "KB2XYZ>APN000,WIDE1-1,qAR,W1GATE:!4903.  N/07201.  W>rough",
       "New:",
       1,
       "KB2XYZ    2215302!******/4903.50N/07201.50W>rough"},
      {"compressed",
       {},
       "N1CMP-7>APTT4,WIDE1-1,WIDE2-1,qAR,W1GATE:!/5L!!<*e7>7P[ mobile",
       "New:",
       1,
       "N1CMP-7   221530 !******/4930.00N/07245.00W>088/036 mobile"},
      {"compressed with altitude, time-stamped",
       {},
       "N1CMP-8>APTT4,TCPIP*,qAC,T2:@092345z/5L!!<*e7OS]S balloon",
       "New:",
       1,
       "N1CMP-8   221530 @092345z4930.00N/07245.00WO/A=010005 balloon"},
      {"precision extension applied and removed",
       {},
       "KB4DAO>APDR16,TCPIP*,qAC,T2:!4903.50N/07201.75W>Ride !W47!",
       "New:",
       1,
       "KB4DAO    221530 !******/4903.50N/07201.76W>Ride"},
      {"second report of a known station",
       {"KB1ABC-9>APDW16:=4903.50N/07201.75W-Home"},
       "KB1ABC-9>APDW16,TCPIP*,qAC,T2CAEAST:=4903.60N/07201.75W-Home",
       "Pos:",
       1,
       "KB1ABC-9  221530 !******/4903.60N/07201.75W-Home"},
      {"a line of 300 characters",
       {},
       "KB9LNG-15>APDW16,WIDE1-1,WIDE2-1,qAR,K1ABC-10,TCPIP*,qAS,T2CAEAST:!4903.50N/07201.75W-" +
           std::string(220, 'c'),
       "New:",
       1,
       "KB9LNG-15 221530 !******/4903.50N/07201.75W-" + std::string(36, 'c')},
  });
}

// A leading ";" or ")" names an object or item, and it is stored under that name with the reporter
// in columns 76 to 80. With the ";" an object on the alternate table gets an entry too, while the
// older form without it stays a beacon text.
TEST_F(TodaysForms, ObjectsAndItemsAreTheirOwnStations) {
  // One blanked digit is filled with 5, so 3900.2 N becomes 3900.25N and column 17 shows 1. A kill
  // turns "*" into "-" and takes over the new time, 092346, but the entry stays listed. An item
  // has no time field, so the received time 221530 is put in its place.
  RunRows({
      {"object on the alternate table",
       {},
       "W3XBA>APWL2K,TCPIP*,qAC,T2USASW:;HAMFEST  *092345z3900.24N\\07652.56WEHamfest today",
       "Add:",
       1,
       "HAMFEST   221530 *092345z3900.24N\\07652.56WEHamfest today" + std::string(18, ' ') +
           "<XBA>"},
      {"object with overlay and blanked hundredths",
       {},
       "W3XBA>APWL2K,TCPIP*,qAC,T2USASW:;EOC      *092345z3900.2 NE07652.5 Wa",
       "Add:",
       1,
       "EOC       2215301*092345z3900.25NE07652.55Wa" + std::string(31, ' ') + "<XBA>"},
      {"killed object",
       {"W3XBA>APWL2K,TCPIP*:;HAMFEST  *092345z3900.24N/07652.56WEHamfest today"},
       "W3XBA>APWL2K,TCPIP*:;HAMFEST  _092346z3900.24N/07652.56WE",
       "Pos:",
       1,
       "HAMFEST   221530 -092346z3900.24N/07652.56WE" + std::string(31, ' ') + "<XBA>"},
      {"killed object nobody listed",
       {},
       "W3XBA>APWL2K,TCPIP*:;HAMFEST  _092346z3900.24N/07652.56WE",
       "Kld:",
       -1,
       ""},
      {"item with the own time stamp",
       {},
       "W3XBA>APU25N,TCPIP*,qAC,T2TEXAS:)AID#2!3901.10N/07650.20WA First aid",
       "Add:",
       1,
       "AID#2     221530 *221530/3901.10N/07650.20WA First aid" + std::string(21, ' ') + "<XBA>"},
  });
}

// In Mic-E the latitude travels in the destination field: S32U6T gives 3325.64N. A change to the
// destination therefore changes the position, even with the same text behind the colon.
TEST_F(TodaysForms, MicEOfToday) {
  // Both rows have the same position bytes. The leading character makes the difference between a
  // current fix and an older one, which is marked OLD. In the first row the characters around the
  // comment are taken out, leaving the altitude and "Hello".
  RunRows({
      {"current fix",
       {},
       "N0MIC-9>S32U6T,WIDE1-1,WIDE2-1,qAR,W1GATE:`(_fl!Z>/]\"4V}Hello=",
       "New:",
       1,
       "N0MIC-9   221530 @221530/3325.64N/01207.74W>162/000 /A=000207 Hello"},
      {"older fix without comment",
       {},
       "N0MIC-9>S32U6T,WIDE1-1:'(_fl!Z>/",
       "New:",
       1,
       "N0MIC-9   221530 @221530/3325.64N/01207.74W>162/000/OLD/M3/Returning..."},
  });
  // An emergency raises the alarm on the station's entry.
  Fresh();
  // The destination differs from the rows above in its first character, 3 instead of S. The
  // latitude digit is 3 in both cases, but the message changes from M3 to an emergency.
  station->Feed("N0MIC-9>332U6T,WIDE1-1,qAR,W1GATE:`(_fl!Z>/Help");
  // The alarm shows in two places that have to agree: the mark in column 10 of the entry and the
  // entry's number in the kept values.
  EXPECT_EQ(station->tables.plist[1].At(10), 'A');
  EXPECT_EQ(station->tables.kept.alarm_station, 1);
}

TEST_F(TodaysForms, ThirdPartyUnderTheInnerSource) {
  const LineOutcome out =
      station->Feed("W1GATE>APRS,WIDE2-1:}KB3TP>APDR16,TCPIP,W1GATE*:=3910.00N/07700.00W-Phone");
  EXPECT_EQ(out.index, 1);
  EXPECT_EQ(std::string(common::TrimRight(out.record)),
            "KB3TP     221530 !******/3910.00N/07700.00W-Phone");
  // The stored path is the inner header, from KB3TP up to its colon, with a blank in front. The
  // outer W1GATE header is left out.
  EXPECT_EQ(Path(1), " KB3TP>APDR16,TCPIP,W1GATE*:");
  EXPECT_EQ(station->tables.latest_count, 1);  // the gateway itself was not heard
}

// The telemetry is cut out of the comment and listed first, as six numbers made from the six
// character pairs between the bars. What is left, "Digi", follows as a line of its own without its
// trailing blank.
TEST_F(TodaysForms, CommentTelemetryGoesToTheAllList) {
  station->Feed("KB5TLM>APRS,TCPIP*,qAC,T2:!4903.50N/07201.75W#Digi |!\"!#!$!%!&!'|");
  EXPECT_EQ(All(1), "KB5TLM    221530 T#001,002,003,004,005,006");
  EXPECT_EQ(All(2), "KB5TLM    221530 Digi");
  // The same telemetry again, with nothing in between, is not listed twice.
  station->Feed("KB5TLM>APRS:!4903.50N/07201.75W#|!\"!#!$!%!&!'|");
  // The count includes slot 0, so 3 means the two lines checked above and nothing added. The
  // second packet has no text beside its telemetry, so a higher count could come just from the
  // repeated numbers.
  EXPECT_EQ(station->tables.all_count, 3);
}

// These reports get a label of their own but no station entry, hence the index -1 and the empty
// record. None of the lines gives a position in the usual form.
TEST_F(TodaysForms, LabelledForms) {
  RunRows({
      {"capabilities",
       {},
       "W1GATE>APRS,TCPIP*,qAC,T2:<IGATE,MSG_CNT=12,LOC_CNT=34",
       "Cap:",
       -1,
       ""},
      {"status with a grid locator",
       {},
       "KB6GRD>APRS,TCPIP*,qAC,T2:>FN42ib/-Monitoring 146.52",
       "Grd:",
       -1,
       ""},
      {"network weather",
       {},
       "KB7WX>APRS,TCPIP*,qAC,T2:$ULTW0000000001FF000427C70002CCD30001026E003A050F000400000000",
       "ULT:",
       -1,
       ""},
  });
  // The grid status is the station's status text all the same.
  Fresh();
  // The line is fed again because RunRows leaves behind the station of its last row, the network
  // weather one.
  station->Feed("KB6GRD>APRS,TCPIP*,qAC,T2:>FN42ib/-Monitoring 146.52");
  EXPECT_EQ(Latest(1), "KB6GRD    221530 >FN42ib/-Monitoring 146.52");
}

// A bad or cut line of each form is left as it arrived: it becomes the sender's status text.
TEST_F(TodaysForms, BadLinesStayAsTheyArrived) {
  // Each line breaks off or goes wrong at one point: a Mic-E text that is too short, an object
  // without its fields, a letter in the object's time, an item name with no end mark within nine
  // characters, a longitude cut short, a text with no position, compressed coordinates with no
  // symbol behind them, and a third-party text without an inner header.
  const std::string bad[] = {
      "N0BAD>S32U6T,WIDE1-1:`(_",
      "N0BAD>APWL2K,TCPIP*:;SHORT",
      "N0BAD>APWL2K,TCPIP*:;HAMFEST  *09234xz3900.24N/07652.56WE",
      "N0BAD>APU25N,TCPIP*:)ABCDEFGHIJKL",
      "N0BAD>APDW16,TCPIP*:=4903.50N/072",
      "N0BAD>APDW16,TCPIP*:=Hello",
      "N0BAD>APTT4,TCPIP*:!/5L!!<*e7",
      "W1GATE>APRS:}just some text",
  };
  for (const std::string& line : bad) {
    Fresh();
    const LineOutcome out = station->Feed(line);
    EXPECT_EQ(out.label, "New:") << line;
    EXPECT_EQ(out.index, -1) << line;
    // The expected text is taken from the line itself. Instr counts from 1 and gives the colon's
    // place, so adding 1 starts behind it.
    const std::string info(common::MidFrom(line, common::Instr(line, ":") + 1));
    // For N0BAD the ">" is character 6, so Left takes five characters and PadRight fills them to
    // the nine callsign columns. The received time and the unchanged text follow.
    EXPECT_EQ(Latest(1),
              std::string(common::PadRight(common::Left(line, common::Instr(line, ">") - 1), 9)) +
                  " 221530 " + info)
        << line;
  }
}

}  // namespace
}  // namespace station
