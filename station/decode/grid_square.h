// The grid-square decoder: a Maidenhead locator report turned into a position text.
//
//   ParseGdSq("[FM18]hello", 0, "ABCD")  -> position "3813.  N/07616.  W",
//                                            symbol_and_comment "qhello" + 36 dots, precision 128
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace station {

struct GridSquareResult {
  std::string position;            // 18 characters, or empty when the locator is not valid
  std::string symbol_and_comment;  // symbol character and comment ("c" when not valid)
  int precision = 0;               // 128 four-character, 8 six-character
  double latitude = 0;             // degrees, north positive
  double longitude = 0;            // degrees, west positive
};

// The locator report starts at character grid_start + 1 of `text`. `spread_callsign` (at least
// four characters; shorter ones are padded with blanks) moves the position off the exact grid
// point. `morse`, when given, is sent the four locator characters of a valid report.
GridSquareResult ParseGdSq(std::string_view text, long grid_start, std::string_view spread_callsign,
                           const std::function<void(std::string_view)>& morse = {});

// The 18-character position text of a latitude (north positive) and longitude (west positive):
// DDMM.mmN/DDDMM.mmW, hundredths of a minute rounded.
std::string FormatPositionText(double latitude, double longitude_west);

}  // namespace station
