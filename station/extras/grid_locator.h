// The Maidenhead locator of a position: two field letters (20 x 10 degrees), two square digits
// (2 x 1 degrees) and two subsquare letters in lower case (5' x 2.5'), longitude first.
//
//   GridLocatorOf(38.9, 77.5) -> "FM18gv"     (77.5 W, 38.9 N)
//
// The other direction, a locator report to a position, is the decoder's ParseGdSq.
#pragma once

#include <string>

namespace station {

// Latitude north positive, longitude west positive. A position off the globe gives the
// locator of the nearest edge; one that is not a number gives "".
std::string GridLocatorOf(double latitude, double longitude_west);

}  // namespace station
