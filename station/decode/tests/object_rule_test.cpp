// Objects and kills, and the compact "KOVA DE" beacons, through the batch station with the
// decoder's own parts connected (as `kova --decode` has them). Each row runs on a fresh station
// (NOCALL, 2026-12-22 15:30:00, received time 221530) after its setup lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/basic_string.h"
#include "station/decode/batch/batch_decode.h"
#include "station/decode/object_rule.h"
#include "station/decode/testing/decode_rows.h"

namespace station {
namespace {

using Row = testing::DecodeRow;

// Each row gets a station of its own, so an entry made by one row's setup lines or report cannot
// turn "Add:" into "Pos:" in the next. ExpectRow runs last because it needs the connected parts
// and the row clock and callsign to be in place.
void RunRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    DecodeStation station;
    station.Connect(station.DecoderOwnParts());
    testing::StartRowStation(station);
    testing::ExpectRow(station, row);
  }
}

// The object name fills nine columns, here HAMFEST and two blanks, and the tenth character tells a
// live object (*) from a killed one (_). Shortening the blanks would move that character and the
// line would no longer be an object.
const std::string kHamfest = "W3XBA>KOVA,WIDE:HAMFEST  *092345z3900.24N/07652.56WEHamfest today";
const std::string kKillHamfest = "W3XBA>KOVA,WIDE:HAMFEST  _092345z3900.24N/07652.56WEHamfest over";

// An index of -1 with an empty record means that the line made or changed no station entry. The
// label alone then tells an ignored kill ("Kld:") from a text that stayed with its sender
// ("New:").
TEST(ObjectRule, ObjectsAndKills) {
  // The blanks in the expected records put the reporter at column 76. The symbol E stands in
  // column 44 and "Hamfest today" fills columns 45 to 57, so 18 blanks reach column 75. "Hamfest
  // over" is one letter shorter and needs 19, and a record without comment needs 31. W3XBA leaves
  // its last three characters, XBA, while K3X fits as it is.
  RunRows({
      {"live object becomes the object's own report, its reporter in columns 76-80",
       {},
       kHamfest,
       "Add:",
       1,
       "HAMFEST   221530 *092345z3900.24N/07652.56WEHamfest today" + std::string(18, ' ') +
           "<XBA>"},
      {"the same object again refreshes its entry",
       {kHamfest},
       kHamfest,
       "Pos:",
       1,
       "HAMFEST   221530 *092345z3900.24N/07652.56WEHamfest today" + std::string(18, ' ') +
           "<XBA>"},
      {"a listed object killed turns type \"-\"",
       {kHamfest},
       kKillHamfest,
       "Pos:",
       1,
       "HAMFEST   221530 -092345z3900.24N/07652.56WEHamfest over" + std::string(19, ' ') + "<XBA>"},
      {"a kill of an unlisted object is ignored", {}, kKillHamfest, "Kld:", -1, ""},
      {"an object with the alternate table stays a beacon text of its sender",
       {},
       "W3XBA>KOVA:HAMFEST  *092345z3900.24N\\07652.56WEHamfest today",
       "New:",
       -1,
       ""},
      {"an object named like the own station gets an entry of its own",
       {},
       "W3XBA>KOVA:NOCALL   *092345z3900.24N/07652.56WE",
       "Add:",
       1,
       "NOCALL    221530 *092345z3900.24N/07652.56WE" + std::string(31, ' ') + "<XBA>"},
      {"a short reporter's callsign is taken whole",
       {},
       "K3X>KOVA:MARATHON *092345z3853.38N/07700.54WE",
       "Add:",
       1,
       "MARATHON  221530 *092345z3853.38N/07700.54WE" + std::string(31, ' ') + "<K3X>"},
  });
}

TEST(ObjectRule, ObjectEntryIsNotTheReporters) {
  platform::DateTime at;
  ASSERT_TRUE(ParseAt("2026-12-22 15:30:00", at));
  DecodeStation station;
  station.Connect(station.DecoderOwnParts());
  station.SetTime(at);
  station.SetOwnStation("NOCALL");
  // The reporter takes entry 1 with a position of its own first. An object merged into its
  // reporter would then overwrite entry 1 and leave entry 2 without HAMFEST, which the two checks
  // below would show.
  station.Feed("W3XBA>KOVA:!3901.00N/07650.00W>");
  station.Feed(kHamfest);
  // Mid counts columns from 1, and the callsign field is nine wide, so the blanks belong to the
  // expected text. Entry 0 is the own station, which is why heard stations start at 1.
  EXPECT_EQ(station.tables.plist[1].Mid(1, 9), "W3XBA    ");
  EXPECT_EQ(station.tables.plist[2].Mid(1, 9), "HAMFEST  ");
  // The object never becomes a beacon text of its reporter.
  EXPECT_EQ(common::Instr(station.tables.latest[1].Str(), "Hamfest"), 0)
      << station.tables.latest[1].Str();
}

// ExpandCompactBeacon works on the text alone, so these cases need no station. What it returns is
// an ordinary "sender>KOVA:" line that the normal position decoding can take.
TEST(CompactBeacon, Rewrites) {
  struct Case {
    const char* name;
    const char* line;
    const char* expanded;
  };
  // The mark after each coordinate gives the hemisphere: ' is north and ( is west, a comma is
  // south and ) is east. In the first case 4903.50'07201.75( becomes 4903.50N/07201.75W, with the
  // slash put in between. A time of six digits becomes @092345z and loses the blank behind it.
  // With unknown marks and no time the "!" is dropped too, so the rest cannot pass for a position.
  // The cut line has neither callsign nor digit, which leaves just the hyphen before ">KOVA:".
  const Case cases[] = {
      {"fixed, north and west", "KOVA DE AB1CD 7!4903.50'07201.75(home",
       "AB1CD-7>KOVA:!4903.50N/07201.75Whome"},
      {"time-stamped, south and east", "KOVA DE VK2AB 0/092345 3351.20,15112.50)x",
       "VK2AB-0>KOVA:@092345z3351.20S/15112.50Ex"},
      {"a time that is not all digits starts with \"!\"",
       "KOVA DE AB1CD 7/09x345 4903.50'07201.75(", "AB1CD-7>KOVA:!4903.50N/07201.75W"},
      {"unknown hemisphere marks keep the rest as it is", "KOVA DE AB1CD 7!4903.50N07201.75Whome",
       "AB1CD-7>KOVA:4903.50N07201.75Whome"},
      {"unknown marks after a time keep the time", "KOVA DE AB1CD 7/092345 hello",
       "AB1CD-7>KOVA:@092345zhello"},
      {"a line cut short", "KOVA DE", "->KOVA:"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandCompactBeacon(c.line), c.expanded) << c.name;
}

TEST(CompactBeacon, IsDecodedAsAPosition) {
  platform::DateTime at;
  ASSERT_TRUE(ParseAt("2026-12-22 15:30:00", at));
  DecodeStation station;
  station.Connect(station.DecoderOwnParts());
  station.SetTime(at);
  station.SetOwnStation("NOCALL");
  // The character after the west mark is the symbol, so ">" lands in column 44 and "home" starts
  // the comment. The beacon has no time of its own, and the record shows six asterisks in that
  // place.
  const LineOutcome out = station.Feed("KOVA DE AB1CD 7!4903.50'07201.75(>home");
  EXPECT_EQ(out.label, "New:");
  EXPECT_EQ(std::string(common::TrimRight(out.record)),
            "AB1CD-7   221530 !******/4903.50N/07201.75W>home");
  // Hemisphere marks it cannot read: a beacon text, no position.
  EXPECT_EQ(station.Feed("KOVA DE AB1CD 7!4903.50N07201.75Whome").index, -1);
}

// Relayed weather-station data: the sender becomes a weather station ("_" at column 44) with
// the decoded weather text; the own station's reports are untouched.
TEST(ReceivedWeather, RelayedDataBecomesTheSendersWeatherStation) {
  // Both rows use this line, which brings weather but no position. A sender without an entry
  // therefore gets zero coordinates, while a listed one keeps 3855.12N/07702.34W and has its
  // symbol "-" replaced by "_". The stamp after "@" is the received time, 221530.
  const std::string ultimeter = "KB3WX>KOVA:#4647800000012";
  RunRows({
      {"an Ultimeter II record from a new sender",
       {},
       ultimeter,
       "Add:",
       1,
       "KB3WX     221530 @221530/0000.00N/00000.00W_090/062/T064#0018p...UIIr"},
      {"a known station keeps its position",
       {"KB3WX>KOVA:!3855.12N/07702.34W-"},
       ultimeter,
       "WX:",
       1,
       "KB3WX     221530 @221530/3855.12N/07702.34W_090/062/T064#0018p...UIIr"},
  });
}

}  // namespace
}  // namespace station
