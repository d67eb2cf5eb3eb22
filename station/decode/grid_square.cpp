/*
 * Turns a bracketed locator into a fixed-width position text. ParseGdSq reads its letters and
 * digits as degrees, shifts the point by the callsign's character codes, and picks comment and
 * precision by whether the locator closes after four characters. FormatPositionText then prints
 * the result, and decimals finer than the locator are blanked.
 */
#include "station/decode/grid_square.h"

#include <cmath>
#include <cstdio>

#include "common/basic_string.h"
#include "station/channel/position_text.h"

namespace station {
namespace {

int Code(char c) {
  // Through unsigned char, bytes above 127 stay positive in the arithmetic below, even where char
  // is signed.
  return static_cast<unsigned char>(c);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Degrees and minutes with hundredths, rounded as a whole so 59.999' never prints as 60'.
std::string DegreesMinutes(double value, int degree_digits) {
  return channel::DegreesMinutesText(value, degree_digits);
}

std::string ThreeDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%03d", value);
  return buffer;
}

}  // namespace

std::string FormatPositionText(double latitude, double longitude_west) {
  return DegreesMinutes(latitude, 2) + (latitude < 0 ? "S" : "N") + "/" +
         DegreesMinutes(longitude_west, 3) + (longitude_west < 0 ? "E" : "W");
}

GridSquareResult ParseGdSq(std::string_view text, long grid_start, std::string_view spread_callsign,
                           const std::function<void(std::string_view)>& morse) {
  GridSquareResult out;
  // What is typed fills the template from the left; the rest of it, upper-cased like the
  // typed part, completes the locator at the middle of what was given ("[FM18" is FM18LL).
  std::string g = "[JJ55ll]";
  const std::string_view taken = common::Mid(text, grid_start + 1, 8);
  g.replace(0, taken.size(), taken);
  g = common::Upper(g);
  const auto at = [&g](int k) { return g[static_cast<std::size_t>(k - 1)]; };
  const std::string spread = common::PadRight(spread_callsign, 4);
  const int c1 = Code(spread[0]), c2 = Code(spread[1]), c3 = Code(spread[2]), c4 = Code(spread[3]);

  // Letter A is 180 west and each further letter lies 20 degrees east: F (70) gives 1480 - 1400 =
  // 80, and the digit 1 then makes it 78.
  double lon = 1480.0 - 20.0 * Code(at(2));
  double lat = 10.0 * Code(at(3)) - 740.0;
  bool valid = false;
  if (IsDigit(at(4)) && IsDigit(at(5))) {
    lon -= 2.0 * (at(4) - '0');
    lat += at(5) - '0';
    valid = true;
  }
  const bool four = at(6) == ']';
  if (four) {
    // FM18 with ABCD: 78 - 0.5 - 39/32 = 76.28125 west, and 38 + 21/96 = 38.21875 north.
    lon = lon - 0.5 - (c3 + c4 - 96) / 32.0;
    lat = lat + (c1 + c2 - 110) / 96.0;
    out.symbol_and_comment = "q" + std::string(common::MidFrom(text, grid_start + 7));
    out.precision = 128;
  } else {
    lon = lon - (Code(at(6)) * 5 - 325) / 60.0 - 0.02;
    lat = lat + (Code(at(7)) - 65) * 2.5 / 60.0 + 0.01;
    lon = lon - (c3 + c4 - 110) / 1200.0;
    lat = lat + (c1 + c2 - 110) / 2400.0;
    const long len = static_cast<long>(text.size());
    const long caret = common::Instr(text, "^");
    // Counts only when the first "^" is third from the end. "^A3" gives 17 - 7 = 10, so 100
    // degrees, and 3 * 3 * 100 = 900 watts; values out of range become 000.
    if (caret > 0 && caret == len - 2) {
      int heading = Code(common::CharAt(text, len - 1)) - 48;
      if (heading > 16) heading -= 7;
      const int power_digit = Code(common::CharAt(text, len)) - 48;
      const int heading_deg = heading >= 1 && heading <= 36 ? heading * 10 : 0;
      const int power_w =
          power_digit >= 1 && power_digit <= 9 ? power_digit * power_digit * 100 : 0;
      out.symbol_and_comment =
          "?" + ThreeDigits(heading_deg) + "/" + ThreeDigits(power_w) + " watts Meteor Scatter!";
    } else {
      out.symbol_and_comment = "?" + std::string(common::MidFrom(text, grid_start + 9));
    }
    out.precision = 8;
  }
  out.latitude = lat;
  out.longitude = lon;
  // The letters are not checked themselves; these limits refuse results off the globe. They also
  // hold degrees to two and three digits, which the fixed indexes below rely on.
  if (valid && std::fabs(lat) < 90 && std::fabs(lon) < 180) {
    std::string pos = FormatPositionText(lat, lon);
    if (four) {
      pos.replace(4, 3, ".  ");
      pos.replace(14, 3, ".  ");
    } else {
      pos[6] = ' ';
      pos[16] = ' ';
    }
    out.position = pos;
    if (morse) morse(common::Mid(text, grid_start + 2, 4));
    out.symbol_and_comment += std::string(36, '.');
  } else {
    // Precision, latitude and longitude stay filled in, so the empty position marks the failure.
    out.position.clear();
    out.symbol_and_comment = "c";
  }
  return out;
}

}  // namespace station
