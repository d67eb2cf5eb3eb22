/*
 * Checks the GGA and VTG sentences made from a chosen station's record. Position, course, speed
 * and altitude come from the record's columns, while the time comes from the clock passed in,
 * shifted by the zone.
 */
#include "station/gps/selected_station.h"

#include <gtest/gtest.h>

namespace station::gps {
namespace {

common::Record80 Rec(std::string_view text) {
  common::Record80 r;
  r.Assign(text);
  return r;
}

TEST(SelectedStationNmeaTest, SentencesOfTheChosenStation) {
  struct Case {
    const char* what;
    const char* record;
    platform::DateTime now;
    double zone_h;
    const char* gga;
    const char* vtg;  // "" for none
  };
  // The "/A=" fills columns 75 to 77, leaving three of the six altitude columns: "12" and the
  // blank in column 80. The string needs a name because the table keeps a pointer into it.
  const std::string cut_altitude = std::string(74, ' ') + "/A=12";
  // The hour wraps both ways: 3 - 5 gives 22 and 22 + 3 gives 1. Seconds of 42.7 are cut to 42,
  // and the 1230z in the records is not used.
  const Case cases[] = {
      {"zone -5 at 03:15:42: the hour goes round to 22",
       "W3ABC-9   251230 @251230z3853.71N/07702.18W>090/025/A=000420 mobile",
       {2026, 12, 25, 3, 15, 42.7},
       -5,
       "$GPGGA,221542,3853.71,N,07702.18,W,1,,,000420,F,,,,\r\n",
       "$GPVTG,090,T,,M,025,N,,K\r\n"},
      {"zone -5 at 14:15:42",
       "W3ABC-9   251230 @251230z3853.71N/07702.18W>090/025/A=000420",
       {2026, 12, 25, 14, 15, 42},
       -5,
       "$GPGGA,091542,3853.71,N,07702.18,W,1,,,000420,F,,,,\r\n",
       "$GPVTG,090,T,,M,025,N,,K\r\n"},
      {"zone +3 at 22:00:00: past midnight",
       "W3ABC     251230 @251230z3853.71N/07702.18W-",
       {2026, 12, 25, 22, 0, 0},
       3,
       "$GPGGA,010000,3853.71,N,07702.18,W,1,,,,F,,,,\r\n",
       ""},
      {"south and east still say N and W; no altitude, no VTG for a plain comment",
       "VK2XYZ    251230 @251230z3354.00S\\15112.00E>090/025 going home",
       {2026, 12, 25, 12, 0, 5},
       0,
       "$GPGGA,120005,3354.00,N,15112.00,W,1,,,,F,,,,\r\n",
       ""},
      {"an altitude before column 45 is not one",
       "/A=123456 251230 @251230z3853.71N/07702.18W>",
       {2026, 12, 25, 12, 0, 0},
       0,
       "$GPGGA,120000,3853.71,N,07702.18,W,1,,,,F,,,,\r\n",
       ""},
      {"an altitude cut by the record's end",
       cut_altitude.c_str(),
       {2026, 12, 25, 12, 0, 0},
       0,
       "$GPGGA,120000,       ,N,        ,W,1,,,12 ,F,,,,\r\n",
       ""},
  };
  for (const Case& c : cases) {
    const SelectedStationSentences out = SelectedStationNmea(Rec(c.record), c.now, c.zone_h);
    EXPECT_EQ(out.gga, c.gga) << c.what;
    EXPECT_EQ(out.vtg.value_or(""), c.vtg) << c.what;
  }
}

}  // namespace
}  // namespace station::gps
