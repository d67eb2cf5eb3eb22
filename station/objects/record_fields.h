// The fields of a station record the editor writes: the comment start, course and speed
// texts, the area object's sizes and encoding, and the typed day-time stamp.
#pragma once

#include <string>

#include "common/fixed_text.h"
#include "station/maps/map_view.h"

namespace station {

// Column where the comment starts: 53 after a course and speed field (column 48 "/", "@" or
// "1"), after "Pwr" or "PHG" in columns 45-47 and for the DF symbol; 45 otherwise.
int CommentStart(const common::Record80& record);
// "000" + the answer, cut to its last three characters.
std::string ThreeDigits(const std::string& answer);

// Latitude and longitude sizes of an area object from the view centre to the cursor, each at
// most 99; `truncated` tells when either was cut.
struct AreaSizes {
  int a = 0;
  int b = 0;
  bool truncated = false;
};
AreaSizes AreaSizesOf(const MapView& view);
// Columns 45-51 of an area object: shape digit and a, then "/" and the colour digit (0-9) or
// the two colour digits (10-15), then b.
std::string AreaColumns(int shape, int a, int colour, int b);
// The shape for an area type answer (B 4, C 0, L 1, T 3; -1 for any other), before the fill.
int AreaShape(const std::string& answer);
// A colour answer: empty means 5; -1 when it is not a whole number from 0 to 15.
int AreaColour(const std::string& answer);

// A DAY-TIME answer other than "" and "S": "000000" + the answer cut to its last 7
// characters when it ends in "z" or "Z", to its last 6 otherwise.
std::string TypedStamp(const std::string& answer);

}  // namespace station
