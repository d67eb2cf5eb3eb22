/*
 * Checks how NWS text becomes station data: an observation line turned into weather columns, those
 * columns written into station records, and positions lines turned into table entries. The table
 * tests set p_count by hand, because it marks the last P-List entry in use and so decides both
 * which entries may be updated and where the next one goes.
 */
#include "station/weather/nws_data.h"

#include <gtest/gtest.h>

namespace station {
namespace {

TEST(NwsDataTest, ObservationLines) {
  struct Case {
    const char* name;
    const char* line;
    std::optional<std::string> expected;
  };
  const std::string garbled = "NWS Wx garbled..." + std::string(19, ' ');
  // The four digits after the third slash are the wind: 2712 is 27 tens of degrees at 12, giving
  // 270/012. Direction 37 or a temperature of 140 gives the garbled text, while a line with fewer
  // than three slashes gives no value at all.
  const Case cases[] = {
      {"ordinary", "KDCA 1152 /075/062/2712 014", "270/012/t075d062b014/NWS data"},
      {"north wind of 360", "KDCA 1152 /075/062/3605 020", "360/005/t075d062b020/NWS data"},
      {"short fields", "KDCA 1152 /5/2/", "0/0/t05d02b/NWS data"},
      {"wind past 360", "KDCA 1152 /075/062/3712 014", garbled},
      {"impossible temperature", "KDCA 1152 /140/062/2712 014", garbled},
      {"two slashes", "KDCA 1152 /075/062", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NwsWeatherColumns(c.line), c.expected);
  }
}

TEST(NwsDataTest, ObservationIntoTheStationRecord) {
  common::Record80 record("KDCA     >251100 *251100/3851.  N/07702.  WW NWS in Washington");
  common::Record80 latest("KDCA      251100 *251100/old text");
  ASSERT_TRUE(ApplyNwsObservation("KDCA 251152 /075/062/2712 014", record, latest));
  EXPECT_EQ(record.Mid(21, 4), "1152");
  // Column 44 keeps its W; the 29 characters of weather start at 45 and end at 73, replacing the
  // old station text.
  EXPECT_EQ(record.Mid(44, 34), "W270/012/t075d062b014/NWS data    ");
  EXPECT_EQ(record.Trimmed().size(), 73u);
  EXPECT_EQ(latest.Mid(21, 4), "1152");
  // The latest record takes the day and then the line from its first slash on.
  EXPECT_EQ(latest.From(26).substr(0, 10), " 25/075/06");
  EXPECT_FALSE(ApplyNwsObservation("KDCA no weather", record, latest));
}

TEST(NwsDataTest, FileIntoTheNwsStationsOnly) {
  Tables t;
  t.plist[0].Assign("KDCA     >251100 @251100z3851.00N/07702.00W-own station named like one");
  t.plist[1].Assign("KDCX     >251100 @251100z3851.00N/07702.00W_not an NWS station");
  t.plist[2].Assign("KBWI     >251100 *251100/3911.  N/07640.  WW NWS in Baltimore");
  t.plist[3].Assign("KDCA     >251100 *251100/3851.  N/07702.  WW NWS in Washington");
  // KIAD stands only in the scratch entry, beyond p_count, so its observation must find no
  // station.
  t.plist[kScratchEntry].Assign("KIAD     >251100 *251100/3856.  N/07727.  WW scratch");
  t.p_count = 3;
  const common::Record80 own = t.plist[0];
  const common::Record80 scratch = t.plist[kScratchEntry];
  const int applied = ApplyNwsObservations(
      "KDCA 251152 /075/062/3605 014\r\nKIAD 251152 /075/062/2712 014\r\nKBWI bad\r\n"
      "KBWI 251152 /070/060/1803 016\r\n",
      t);
  // KDCA and KBWI count. KIAD and "KBWI bad" do not, and the bad line does not stop the good KBWI
  // line after it.
  EXPECT_EQ(applied, 2);
  EXPECT_EQ(t.plist[3].Mid(45, 20), "360/005/t075d062b014");
  EXPECT_EQ(t.plist[2].Mid(45, 20), "180/003/t070d060b016");
  EXPECT_EQ(t.plist[0], own);
  EXPECT_EQ(t.plist[kScratchEntry], scratch);
}

constexpr const char* kPositions =
    "KDCA   3851 07702  Washington National\r\n"
    "KBWI   3911 07640  Baltimore\r\n"
    "KLAX   3356 11824  Los Angeles\r\n"
    "short\r\n";

TEST(NwsDataTest, PositionsInTheWindowAreAdded) {
  Tables t;
  t.p_count = 3;
  t.latest_count = 3;
  const NwsWindow window{39, 77, 64};
  const std::vector<int> written =
      LoadNwsPositions(kPositions, window, {"251200 ", "251200"}, true, t);
  // New entries follow p_count 3 as 4 and 5; KLAX lies outside the window and "short" holds no
  // position.
  EXPECT_EQ(written, (std::vector<int>{4, 5}));
  EXPECT_EQ(t.p_count, 5);
  EXPECT_EQ(t.latest_count, 5);
  EXPECT_EQ(t.plist[4].Trimmed(),
            "KDCA      251200 *251200/3851.  N/07702.  WW NWS in Washington National");
  EXPECT_EQ(t.latest[4].Trimmed(), "KDCA      251200 *251200/Washington National");
}

TEST(NwsDataTest, ShownStationsAreNotKeptAndTheTablesNeverOverflow) {
  Tables t;
  t.p_count = 3;
  const std::vector<int> shown = LoadNwsPositions(kPositions, {39, 77, 64}, {}, false, t);
  // Both stations use entry 4 in turn, since p_count does not advance when nothing is kept.
  EXPECT_EQ(shown, (std::vector<int>{4, 4}));
  EXPECT_EQ(t.p_count, 3);
  // A full P-List takes no more: the scratch entry and the own entry stay as they were.
  t.p_count = kScratchEntry - 1;
  t.plist[0].Assign("N0CALL");
  t.plist[kScratchEntry].Assign("scratch");
  EXPECT_TRUE(LoadNwsPositions(kPositions, {39, 77, 64}, {}, true, t).empty());
  EXPECT_EQ(t.plist[0].Trimmed(), "N0CALL");
  EXPECT_EQ(t.plist[kScratchEntry].Trimmed(), "scratch");
}

}  // namespace
}  // namespace station
