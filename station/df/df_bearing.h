// DF bearings: the readings of a DF unit summed as unit vectors, the fix they give, bearings
// with their suffixes, and the DF report written into a station record.
//
//   Doppler / DFjr line   "%040\r"         bearing 40 (the number after the first "%")
//   Q9DFX characters      "@DHL`"          each "@".."O" is (code - 64) x 22.5 degrees
//   DF report, column 52  "/055/007/DSInc DF"   bearing 055, N 0, R 0, Q 7, then the source
//   DFjr on the TNC port  "%123 5"         bearing 123, quality 5
//
// All bearings are true, whole degrees 1-360 (north is 360; 0 means omni, no bearing).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/fixed_text.h"

namespace station {

inline constexpr double kDfDegreesPerRadian = 57.3;
inline constexpr char kDfSymbol = '\\';
inline constexpr std::string_view kDopplerSource = "/DSInc DF";
inline constexpr std::string_view kQ9dfxSource = "/Q9DFX DF";
inline constexpr std::string_view kDfjrSource = "/DFjr";
inline constexpr std::string_view kOperatorDfSource = "/DFreport";

// The unit vectors of the bearings of one poll.
struct DfSums {
  double s = 0;  // the north components
  double c = 0;  // the east components
  int n = 0;
  void Add(double bearing_deg);
};

// One Doppler Systems or DFjr line: the number after its first "%" (the whole line when it
// has none). Nothing when it is 361 or more, or not a finite number.
std::optional<double> DopplerLineBearing(std::string_view line);

// Adds every Q9DFX bearing character of `chars` ("@".."O" and "`".."o"); others are ignored.
void AddQ9dfxCharacters(DfSums& sums, std::string_view chars);

// What a poll gives: the true bearing, the hits and the quality digit.
struct DfFix {
  int bearing = 0;  // 1-360
  int hits = 0;     // 0-8
  int quality = 0;  // 0-8
};

// The fix of a poll's sums. `f` is 4 x n for the Doppler types and n for the Q9DFX;
// `heading_deg` the vehicle heading the relative bearing is turned by. Nothing when n is 0.
std::optional<DfFix> FixOfSums(const DfSums& sums, double f, double poll_period_s,
                               double heading_deg);

// The mean direction of the sums, relative to the vehicle, in whole degrees 0-360. A mean
// exactly north (no east component) is 360, exactly south 180.
int RelativeBearing(const DfSums& sums);

// A bearing turned into 0-360 by whole turns; the DF unit's fix then takes 0 as 1.
double WrapBearing(double bearing_deg);
int UnitTrueBearing(double relative_deg, double heading_deg);

// How a typed bearing is meant, by its last character.
enum class BearingKind { kTrue, kRelative, kMagnetic };
BearingKind KindOfTypedBearing(std::string_view typed);

// A typed bearing made true: "R" adds the vehicle heading, "M" the magnetic variation. The
// result is in 1-360 (a whole turn is north, 360); 0 only when the sum itself is 0.
int TrueTypedBearing(std::string_view typed, double heading_deg, double variation_deg);

// The three digits of a bearing: "055", "001", "360".
std::string BearingDigits(int bearing);

// The quality digit of a typed answer: empty is "8"; a digit "0".."9" is itself; anything
// else (a sign, a letter, a number of two digits) is "?".
char QualityDigit(std::string_view typed);

// The range digit of the display range: the first digit of INT(log2(range) + 0.00001), kept
// within 0-9 (ranges below 1 give 0).
int RangeDigitOfRange(double range);

// Writes the DF report: "\" at column 44, and from column 52 "/", the bearing, "/", the
// N, R and Q characters and the source text. Columns 45-51 keep what they hold.
void PutDfReport(common::Record80& record, int bearing, char hits, char range, char quality,
                 std::string_view source);
// The omni report: "/       /" from column 52.
void PutOmniDfReport(common::Record80& record);

// A DFjr on the TNC port: a received line of fewer than 12 characters with "%" in position 1
// or 2. The bearing is the three digits after the "%", the quality the number that starts
// five characters after it.
struct DfjrLine {
  int bearing = 0;
  int quality = 0;
};
bool IsDfjrLine(std::string_view line);
std::optional<DfjrLine> ParseDfjrLine(std::string_view line);

// The status-line text of a fix: "DF Bearing/Hits-Quality = 055/007".
std::string FixNotice(int bearing, int hits, int quality);

}  // namespace station
