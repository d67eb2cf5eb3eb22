/*
 * Converts positions between their compressed, numeric and classic forms, and corrects classic
 * text in place. A classic position takes 19 characters from `at`: latitude 8, table 1, longitude
 * 9, symbol 1; the in-place edits keep those columns, so callers can go on using fixed offsets.
 * Compressed text goes from IsCompressedAt through Decompress to the two text writers. For classic
 * text, NormaliseClassic has to run before AddHundredths, which refuses blanks. What the columns
 * cannot hold, such as an overlay or the number of blanks, goes into PositionMarks.
 */
#include "station/channel/position_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "station/channel/base91.h"
#include "station/channel/fixed_digits.h"

namespace station::channel {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The digit columns of a latitude (DDMM.mm) or, one further, a longitude (DDDMM.mm), from the
// last one written to the first one a sender may blank.
constexpr std::array<std::size_t, 4> kBlankable = {6, 5, 3, 2};

// How many trailing digits of the text at `at` are blank (width 8 latitude, 9 longitude);
// -1 when the text is no position (a digit after a blank, a stray character).
int BlankCount(std::string_view text, std::size_t at, bool longitude) {
  const std::size_t width = longitude ? 9 : 8;
  const std::size_t shift = longitude ? 1 : 0;
  if (text.size() < at + width) return -1;
  const std::string_view t = text.substr(at, width);
  if (t[4 + shift] != '.') return -1;
  // Clearing bit 0x20 turns a lower-case letter into its capital, so "n" passes as "N".
  const char hemisphere = static_cast<char>(t[width - 1] & ~0x20);
  if (hemisphere != (longitude ? 'E' : 'N') && hemisphere != (longitude ? 'W' : 'S')) return -1;
  for (std::size_t i = 0; i < 2 + shift; ++i) {
    if (!IsDigit(t[i])) return -1;
  }
  int blanks = 0;
  for (std::size_t k = 0; k < kBlankable.size(); ++k) {
    const char c = t[kBlankable[k] + shift];
    // Blanks must run without a gap from the last digit: "4903.5 N" gives 1, while "49 3.50N"
    // fails because k is 3 and no blank has been counted.
    if (c == ' ' && blanks == static_cast<int>(k)) {
      ++blanks;
    } else if (!IsDigit(c)) {
      return -1;
    }
  }
  return blanks;
}

// The centre of the box the blanks leave: the first blanked digit is its middle ("3" for the
// tens of minutes, "5" elsewhere), the digits after it are 0.
void FillCentre(std::string& text, std::size_t at, bool longitude, int blanks) {
  const std::size_t shift = longitude ? 1 : 0;
  for (int k = 0; k < blanks; ++k) {
    const std::size_t col = kBlankable[static_cast<std::size_t>(k)];
    const bool first = k == blanks - 1;
    // Two blanks turn "4903.  " into "4903.50"; four turn "49  .  " into "4930.00".
    text[at + col + shift] = first ? (col == 2 ? '3' : '5') : '0';
  }
}

bool IsOverlay(char c) {
  return (c >= 'A' && c <= 'Z') || IsDigit(c);
}

}  // namespace

// Made digit by digit: positions are written for most received lines, and a formatted print
// of them was a good part of the decoder's time.
std::string DegreesMinutesText(double value, int degree_digits, char hemisphere) {
  // Rounding the whole value in hundredths of a minute, 6000 to the degree, lets a carry reach the
  // degrees: 49.99999 becomes 300000 and prints as "5000.00", not as 49 degrees and 60 minutes.
  long hundredths = std::lround(std::fabs(value) * 6000.0);
  const long degrees = hundredths / 6000;
  hundredths -= degrees * 6000;
  if (degrees < 0 || hundredths < 0) {
    // Only a value past what lround can hold gets here: printed as it always was.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0*ld%02ld.%02ld", degree_digits, degrees,
                  hundredths / 100, hundredths % 100);
    std::string text = buffer;
    if (hemisphere != '\0') text += hemisphere;
    return text;
  }
  char degree_text[24];
  const char* const degree_end =
      std::to_chars(degree_text, degree_text + sizeof degree_text, degrees).ptr;
  const long shown = degree_end - degree_text;
  std::string text;
  text.reserve(static_cast<std::size_t>(std::max(0, degree_digits)) + 8);
  if (degree_digits > shown) text.append(static_cast<std::size_t>(degree_digits - shown), '0');
  text.append(degree_text, static_cast<std::size_t>(shown));
  const long minutes = hundredths / 100;
  const long fraction = hundredths % 100;
  text += static_cast<char>('0' + minutes / 10);
  text += static_cast<char>('0' + minutes % 10);
  text += '.';
  text += static_cast<char>('0' + fraction / 10);
  text += static_cast<char>('0' + fraction % 10);
  if (hemisphere != '\0') text += hemisphere;
  return text;
}

bool IsTableCharacter(char c) {
  return c == '/' || c == '\\' || IsOverlay(c);
}

bool ClassicNeedsWork(std::string_view text, std::size_t at) {
  if (text.size() < at + 19) return false;
  if (IsOverlay(text[at + 8])) return true;
  // Blanked digits start with the last minute digit of either part: most positions have none.
  if (text[at + 6] != ' ' && text[at + 9 + 7] != ' ') return false;
  return BlankCount(text, at, false) > 0 || BlankCount(text, at + 9, true) > 0;
}

bool NormaliseClassic(std::string& text, std::size_t at, char forced_table, PositionMarks& marks) {
  if (text.size() < at + 19) return false;
  const int lat_blanks = BlankCount(text, at, false);
  const int lon_blanks = BlankCount(text, at + 9, true);
  const char table = text[at + 8];
  // Checked before the first write, so a refused text stays as it was.
  if (lat_blanks < 0 || lon_blanks < 0 || !IsTableCharacter(table)) return false;
  FillCentre(text, at, false, lat_blanks);
  FillCentre(text, at + 9, true, lon_blanks);
  marks.ambiguity = std::max(lat_blanks, lon_blanks);
  const char written = forced_table != '\0' ? forced_table : (table == '/' ? '/' : '\\');
  // An overlay "D" is written as "\" and kept in `marks.table`; a "\" forced to "/" is kept the
  // same way. When the character does not change, `marks.table` is not touched.
  if (table != written) marks.table = table;
  text[at + 8] = written;
  return true;
}

bool IsCompressedAt(std::string_view text, std::size_t at) {
  if (text.size() < at + 13) return false;
  const char table = text[at];
  // Digits are not taken as a table here, so a classic position, which starts with a digit, is not
  // mistaken for a compressed one; overlay digits come as "a" to "j".
  const bool table_ok = table == '/' || table == '\\' || (table >= 'A' && table <= 'Z') ||
                        (table >= 'a' && table <= 'j');
  if (!table_ok) return false;
  for (std::size_t i = 1; i <= 8; ++i) {
    if (!IsBase91(text[at + i])) return false;
  }
  return true;
}

std::string LatitudeText(double degrees) {
  return DegreesMinutesText(degrees, 2, degrees < 0 ? 'S' : 'N');
}

std::string LongitudeText(double degrees) {
  return DegreesMinutesText(degrees, 3, degrees < 0 ? 'W' : 'E');
}

bool Decompress(std::string_view text, std::size_t at, Decompressed& out, PositionMarks& marks) {
  if (!IsCompressedAt(text, at)) return false;
  // "5L!!" is 20 * 753571 + 43 * 8281 = 15427503, which is 40.5 degrees down from 90: 49.5,
  // written "4930.00N".
  const double lat = 90.0 - Base91Value(text.substr(at + 1, 4)) / 380926.0;
  const double lon = -180.0 + Base91Value(text.substr(at + 5, 4)) / 190463.0;
  // Four digits reach 68574960, slightly more than the 180 or 360 degrees they span, so the
  // highest values fall outside and are refused.
  if (!(lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 180.0)) return false;
  const char table = text[at];
  const char symbol = text[at + 9];
  const char c = text[at + 10];
  const char s = text[at + 11];
  const char type = text[at + 12];
  if (static_cast<unsigned char>(symbol) < '!' || static_cast<unsigned char>(symbol) > '~') {
    return false;
  }
  char shown = table;
  if (table >= 'a' && table <= 'j') shown = static_cast<char>('0' + (table - 'a'));
  if (shown != '/' && shown != '\\') marks.table = shown;
  out.position = LatitudeText(lat) + (shown == '/' ? '/' : '\\') + LongitudeText(lon) + symbol;
  out.course_speed.clear();
  out.comment.clear();
  // A position without these extra values still counts as read, so the result is true with both
  // texts empty.
  if (c == ' ' || !IsBase91(c) || !IsBase91(s)) return true;
  const int cv = c - 33;
  const int sv = s - 33;
  // Tested first, so this type gives an altitude even when `c` is "{" or would pass as a course.
  if (IsBase91(type) && ((type - 33) & 0x18) == 0x10) {
    const double feet = std::pow(1.002, cv * 91 + sv);
    out.comment = "/A=";
    AppendZeroPadded(out.comment, std::min(999999L, std::lround(feet)), 6);
  } else if (c == '{') {
    const double miles = 2.0 * std::pow(1.08, sv);
    out.comment = "RNG";
    AppendZeroPadded(out.comment, std::min(9999L, std::lround(miles)), 4);
  } else if (c <= 'z') {
    // "7P" gives 22 * 4 = 88 and 1.08^47 - 1 = 36.2, hence "088/036". The cap keeps the speed at
    // three digits, since the highest `sv`, 90, would give 1018.
    const long knots = std::min(999L, std::lround(std::pow(1.08, sv) - 1.0));
    AppendZeroPadded(out.course_speed, cv * 4, 3);
    out.course_speed += '/';
    AppendZeroPadded(out.course_speed, knots, 3);
  }
  return true;
}

bool AddHundredths(std::string& text, std::size_t at, bool longitude, int hundredths) {
  const std::size_t shift = longitude ? 1 : 0;
  if (text.size() < at + 8 + shift) return false;
  long value = 0;  // hundredths of a minute
  long degrees = 0;
  for (std::size_t i = 0; i < 7 + shift; ++i) {
    const char c = text[at + i];
    if (i == 4 + shift) continue;
    if (!IsDigit(c)) return false;
    if (i < 2 + shift) {
      degrees = degrees * 10 + (c - '0');
    } else {
      value = value * 10 + (c - '0');
    }
  }
  const long minutes = value / 100;
  // Adding over the whole value in hundredths of a minute carries into minutes and degrees:
  // "4959.99" plus 1 is 300000, written "5000.00".
  const long total = degrees * 6000 + minutes * 100 + value % 100 + hundredths;
  const long limit = (longitude ? 180L : 90L) * 6000;
  // A sum past 90 or 180 degrees leaves the text unchanged.
  if (total < 0 || total > limit) return false;
  std::string digits;
  AppendZeroPadded(digits, total / 6000, longitude ? 3 : 2);
  AppendZeroPadded(digits, (total % 6000) / 100, 2);
  digits += '.';
  AppendZeroPadded(digits, total % 100, 2);
  text.replace(at, 7 + shift, digits);
  return true;
}

}  // namespace station::channel
