/*
 * Turns single lines of a raw NMEA file into record lines under one fixed clock. A usable GGA, RMC
 * or VTG gets record columns put in front of the unchanged sentence; each of the other rows must
 * come back exactly as it went in, so a file with mixed content loses nothing.
 */
#include "station/gps/nmea_replay.h"

#include <gtest/gtest.h>

#include "station/gps/testing/nmea_checksum.h"

namespace station::gps {
namespace {

using testing::Sum;

TEST(NmeaReplayTest, LinesOfARawNmeaFile) {
  const NmeaReplayClock clock{{2026, 12, 25, 12, 0, 0}, "251200 ", true, 0};
  // Ten blanks stand where a callsign would be and the day and time fill columns 11 to 17, which
  // puts the "@" of a position in column 18.
  const std::string lead = std::string(10, ' ') + "251200 ";
  struct Case {
    const char* what;
    std::string line;
    std::string record;  // "" when the line stays as it is
  };
  const std::string rmc = Sum("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,,");
  const std::string gga = Sum("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,,,,");
  const std::string gn = Sum("$GNGGA,123519,3853.71,S,07702.18,W,1,08,0.9,0,M,,,,");
  const std::string vtg = Sum("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K");
  const std::string no_time = Sum("$GPGGA,,4807.038,N,01131.000,E,1,08");
  const std::string rmc_no_course = Sum("$GPRMC,123519,A,4807.038,N,01131.000,E,,,230394");
  // 123519 on the clock's day 25 gives 251235z. A VTG has no position, so 054/005 follows the lead
  // directly. An RMC with empty course and speed says NUL/NUL, whereas a GGA, which has no such
  // fields, adds nothing after the position.
  const Case cases[] = {
      {"RMC", rmc, lead + "@251235z4807.03N/01131.00E/084/022" + rmc},
      {"GGA: no course or speed", gga, lead + "@251235z4807.03N/01131.00E/" + gga},
      {"several systems", gn, lead + "@251235z3853.71S/07702.18W/" + gn},
      {"VTG: course and speed only", vtg, lead + "054/005" + vtg},
      {"GGA without time", no_time, lead + "*******/4807.03N/01131.00E/" + no_time},
      {"RMC without course and speed", rmc_no_course,
       lead + "@251235z4807.03N/01131.00E/NUL/NUL" + rmc_no_course},
      {"void RMC", Sum("$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,,"), ""},
      {"GGA without a fix", Sum("$GPGGA,123519,,,,,0,00,,,M,,M,,"), ""},
      {"cut in the latitude", "$GPGGA,123519,480", ""},
      {"bad checksum", "$GPGGA,123519,4807.038,N,01131.000,E,1,08*00", ""},
      {"VTG without its knots", Sum("$GPVTG,054.7,T,034.4,M"), ""},
      {"another sentence", Sum("$GPGSV,1,1,01,07,30,000,40"), ""},
      {"an unknown talker", Sum("$XXGGA,123519,4807.038,N,01131.000,E,1,08"), ""},
      {"not a sentence", "hello", ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    const std::string want = c.record.empty() ? c.line : c.record;
    EXPECT_EQ(NmeaLineToRecord(c.line, clock), want) << c.what;
  }
}

}  // namespace
}  // namespace station::gps
