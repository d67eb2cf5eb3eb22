// Degrees and minutes made digit by digit read exactly as the formatted print they replace.
#include "station/channel/position_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace station::channel {
namespace {

// Rounds the whole value to hundredths before splitting it, so the minutes can't read 60.00:
// 9.99999 is 59999.94 hundredths, rounds to 60000 and prints as 10 degrees 00.00.
std::string Printed(double value, int degree_digits) {
  long hundredths = std::lround(std::fabs(value) * 6000.0);
  const long degrees = hundredths / 6000;
  hundredths -= degrees * 6000;
  char buffer[64];
  // The width is only a minimum: 1234.5 keeps its four degree digits at width 2, and 0 still
  // prints one digit at width 0.
  std::snprintf(buffer, sizeof buffer, "%0*ld%02ld.%02ld", degree_digits, degrees, hundredths / 100,
                hundredths % 100);
  return buffer;
}

TEST(PositionText, DegreesMinutesReadAsPrinted) {
  const double values[] = {0,       0.0001,  1.5,    -1.5, 9.99999, 38.91867, -77.03906,
                           59.9999, 89.9999, 90,     -90,  99.5,    100.25,   179.99999,
                           -180,    180,     1234.5, 1e-9, 0.00833, 0.008333, 45.0083333};
  for (const double v : values) {
    for (const int digits : {0, 2, 3, 5}) {
      EXPECT_EQ(DegreesMinutesText(v, digits), Printed(v, digits)) << v << " " << digits;
      EXPECT_EQ(DegreesMinutesText(v, digits, 'N'), Printed(v, digits) + "N") << v;
    }
  }
  // The sign shows only in the hemisphere letter: 0.8569 of a degree is 51.414 minutes, so 51.41
  // S.
  EXPECT_EQ(LatitudeText(-33.8569), "3351.41S");
  EXPECT_EQ(LongitudeText(-7.5), "00730.00W");
}

}  // namespace
}  // namespace station::channel
