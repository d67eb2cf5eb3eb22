// The classic position text of a report (DDMM.mmN, table, DDDMM.mmW, symbol) and what today's
// senders put into it: a capital letter or digit in the table column (an overlay on the
// alternate table), blanks for trailing digits (position ambiguity), a base-91 compressed
// position, and the precision extension of the comment.
//
//   4903.5 ND07201.7 W&   ->  4903.55N\07201.75W&   overlay "D", one digit blanked
//   /5L!!<*e7>7P[         ->  4903.50N/07201.75W>   with course and speed "088/036"
#pragma once

#include <string>
#include <string_view>

namespace station::channel {

// What record column 34 (the table) holds once a rewritten report is stored.
struct PositionMarks {
  char table = '\0';  // '\\' or an overlay character to put back; '\0' as written
  int ambiguity = 0;  // trailing digits the sender blanked (0 exact, 1-4)
};

// True for the table characters of today's channel: "/", "\", "A"-"Z", "0"-"9".
bool IsTableCharacter(char c);

// The 19 characters of a classic position (latitude, table, longitude, symbol) starting at
// `at` of `text`: blanked digits become the centre of the box they leave, an overlay becomes
// "\" (or `forced_table` when it is not '\0', as objects need "/") and is kept in the marks.
// False, with `text` untouched, when the characters are no classic position.
bool NormaliseClassic(std::string& text, std::size_t at, char forced_table, PositionMarks& marks);

// True when the classic position at `at` needs NormaliseClassic (an overlay or blanks).
bool ClassicNeedsWork(std::string_view text, std::size_t at);

// A compressed position: table, four latitude and four longitude characters, symbol, two
// course/speed characters and the compression type (13 characters from `at`).
bool IsCompressedAt(std::string_view text, std::size_t at);

// The classic text of the compressed position at `at`: 19 characters of position and symbol,
// the course and speed field ("ccc/sss") when it carries one, and the comment text it gives
// ("/A=nnnnnn" altitude, "RNGnnnn" radio range). False for characters out of range.
struct Decompressed {
  std::string position;      // DDMM.mmN + table + DDDMM.mmW + symbol
  std::string course_speed;  // "ccc/sss" or empty
  std::string comment;       // altitude or range text, or empty
};
bool Decompress(std::string_view text, std::size_t at, Decompressed& out, PositionMarks& marks);

// The size of `value` in degrees and minutes, hundredths of a minute rounded: `degree_digits`
// degree digits (more when the degrees need them), then MM.mm, then `hemisphere` unless it is
// '\0'.
std::string DegreesMinutesText(double value, int degree_digits, char hemisphere = '\0');
// Latitude (north positive) and longitude (east positive) degrees as DDMM.mmN and DDDMM.mmW.
std::string LatitudeText(double degrees);
std::string LongitudeText(double degrees);

// Adds hundredths of a minute to the written magnitude of the latitude text (8 characters from
// `at`) or longitude text (9 characters), carrying into the minutes and degrees; false when it
// is not all digits.
bool AddHundredths(std::string& text, std::size_t at, bool longitude, int hundredths);

}  // namespace station::channel
