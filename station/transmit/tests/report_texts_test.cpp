/*
 * Checks the exact text that each report builder makes from 80-column records, including the
 * blanks at the end. The records are laid out by column: name from 1, time from 11, type character
 * in 18, second time from 19, and position or status text from 26. The last test covers the
 * refresh of the time stamps in such a record.
 */
#include "station/transmit/report_texts.h"

#include <gtest/gtest.h>

#include "common/basic_string.h"

namespace station {
namespace {

using common::Record80;

TEST(ReportTexts, ByteForByte) {
  const Record80 own("N0CALL-9  151230 @151230/3850.12N/07702.45W>045/030Mobile to the net");
  const Record80 status("N0CALL-9  151230 @151230/KOVA 7.7e on line.");
  Record80 object("FIRE     A151231 +151231/3851.00N/07701.00WF        Brush fire      <L-9>");
  // Columns 18-80 of the records, blanks kept (the sender removes them).
  EXPECT_EQ(PositionReportText(own),
            common::PadRight("@151230/3850.12N/07702.45W>045/030Mobile to the net", 63));
  EXPECT_EQ(StatusReportText(status), common::PadRight("@151230/KOVA 7.7e on line.", 63));
  // The character between the brackets is the own symbol from column 44 of the position record; 55
  // is the width of columns 26-80.
  EXPECT_EQ(SpaceStatusText(own, status), "]>[" + common::PadRight("KOVA 7.7e on line.", 55));
  EXPECT_EQ(
      ObjectReportText(object),
      common::PadRight("FIRE     *151231/3851.00N/07701.00WF        Brush fire      <L-9>", 72));
  // An underscore in column 18 is kept, whereas the "+" above went out as "*". Both texts are 72
  // wide: 9 columns of name and the 63 from column 18 on.
  object.PutChar(18, '_');
  EXPECT_EQ(
      ObjectReportText(object),
      common::PadRight("FIRE     _151231/3851.00N/07701.00WF        Brush fire      <L-9>", 72));
  // The command replaces the leading "@" by "/" and drops the trailing blanks.
  EXPECT_EQ(BeaconTextCommand(PositionReportText(own)),
            "BT /151230/3850.12N/07702.45W>045/030Mobile to the net");
  EXPECT_EQ(PingText(" VIA RELAY,WIDE"), "Ping! (test pkt VIA RELAY,WIDE)");
}

TEST(ReportTexts, RefreshOwnTimeStampWritesBothClockFields) {
  // Column 18 starts as "/" to show that the refresh writes "@" there as well as the new times.
  Record80 own("N0CALL    010000 /010000/3850.12N/07702.45W-");
  ClockStamps stamps{"221015", "221015 ", "221015z"};
  RefreshOwnTimeStamp(own, stamps);
  EXPECT_EQ(own.Trimmed(), "N0CALL    221015 @221015z3850.12N/07702.45W-");
}

}  // namespace
}  // namespace station
