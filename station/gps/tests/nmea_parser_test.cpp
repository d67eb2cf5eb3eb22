/*
 * Runs GPS sentences through the parser and checks the 80-column station record, the fault and the
 * flags that come back. The fixture owns the tables, the pending update, the settings and the
 * error state the parser was built on, so a test changes a setting or the moment and the next call
 * sees it. An own GGA is held back in the pending update until a VTG supplies course and speed,
 * while an RMC applies at once. The fix_taken flag lives on between calls, so tests that start a
 * new burst reset it. The end of the file checks the scanner that splits a sentence into fields.
 */
#include "station/gps/nmea_parser.h"

#include <gtest/gtest.h>

#include "station/gps/nmea_scanner.h"
#include "station/gps/testing/nmea_checksum.h"

namespace station::gps {
namespace {

using testing::Sum;

// Column numbers used with Mid and At count from 1: callsign 1 to 9, day and time 11 to 17, report
// type 18, time stamp 19 to 25, latitude 26 to 33, longitude 35 to 43, symbol 44, course and speed
// 45 to 51, comment from 52.
class NmeaParserTest : public ::testing::Test {
 protected:
  // Entry 0 is the own station. The seconds must agree with the clock time, here 12 * 3600 for
  // noon, because tests move the seconds forward to age a held-back fix.
  NmeaParserTest() {
    tables.plist[0].Assign("N0CALL    251200 @251200/4800.00N/01100.00E>000/000");
    moment.pc = {2026, 12, 25, 12, 0, 0};
    moment.seconds = 12 * 3600.0;
    moment.day_time_field = "251200 ";
    moment.own_time_stamp = "251200/";
  }

  // The flag after the callsign marks the line as coming from the own GPS. The callsign alone does
  // not do that: the same call passed through Remote gives no vehicle heading.
  NmeaOutcome Own(std::string_view line) {
    return parser.Parse({line, 0, "N0CALL", true, false}, moment, fix_taken);
  }
  // The offset is where the sentence starts within the packet, 0 when the packet is nothing but
  // the sentence.
  NmeaOutcome Remote(std::string_view line, std::string_view call, long offset = 0) {
    return parser.Parse({line, offset, call, false, false}, moment, fix_taken);
  }
  // Drops the blanks that fill the record to its full width, so that rows can be compared with
  // short literals.
  std::string Record(const NmeaOutcome& out) { return std::string(out.record.Trimmed()); }

  Tables tables;
  PendingOwnUpdate pending;
  Settings settings;
  GpsError gps_error;
  NmeaParser parser{tables, pending, settings, gps_error};
  NmeaMoment moment;
  bool fix_taken = false;
};

const std::string kGga = Sum("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const std::string kRmc = Sum("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");

// Own sentences, one per row: what the parser makes of good, truncated, corrupted and fixless
// lines.
TEST_F(NmeaParserTest, OwnSentences) {
  struct Case {
    const char* name;
    std::string line;
    NmeaFault fault;
    const char* record;  // the new record; "" when none
  };
  // In the first row 123519 becomes 251235z: the day is the moment's 25 and the seconds are
  // dropped. 4807.038 is cut, not rounded, to 4807.03, and 545.4 m is 1789.4 feet, written 001789.
  // A GLL record carries the own time stamp instead of the sentence's time. A sentence may end
  // right after the satellite count and still give a position, but without an altitude.
  const Case cases[] = {
      {"good GGA", kGga, NmeaFault::kNone,
       "N0CALL    251200 @251235z4807.03N/01131.00E>GGA/NUL/KOVA/good GGA FIX/A=001789"},
      {"GGA without a checksum", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,,,,",
       NmeaFault::kNone,
       "N0CALL    251200 @251235z4807.03N/01131.00E>GGA/NUL/KOVA/good GGA FIX/A=001789"},
      {"GGA of several systems", Sum("$GNGGA,123519,4807.038,S,01131.000,W,2,08,0.9,0,M,,,,"),
       NmeaFault::kNone,
       "N0CALL    251200 @251235z4807.03S/01131.00W>GGA/NUL/KOVA/Last gps fix/A=000000"},
      {"GGA ending after the satellite count", Sum("$GPGGA,123519,4807.038,N,01131.000,E,1,08"),
       NmeaFault::kNone, "N0CALL    251200 @251235z4807.03N/01131.00E>GGA/NUL/KOVA/PACCOMM  3.1"},
      {"GGA without time", Sum("$GPGGA,,4807.038,N,01131.000,E,1,08"), NmeaFault::kNone,
       "N0CALL    251200 *******/4807.03N/01131.00E>GGA/NUL/KOVA/PACCOMM  3.1"},
      {"GGA short decimals", Sum("$GPGGA,123519,4807.0,N,01131.0,E,1,08"), NmeaFault::kNone,
       "N0CALL    251200 @251235z4807.00N/01131.00E>GGA/NUL/KOVA/PACCOMM  3.1"},
      {"GGA no fix", Sum("$GPGGA,123519,,,,,0,00,,,M,,M,,"), NmeaFault::kBadPosition, ""},
      {"GGA cut in the latitude", "$GPGGA,123519,480", NmeaFault::kBadPosition, ""},
      {"GGA cut after the name", "$GPGGA", NmeaFault::kNotTaken, ""},
      {"GGA bad hemisphere", Sum("$GPGGA,123519,4807.038,X,01131.000,E,1,08"),
       NmeaFault::kBadPosition, ""},
      {"GGA bad checksum", "$GPGGA,123519,4807.038,N,01131.000,E,1,08*00", NmeaFault::kBadChecksum,
       ""},
      {"GGA checksum cut short", "$GPGGA,123519,4807.038,N,01131.000,E,1,08*4",
       NmeaFault::kBadChecksum, ""},
      {"unknown talker", Sum("$XXGGA,123519,4807.038,N,01131.000,E,1,08"),
       NmeaFault::kUnknownTalker, ""},
      {"good RMC", kRmc, NmeaFault::kNone,
       "N0CALL    251200 @251235z4807.03N/01131.00E>084/022/KOVA/good RMC Fix"},
      {"Galileo RMC", Sum("$GARMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,,"),
       NmeaFault::kNone, "N0CALL    251200 @251235z4807.03N/01131.00E>084/022/KOVA/good RMC Fix"},
      {"RMC without speed and course", Sum("$GPRMC,123519,A,4807.038,N,01131.000,E,,,230394"),
       NmeaFault::kNone, "N0CALL    251200 @251235z4807.03N/01131.00E>NUL/NUL/KOVA/good RMC Fix"},
      {"RMC void", Sum("$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,,"),
       NmeaFault::kBadPosition, ""},
      {"RMC cut in the longitude", "$GPRMC,123519,A,4807.038,N,0113", NmeaFault::kBadPosition, ""},
      {"good GLL", Sum("$GPGLL,4916.45,N,12311.12,W,225444,A"), NmeaFault::kNone,
       "N0CALL    251200 @251200/4916.45N/12311.12W>GLL/NUL/KOVA/Last GLL fix"},
      {"GLL cut short", "$GPGLL,4916.45,N,123", NmeaFault::kBadPosition, ""},
      {"lone VTG", Sum("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K"), NmeaFault::kNotTaken, ""},
  };
  for (const Case& c : cases) {
    // Each row must start a new burst: a flag left set would refuse the next GGA, and a GGA still
    // pending could be completed by the lone VTG row.
    fix_taken = false;
    pending = {};
    const NmeaOutcome out = Own(c.line);
    EXPECT_EQ(out.fault, c.fault) << c.name;
    EXPECT_EQ(out.position ? Record(out) : std::string(), c.record) << c.name;
  }
}

// With the error check on, the own fix feeds the running error before it is held back, and
// another station's fix is held back already corrected by it.
TEST_F(NmeaParserTest, TheGpsErrorCheckTracksOwnFixesAndCorrectsOthers) {
  // Longitudes count west as positive here, so the eastern reference is negative.
  settings.gps_error_check = true;
  settings.reference_lat_deg = 48 + 7.0 / 60;      // 4807.00N
  settings.reference_lon_deg = -(11 + 31.0 / 60);  // 01131.00E
  moment.cos_latitude = 0.67;
  // 4807.120 lies 0.12 minutes, or 0.002 degrees, north of the reference. The error is reference
  // minus measured, and half of it counts after the first fix, hence -0.001.
  const NmeaOutcome own = Own(Sum("$GPGGA,123519,4807.120,N,01131.000,E,1,08,0.9,0,M,,,,"));
  ASSERT_TRUE(own.own_gps_error);
  EXPECT_TRUE(own.own_gps_error->warning) << "0.002 degrees north: 0.001 after one fix";
  EXPECT_NEAR(gps_error.lat_deg, -0.001, 1e-6);
  EXPECT_EQ(pending.record.Mid(26, 18), "4807.12N/01131.00E") << "the own fix as measured";

  fix_taken = false;
  const NmeaOutcome other = Remote(kGga, "W1ABC-9");
  ASSERT_TRUE(other.corrected_position);
  EXPECT_FALSE(other.own_gps_error);
  // An error of -0.001 degrees is -0.06 minutes, so 4807.038 becomes 4806.978 and is cut to
  // 4806.97.
  EXPECT_EQ(pending.record.Mid(26, 18), "4806.97N/01131.00E");

  settings.reference_lat_deg = 0;  // no reference: nothing is checked
  // With the flag still set the GGA would be refused, and a missing error would then prove nothing
  // about the reference.
  fix_taken = false;
  EXPECT_FALSE(Own(kGga).own_gps_error);
}

// A GGA has no course or speed, so its record waits in pending under index 0, the own entry,
// marked with the time it came. The VTG then fills columns 45 to 51 and makes the update due.
TEST_F(NmeaParserTest, GgaIsHeldBackAndVtgCompletesIt) {
  const NmeaOutcome gga = Own(kGga);
  EXPECT_FALSE(gga.updated);
  EXPECT_TRUE(fix_taken);
  EXPECT_EQ(pending.index, 0);
  EXPECT_EQ(pending.mark_s, moment.seconds);
  EXPECT_EQ(pending.record, gga.record);

  EXPECT_EQ(Own(kGga).fault, NmeaFault::kNotTaken) << "a second GGA in the burst";

  // One second after the mark is still in time; the next test shows that 2.5 seconds is not.
  moment.seconds += 1.0;
  const NmeaOutcome vtg = Own(Sum("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K"));
  EXPECT_TRUE(vtg.update_due);
  EXPECT_TRUE(vtg.fix_complete);
  // Both values are cut, not rounded: 054.7 gives 054 and 005.5 gives 005.
  EXPECT_EQ(pending.record.Mid(45, 7), "054/005");

  Own(kGga);  // the burst ended: a new one takes a position
  fix_taken = true;
  // The empty field must still be counted, or the knots, fifth after the name, would be read from
  // the wrong place.
  EXPECT_TRUE(Own(Sum("$GNVTG,090.0,T,,M,018.0,N,033.3,K")).update_due);
  EXPECT_EQ(pending.record.Mid(45, 7), "090/018") << "an empty magnetic course";
}

TEST_F(NmeaParserTest, VtgTooLateOrCutShort) {
  Own(kGga);
  moment.seconds += 2.5;
  const NmeaOutcome late = Own(Sum("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K"));
  // A late VTG ends the burst but leaves the held record as the GGA wrote it.
  EXPECT_TRUE(late.fix_complete);
  EXPECT_FALSE(late.update_due);
  EXPECT_EQ(pending.record.Mid(45, 7), "GGA/NUL");

  // This puts the clock 0.5 seconds after the mark. The record is still pending, so a VTG can
  // complete it, and one cut before its knots writes VTG/ERR in place of numbers.
  moment.seconds -= 2.0;
  fix_taken = true;
  EXPECT_TRUE(Own("$GPVTG,054.7,T").update_due);
  EXPECT_EQ(pending.record.Mid(45, 7), "VTG/ERR");
}

// An RMC brings its own course and speed, so nothing is held back and the pending index stays at
// -1. The setting replaces the speed, which would otherwise read 022.
TEST_F(NmeaParserTest, RmcAppliesAtOnceAndQrtShows) {
  settings.qrt = true;
  const NmeaOutcome out = Own(kRmc);
  EXPECT_TRUE(out.updated);
  EXPECT_TRUE(out.fix_complete);
  EXPECT_EQ(out.record.Mid(45, 7), "084/QRT");
  EXPECT_EQ(pending.index, -1);
}

// Opposite signs of one number choose opposite sentences. Each refusal is paired with the same
// sentence being taken from another station.
TEST_F(NmeaParserTest, SentenceChoiceAppliesToTheOwnStationOnly) {
  settings.nmea_sentence_choice = 7;  // GGA only
  EXPECT_EQ(Own(kRmc).fault, NmeaFault::kNotTaken);
  EXPECT_TRUE(Remote(kRmc, "W1AW-9").updated);
  settings.nmea_sentence_choice = -7;  // RMC only
  EXPECT_EQ(Own(kGga).fault, NmeaFault::kNotTaken);
  EXPECT_TRUE(Remote(kGga, "W1AW-9").position);
}

TEST_F(NmeaParserTest, OtherStationsGetTheirSsidSymbolAndRawMarks) {
  const NmeaOutcome out = Remote(kRmc, "W1AW-9");
  // Index 0 belongs to the own station, so a new callsign must land above it.
  EXPECT_GT(out.index, 0);
  EXPECT_EQ(tables.plist[static_cast<std::size_t>(out.index)].Mid(1, 9), "W1AW-9   ");
  EXPECT_EQ(out.record.Mid(1, 9), "W1AW-9   ");
  EXPECT_EQ(out.record.At(44), '>');
  EXPECT_EQ(out.record.At(18), '@');
  EXPECT_EQ(out.record.Mid(52, 5), "/KOVA");

  // The leading text is 8 characters long, so offset 8 points at the "$". A sentence found behind
  // other text gets "/" as its report type and "/raw*" in its comment.
  const std::string packet = "comment " + kRmc;
  const NmeaOutcome raw = Remote(packet, "W1AW-9", 8);
  EXPECT_EQ(raw.record.At(18), '/');
  EXPECT_EQ(raw.record.Mid(52, 5), "/raw*");
}

// SSID n picks the nth of the 15 characters, so -9 gives ">" and -15 gives "v". Anything that is
// not a number from 1 to 15 falls back to "/".
TEST(SsidSymbol, OnlySsidsOneToFifteenPickASymbol) {
  const std::string symbols = "aUfbYX's>SOjRkv";
  struct Case {
    const char* call;
    char symbol;
  };
  const Case cases[] = {{"N0CALL", '/'},    {"N0CALL-1", 'a'}, {"N0CALL-9", '>'},
                        {"N0CALL-15", 'v'}, {"N0CALL-0", '/'}, {"N0CALL-16", '/'},
                        {"N0CALL-99", '/'}, {"N0CALL-X", '/'}, {"N0CALL-", '/'},
                        {"N0CALL-123", '/'}};
  for (const Case& c : cases) EXPECT_EQ(SsidSymbol(c.call, symbols), c.symbol) << c.call;
}

// The heading goes into the course columns of the own record, cut from 238.5 to 238. Another
// station's heading is refused and leaves those columns alone.
TEST_F(NmeaParserTest, HeadingOnlyFromTheOwnGps) {
  EXPECT_EQ(Own(Sum("$HCHDM,238.5,M")).fault, NmeaFault::kNone);
  EXPECT_EQ(tables.plist[0].Mid(45, 3), "238");
  EXPECT_EQ(Remote(Sum("$HCHDM,100.0,M"), "W1AW-9").fault, NmeaFault::kNotTaken);
  EXPECT_EQ(tables.plist[0].Mid(45, 3), "238");
  EXPECT_EQ(Own("$HCHDM,").fault, NmeaFault::kBadPosition);
}

// The own vehicle's heading: every own HDM; a VTG or RMC course only above 2 knots; never what
// another station sends, nor an own callsign relayed over the air.
TEST_F(NmeaParserTest, TheOwnVehicleHeadingComesFromTheOwnGps) {
  EXPECT_EQ(Own(Sum("$HCHDM,238.5,M")).own_heading_deg, 238);
  EXPECT_EQ(Own(kRmc).own_heading_deg, 84) << "22 knots";
  EXPECT_FALSE(
      Own(Sum("$GPRMC,123519,A,4807.038,N,01131.000,E,001.9,084.4,230394,,")).own_heading_deg)
      << "below 2 knots";
  EXPECT_FALSE(Remote(kRmc, "W1AW-9").own_heading_deg);
  EXPECT_FALSE(Remote(kRmc, "N0CALL").own_heading_deg) << "the own call relayed";
  // The RMC lines above belong to an earlier burst. The GGA has to be taken here, or the VTG would
  // have no fix to complete.
  fix_taken = false;
  Own(kGga);
  EXPECT_EQ(Own(Sum("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K")).own_heading_deg, 54);
  fix_taken = false;
  Own(kGga);
  EXPECT_FALSE(Own(Sum("$GPVTG,054.7,T,034.4,M,001.0,N,001.8,K")).own_heading_deg);
}

TEST_F(NmeaParserTest, AltitudeSentencesAndFeet) {
  // 120.5 m is 395.3 feet, cut to 395, while a value already in feet is only padded to six digits.
  EXPECT_EQ(AltitudeText("120.5", "M"), "/A=000395");
  EXPECT_EQ(AltitudeText("1234", "f"), "/A=001234");
  Own(Sum("$PGRMZ,120.5,M,3"));
  // The altitude has a fixed place at column 70, even though the rest of the record ends at column
  // 51.
  EXPECT_EQ(tables.plist[0].Mid(70, 9), "/A=000395");
  EXPECT_EQ(Own("$PGRMZ,").fault, NmeaFault::kBadPosition);
}

TEST(NmeaScanner, NeverReadsPastTheSentence) {
  NmeaScanner scan("$GPGGA,1,,2*55");
  scan.NextField();
  EXPECT_EQ(scan.Field(), "1");
  EXPECT_FALSE(scan.Error());
  scan.NextField();
  EXPECT_TRUE(scan.Error()) << "an empty field";
  // The empty field's error is cleared first so that the next move starts without it. The "*" ends
  // the last field, which therefore reads "2" and not "2*55".
  scan.ClearError();
  scan.NextField();
  EXPECT_EQ(scan.Field(), "2");
  scan.NextField();
  EXPECT_TRUE(scan.Error()) << "no further comma";
  EXPECT_EQ(scan.Field(), "");
  EXPECT_EQ(scan.At(scan.End() + 1), '\0');
  scan.MoveTo(500);
  scan.NextField();
  EXPECT_TRUE(scan.Error()) << "a position outside the sentence restarts at 1";
}

}  // namespace
}  // namespace station::gps
