/*
 * Turns typed answers and map distances into the fixed-width text a station record stores, and
 * finds the column where a record's comment begins. The functions keep no state; AreaSizesOf
 * supplies the sizes that AreaColumns encodes.
 */
#include "station/objects/record_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/basic_string.h"

namespace station {
namespace {

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", std::clamp(value, 0, 99));
  return text;
}

int Size(double degrees) {
  // The square root squeezes large distances into few digits: 0.1 degree gives floor(sqrt(151)) =
  // 12, and no distance still gives 1.
  return static_cast<int>(std::floor(std::sqrt(std::fabs(degrees) * 1500 + 1)));
}

}  // namespace

int CommentStart(const common::Record80& r) {
  const char c48 = r.At(48);
  // A "1" here is the first digit of an area colour from 10 to 15.
  if (c48 == '/' || c48 == '@' || c48 == '1') return 53;
  if (r.Mid(45, 3) == "Pwr" || r.Mid(45, 3) == "PHG") return 53;
  if (r.At(44) == '\\') return 53;
  return 45;
}

std::string ThreeDigits(const std::string& answer) {
  return std::string(common::Right("000" + answer, 3));
}

AreaSizes AreaSizesOf(const MapView& view) {
  const int a = Size(view.centre_latitude - view.cursor_latitude);
  const int b = Size(view.centre_longitude - view.cursor_longitude);
  return {std::min(a, 99), std::min(b, 99), a >= 99 || b >= 99};
}

std::string AreaColumns(int shape, int a, int colour, int b) {
  // Both colour forms take two columns, so the result is seven long: 412/412 for colour 4, 4121212
  // for colour 12.
  const std::string colour_text =
      colour < 10 ? "/" + std::to_string(colour) : std::to_string(colour);
  return std::to_string(shape) + TwoDigits(a) + colour_text + TwoDigits(b);
}

int AreaShape(const std::string& answer) {
  if (answer == "B") return 4;
  if (answer == "C") return 0;
  if (answer == "L") return 1;
  if (answer == "T") return 3;
  return -1;
}

int AreaColour(const std::string& answer) {
  const std::string t(common::Trim(answer));
  if (t.empty()) return 5;
  // Length and digits are checked before stoi, so it cannot throw.
  if (t.size() > 2 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  const int colour = std::stoi(t);
  return colour <= 15 ? colour : -1;
}

std::string TypedStamp(const std::string& answer) {
  const bool zulu = !answer.empty() && (answer.back() == 'z' || answer.back() == 'Z');
  return std::string(common::Right("000000" + answer, zulu ? 7 : 6));
}

}  // namespace station
