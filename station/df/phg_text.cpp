/*
 * Converts antenna and signal answers into the one-digit codes of a PHG or DFS text, and such a
 * text back into a range circle. The digit functions supply PhgText, whose result PutPhgText
 * places in the record; RangeOfPhg and PhgCentreOffset go the other way. The codes are coarse: 50
 * watts become 7, which PhgPower reads as 49.
 */
#include "station/df/phg_text.h"

#include <algorithm>
#include <cmath>

#include "common/basic_string.h"

namespace station {
namespace {

constexpr int kMaxDigit = 9;
constexpr double kDegreesPerRadian = 57.3;
constexpr double kMilesPerDegree = 60;
constexpr double kRangeUnitsPerDegree = 51;

// A whole number as the one digit the text has room for: its digits without a sign, at most 9.
int OneDigit(double value) {
  if (!std::isfinite(value)) return kMaxDigit;
  return static_cast<int>(std::min(std::fabs(std::trunc(value)), static_cast<double>(kMaxDigit)));
}

int DigitAt(std::string_view text, long col) {
  const char c = common::CharAt(text, col);
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace

int PowerDigit(double watts) {
  if (!(watts >= 0)) return 1;  // negative (or no number): the lowest power
  return OneDigit(std::floor(std::sqrt(watts)));
}

int StrengthDigit(double strength) {
  if (!(strength >= 0)) return 0;
  return OneDigit(std::floor(strength));
}

int HeightDigit(double feet) {
  if (!(feet > 0)) return 0;
  // Rounds to the nearest doubling of 10 feet: 30 feet give 2.08 and so digit 2, which RangeOfPhg
  // reads as 40 feet.
  return OneDigit(std::floor(std::log2(feet / 10) + 0.5));
}

int GainDigit(double db) {
  if (!(db >= 1)) return 0;
  return OneDigit(db);
}

int DirectionDigit(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  // North must become 8 because 0 means omni: 350 degrees give 8, while 10 degrees give 0.
  const double d = std::trunc(degrees / 45 + 0.5);
  if (d < 1) return 0;
  return OneDigit(d);
}

std::string PhgText(std::string_view kind, const PhgDigits& digits) {
  std::string text(kind.substr(0, 3));
  for (const int d : {digits.first, digits.height, digits.gain, digits.direction}) {
    text += static_cast<char>('0' + std::clamp(d, 0, kMaxDigit));
  }
  return text;
}

void PutPhgText(common::Record80& record, std::string_view kind, const PhgDigits& digits) {
  if (record.At(44) == 'l') return;
  const std::string_view head = record.Mid(45, 3);
  if (head != "PHG" && head != "DFS" && record.At(48) != '/') {
    // The text is copied first because its old and new columns overlap.
    const std::string moved(record.From(45));
    record.Put(53, moved);
  }
  record.Put(45, PhgText(kind, digits) + "/");
}

double PhgPower(std::string_view text) {
  const double p = DigitAt(text, 4);
  return p * p < 1 ? 0.8 : p * p;
}

PhgRange RangeOfPhg(std::string_view text, double power_w) {
  const double height_ft = 10 * std::pow(2.0, DigitAt(text, 5));
  const double gain = std::pow(10.0, DigitAt(text, 6) / 10.0);
  PhgRange out;
  // Digit 9 would mean 405 degrees, so it is held at 360.
  out.direction_deg = std::min(DigitAt(text, 7) * 45.0, 360.0);
  // For "PHG3130" at 9 watts, 20 feet and a gain factor of about 2 give roughly 6.2 miles.
  out.range_miles = std::sqrt(2 * height_ft * std::sqrt(power_w * gain / 20));
  return out;
}

PhgOffset PhgCentreOffset(const PhgRange& range, double cos_latitude) {
  PhgOffset out;
  if (range.direction_deg == 0) return out;
  const double distance = range.range_miles / 3;
  const double a = range.direction_deg / kDegreesPerRadian;
  out.north_deg = std::cos(a) * distance / kMilesPerDegree;
  // Degrees of longitude narrow with latitude; a cosine of 0 is replaced to avoid dividing by it.
  const double scale = cos_latitude != 0 ? cos_latitude : 1;
  out.west_deg = -std::sin(a) * distance / (kMilesPerDegree * scale);
  return out;
}

double PhgRadiusPixels(double range_miles, double pixels_per_degree) {
  return range_miles * pixels_per_degree / kRangeUnitsPerDegree;
}

}  // namespace station
