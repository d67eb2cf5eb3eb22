/*
 * Turns DF readings and typed answers into whole-degree bearings, and those into the fixed columns
 * of a station record. Readings of a unit are gathered in a DfSums, from which FixOfSums takes the
 * mean direction relative to the vehicle and turns it by the heading. Typed bearings skip the sums
 * and go through TrueTypedBearing. A bearing of 0 stands for none, so a typed bearing that is
 * corrected to north becomes 360, and a unit's 0 becomes 1.
 */
#include "station/df/df_bearing.h"

#include <algorithm>
#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"

namespace station {
namespace {

constexpr double kSkippedBearing = 361;
constexpr double kQ9dfxStep_deg = 22.5;
constexpr int kMaxHits = 8;
constexpr int kMaxQuality = 8;
constexpr double kFullTurn = 360;
constexpr std::size_t kDfjrMaxLength = 11;
// The sums carry rounding: a single reading of 300 degrees must not come out as 299.
constexpr double kRounding = 1e-9;
constexpr long kDfjrQualityOffset = 5;

}  // namespace

// Summing vectors instead of degrees lets readings on both sides of north average properly: 350
// and 10 meet at north, not at 180. The angle counts from east, so a bearing of 90 adds s = 0 and
// c = 1.
void DfSums::Add(double bearing_deg) {
  const double a = 90 / kDfDegreesPerRadian - bearing_deg / kDfDegreesPerRadian;
  s += std::sin(a);
  c += std::cos(a);
  ++n;
}

std::optional<double> DopplerLineBearing(std::string_view line) {
  const std::size_t percent = line.find('%');
  const std::string_view number =
      percent == std::string_view::npos ? line : line.substr(percent + 1);
  const double bearing = common::ParseNumber(number);
  if (!std::isfinite(bearing) || bearing >= kSkippedBearing) return std::nullopt;
  return bearing;
}

void AddQ9dfxCharacters(DfSums& sums, std::string_view chars) {
  for (const char ch : chars) {
    const int code = static_cast<unsigned char>(ch);
    if (code >= '@' && code <= 'O') {
      sums.Add((code - 64) * kQ9dfxStep_deg);
    } else if (code >= '`' && code <= 'o') {
      // This range counts down: "`" is 16 steps or 360 degrees, "h" 8 steps or 180, and "o" one
      // step or 22.5.
      sums.Add((112 - code) * kQ9dfxStep_deg);
    }
  }
}

int RelativeBearing(const DfSums& sums) {
  // The east component decides the half: a full-quadrant arctangent would not change the
  // result there, but a mean exactly north or south (no east component) needs its own answer.
  if (sums.c == 0) return sums.s >= 0 ? 360 : 180;
  // An arctangent covers only half a turn, so the sign of c picks the half: with s = 0 the result
  // is 90 for c = 1 and 270 for c = -1.
  const double base = sums.c > 0 ? 90 : 270;
  return static_cast<int>(
      std::floor(base - std::atan(sums.s / sums.c) * kDfDegreesPerRadian + kRounding));
}

double WrapBearing(double bearing_deg) {
  if (!std::isfinite(bearing_deg)) return 0;
  double b = std::fmod(bearing_deg, kFullTurn);
  // fmod keeps the sign of its argument, so -10 is still -10 here and becomes 350.
  if (b < 0) b += kFullTurn;
  // Whole turns above zero stay north.
  if (b == 0 && bearing_deg > 0) b = kFullTurn;
  return b;
}

int UnitTrueBearing(double relative_deg, double heading_deg) {
  const int bearing = static_cast<int>(std::floor(WrapBearing(relative_deg + heading_deg)));
  return bearing < 1 ? 1 : bearing;
}

std::optional<DfFix> FixOfSums(const DfSums& sums, double f, double poll_period_s,
                               double heading_deg) {
  if (sums.n == 0) return std::nullopt;
  DfFix fix;
  // Without a poll period there is nothing to divide by and the hits count as full. Three Doppler
  // lines make f = 12, which over 5 seconds gives 2 hits.
  const double hits = poll_period_s > 0 ? std::floor(f / poll_period_s) : kMaxHits;
  fix.hits = static_cast<int>(std::clamp(hits, 0.0, static_cast<double>(kMaxHits)));
  const double n = sums.n;
  // Eight times the squared length of the mean vector: readings that agree give 8, two at right
  // angles 4, two opposite ones 0.
  const double quality = std::floor(8 * (sums.s * sums.s + sums.c * sums.c) / (n * n) + kRounding);
  fix.quality = static_cast<int>(std::clamp(quality, 0.0, static_cast<double>(kMaxQuality)));
  fix.bearing = UnitTrueBearing(RelativeBearing(sums), heading_deg);
  return fix;
}

BearingKind KindOfTypedBearing(std::string_view typed) {
  const std::string_view t = common::TrimRight(typed);
  if (t.empty()) return BearingKind::kTrue;
  const char last = t.back();
  if (last == 'R' || last == 'r') return BearingKind::kRelative;
  if (last == 'M' || last == 'm') return BearingKind::kMagnetic;
  return BearingKind::kTrue;
}

int TrueTypedBearing(std::string_view typed, double heading_deg, double variation_deg) {
  const double value = std::floor(common::ParseNumber(typed));
  if (!std::isfinite(value)) return 0;
  double offset = 0;
  switch (KindOfTypedBearing(typed)) {
    case BearingKind::kRelative:
      offset = heading_deg;
      break;
    case BearingKind::kMagnetic:
      offset = variation_deg;
      break;
    case BearingKind::kTrue:
      break;
  }
  // A relative 350 with a heading of 20 sums to 370, which wraps to 10 below.
  const double sum = std::floor(value + offset);
  // Nothing to turn and nothing typed: no bearing. A correction that lands on a whole turn is
  // north.
  if (sum == 0 && value == 0) return 0;
  const int bearing = static_cast<int>(WrapBearing(sum));
  // A typed 10 with a correction of -10 also sums to 0, but it passed the test above and comes out
  // as north.
  return bearing == 0 ? 360 : bearing;
}

std::string BearingDigits(int bearing) {
  // The clamp limits the text to three digits; a longer one would make the unsigned 3 - size wrap
  // to a huge count.
  bearing = std::clamp(bearing, 0, 360);
  std::string digits = std::to_string(bearing);
  return std::string(3 - digits.size(), '0') + digits;
}

char QualityDigit(std::string_view typed) {
  const std::string_view t = common::Trim(typed);
  if (t.empty()) return '8';
  if (t.size() == 1 && t[0] >= '0' && t[0] <= '9') return t[0];
  return '?';
}

int RangeDigitOfRange(double range) {
  if (!(range >= 1) || !std::isfinite(range)) return 0;
  // The small addend keeps an exact power of two from losing a step to rounding: 64 gives 6. The
  // clamp then takes 2048 from 11 down to 9.
  const int power = static_cast<int>(std::floor(std::log2(range) + 0.00001));
  return std::clamp(power, 0, 9);
}

void PutDfReport(common::Record80& record, int bearing, char hits, char range, char quality,
                 std::string_view source) {
  record.PutChar(44, kDfSymbol);
  std::string text = "/" + BearingDigits(bearing) + "/";
  text += hits;
  text += range;
  text += quality;
  text += source;
  // The bearing lands in columns 53-55, N, R and Q in 57-59 and the source from 60 on, which is
  // where PhgOfRecord reads them back.
  record.PutField(52, 29, text);
}

void PutOmniDfReport(common::Record80& record) {
  // The seven blanks cover columns 53-59, so no earlier bearing or NRQ digits remain.
  record.Put(52, "/       /");
}

bool IsDfjrLine(std::string_view line) {
  return line.size() <= kDfjrMaxLength &&
         (common::CharAt(line, 1) == '%' || common::CharAt(line, 2) == '%');
}

std::optional<DfjrLine> ParseDfjrLine(std::string_view line) {
  if (!IsDfjrLine(line)) return std::nullopt;
  const long percent = common::CharAt(line, 1) == '%' ? 1 : 2;
  const std::string_view digits = common::Mid(line, percent + 1, 3);
  if (digits.size() != 3 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  DfjrLine out;
  out.bearing = std::stoi(std::string(digits));
  const double quality = common::ParseNumber(common::MidFrom(line, percent + kDfjrQualityOffset));
  // Clamping comes before the cast, since converting a double too large for an int is undefined.
  // The limits lie one step outside 0-9, so a quality out of range can still be told from a digit.
  out.quality = std::isfinite(quality) ? static_cast<int>(std::clamp(quality, -1.0, 10.0)) : -1;
  return out;
}

std::string FixNotice(int bearing, int hits, int quality) {
  return "DF Bearing/Hits-Quality = " + BearingDigits(bearing) + "/" +
         common::FormatListItem(hits) + "0" + common::FormatListItem(quality);
}

}  // namespace station
