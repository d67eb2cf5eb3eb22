// The PHG and DFS texts of a station record and the range they describe.
//
//   "PHG3130/"   columns 45-52: power 9 W (3 x 3), height 20 ft (10 x 2^1), gain 3 dB, omni
//   "DFS5130/"   the same for a signal heard at strength 5
//
// Every digit is one character 0-9, whatever was typed, so the text keeps its columns.
#pragma once

#include <string>
#include <string_view>

#include "common/fixed_text.h"

namespace station {

// The four digits of a PHG (or DFS) text.
struct PhgDigits {
  int first = 3;  // power (PHG) or signal strength (DFS)
  int height = 1;
  int gain = 3;
  int direction = 0;
};

// The digits the questions' answers give. A power below 1 W (or a negative one) is the lowest
// power digit, 1; the height digit of a height up to 10 ft is 0, and above
// INT(log2(height / 10) + 0.5) at most 9; gain and direction below 1 become 0.
int PowerDigit(double watts);
int StrengthDigit(double strength);
int HeightDigit(double feet);
int GainDigit(double db);
int DirectionDigit(double degrees);

// "PHG" or "DFS" and the four digits: "PHG3130".
std::string PhgText(std::string_view kind, const PhgDigits& digits);

// Writes the text and "/" into columns 45-52. A course/speed or comment that began at column 45
// (neither "PHG" nor "DFS" there, and no "/" in column 48) first moves to column 53. Area
// objects (symbol "l") keep their record as it is.
void PutPhgText(common::Record80& record, std::string_view kind, const PhgDigits& digits);

// What a PHG text says on the map.
struct PhgRange {
  double range_miles = 0;
  double direction_deg = 0;  // 0 omni
};
// From the four digits of a "PHGphgd" or "DFSshgd" text; `power_w` is the power to use (the
// callers decide it: p squared, 10 for other stations and in DFS plots, ...).
PhgRange RangeOfPhg(std::string_view text, double power_w);
// The power a PHG text itself gives: p squared, 0.8 when that is below 1.
double PhgPower(std::string_view text);

// The circle's centre, moved range / 3 miles toward the directivity: offsets in degrees north
// and west (both 0 for an omni text).
struct PhgOffset {
  double north_deg = 0;
  double west_deg = 0;
};
PhgOffset PhgCentreOffset(const PhgRange& range, double cos_latitude);

// The circle radius in pixels.
double PhgRadiusPixels(double range_miles, double pixels_per_degree);

}  // namespace station
