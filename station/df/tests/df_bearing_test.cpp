/*
 * Checks the DF arithmetic and texts without ports or screen. Readings from either kind of unit
 * are gathered in DfSums, and FixOfSums turns the sums, the reading weight, the poll period and
 * the heading into bearing, hits and quality. Typed entries and DFjr lines skip the sums and are
 * parsed directly. PutDfReport then lays the result out in fixed record columns, which is why so
 * many cases insist on a single digit or a bearing within one turn.
 */
#include "station/df/df_bearing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace station {
namespace {

DfSums Bearings(std::initializer_list<double> bearings) {
  DfSums sums;
  for (const double b : bearings) sums.Add(b);
  return sums;
}

// Each reading weighs 4 against a period of 10: two make 8, which is 0 hits, and eight make 32,
// which is 3. The inexact 57.3 also explains 300 + 100 giving 39 instead of 40, and 355 + 5 giving
// 359. A sum below zero gains a turn: 2 - 5 = -3 becomes 357.
TEST(DfBearingTest, FixesOfDopplerPolls) {
  struct Case {
    const char* name;
    DfSums sums;
    double heading;
    int bearing;
    int hits;
    int quality;
  };
  const Case cases[] = {
      // Two readings 11 degrees apart: f = 8 is below one poll period of 10 s.
      {"two close readings", Bearings({40, 51}), 10, 55, 0, 7},
      {"eight equal readings", Bearings({90, 90, 90, 90, 90, 90, 90, 90}), 10, 100, 3, 8},
      // 57.3 degrees to the radian both ways: a half turn is a little more than 180, so the
      // west half comes out a degree under.
      {"west half", Bearings({250, 260}), 0, 254, 0, 7},
      {"relative plus heading beyond a turn", Bearings({300}), 100, 39, 0, 8},
      {"a mean exactly north", Bearings({0}), 20, 20, 0, 8},
      {"a mean exactly south", Bearings({180}), 0, 180, 0, 8},
      {"a magnetic heading below zero", Bearings({2}), -5, 357, 0, 8},
      {"just short of a turn", Bearings({355}), 5, 359, 0, 8},
  };
  for (const Case& c : cases) {
    const auto fix = FixOfSums(c.sums, 4.0 * c.sums.n, 10, c.heading);
    // Stops the test here, since the checks below dereference the fix.
    ASSERT_TRUE(fix) << c.name;
    EXPECT_EQ(fix->bearing, c.bearing) << c.name;
    EXPECT_EQ(fix->hits, c.hits) << c.name;
    EXPECT_EQ(fix->quality, c.quality) << c.name;
  }
}

// Without readings there is no direction, so the result is empty and callers must test it. Forty
// readings weigh 160, or 16 periods, and are held to 8; the 9 is what typed bearings carry.
TEST(DfBearingTest, NoReadingsNoFixAndHitsAtMostEight) {
  EXPECT_FALSE(FixOfSums(DfSums{}, 0, 10, 10));
  DfSums many;
  for (int i = 0; i < 40; ++i) many.Add(45);
  EXPECT_EQ(FixOfSums(many, 4.0 * many.n, 10, 10)->hits, 8);
  // Opposite readings cancel: quality 0.
  EXPECT_EQ(FixOfSums(Bearings({90, 270}), 8, 10, 10)->quality, 0);
}

// The result runs from 1 to 360. Whole turns are added or removed as often as needed: 10 - 750 =
// -740 takes three turns to reach 340, and 360 + 360 comes down to 360, not 0.
TEST(DfBearingTest, UnitTrueBearingStaysWithinATurn) {
  EXPECT_EQ(UnitTrueBearing(0, 0), 1);  // comes out as 0: written 001
  EXPECT_EQ(UnitTrueBearing(360, 360), 360);
  EXPECT_EQ(UnitTrueBearing(350, 20), 10);
  EXPECT_EQ(UnitTrueBearing(10, -30), 340);
  EXPECT_EQ(UnitTrueBearing(10, -750), 340);
  EXPECT_EQ(BearingDigits(UnitTrueBearing(0, 0)), "001");
}

// The number is read after the "%" wherever that stands, or from the start if there is none, and
// text behind it is ignored. 360 is the last value taken; larger ones are refused, not wrapped. A
// "%" without digits counts as a reading of 0.
TEST(DfBearingTest, DopplerLines) {
  struct Case {
    const char* line;
    bool taken;
    double bearing;
  };
  const Case cases[] = {
      {"%040", true, 40}, {"T%123 Q5", true, 123}, {"270", true, 270}, {"%360", true, 360},
      {"%361", false, 0}, {"%9999", false, 0},     {"%", true, 0},
  };
  for (const Case& c : cases) {
    const auto b = DopplerLineBearing(c.line);
    EXPECT_EQ(b.has_value(), c.taken) << c.line;
    if (b) {
      EXPECT_EQ(*b, c.bearing) << c.line;
    }
  }
}

// One character is one reading in steps of 22.5 degrees. Capitals count up from "@" (64), so "H"
// is 8 steps or 180; small letters count down from 112, so "`" (96) is 16 steps or 360. Line ends
// and characters outside both runs add nothing to n.
TEST(DfBearingTest, Q9dfxCharacters) {
  struct Case {
    const char* chars;
    int n;
    int relative;  // the mean, as RelativeBearing gives it
  };
  const Case cases[] = {
      {"D", 1, 90},                                         // 4 x 22.5
      {"l", 1, 90},                                         // 112 - 108 = 4 steps
      {"H", 1, 180}, {"L", 1, 270}, {"DD\r\nxyz#", 2, 90},  // others ignored
      {"", 0, 360},
  };
  // "@" is 0 degrees and "`" 360: both north.
  for (const char* north : {"@", "`"}) {
    DfSums sums;
    AddQ9dfxCharacters(sums, north);
    EXPECT_NEAR(sums.s, 1, 1e-3) << north;
    EXPECT_NEAR(sums.c, 0, 1e-3) << north;
  }
  for (const Case& c : cases) {
    DfSums sums;
    AddQ9dfxCharacters(sums, c.chars);
    EXPECT_EQ(sums.n, c.n) << c.chars;
    // Without readings there is no mean to compare, so the 360 of the empty case goes unused.
    if (sums.n > 0) {
      EXPECT_NEAR(RelativeBearing(sums), c.relative, 1) << c.chars;
    }
  }
}

// M adds the variation, R or r adds the heading, and a plain number uses neither. "10M" with -10
// sums to 0 but gives 360, a real north, while "0R" without a heading stays 0, which the entry
// treats as nothing typed. Text that is no number and "1e999", too large for a double, also give
// 0.
TEST(DfBearingTest, TypedBearings) {
  struct Case {
    const char* typed;
    double heading;
    double variation;
    int bearing;
  };
  const Case cases[] = {
      {"270M", 0, -10, 260}, {"270", 50, -10, 270}, {"90R", 300, 0, 30}, {"90r", 0, 0, 90},
      {"5M", 0, -10, 355},   {"10M", 0, -10, 360},  {"360", 0, 0, 360},  {"725", 0, 0, 5},
      {"0R", 0, 0, 0},       {"-30", 0, 0, 330},    {"abc", 0, 0, 0},    {"1e999", 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrueTypedBearing(c.typed, c.heading, c.variation), c.bearing) << c.typed;
  }
}

// An empty answer means 8, and anything but a single digit becomes "?". The range digit is the
// power of two in the range: 8 gives 3, 0.25 would be -2 and is held to 0, and 8192 would be 13.
TEST(DfBearingTest, QualityAndRangeDigits) {
  EXPECT_EQ(QualityDigit(""), '8');
  EXPECT_EQ(QualityDigit("5"), '5');
  EXPECT_EQ(QualityDigit("0"), '0');
  EXPECT_EQ(QualityDigit("9"), '9');
  EXPECT_EQ(QualityDigit("-1"), '?');
  EXPECT_EQ(QualityDigit("12"), '?');  // one digit, so the report keeps its columns
  EXPECT_EQ(QualityDigit("X"), '?');
  EXPECT_EQ(RangeDigitOfRange(8), 3);
  EXPECT_EQ(RangeDigitOfRange(1), 0);
  EXPECT_EQ(RangeDigitOfRange(0.25), 0);
  EXPECT_EQ(RangeDigitOfRange(8192), 9);  // 13 is held to one digit
  EXPECT_EQ(RangeDigitOfRange(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(DfBearingTest, ReportTexts) {
  common::Record80 r("N0CALL");
  r.Put(44, "-090/030 a long comment that runs on");
  PutDfReport(r, 55, '0', '0', '7', kDopplerSource);
  EXPECT_EQ(r.At(44), '\\');
  EXPECT_EQ(r.Mid(45, 7), "090/030");
  // The report is padded with blanks to column 80, so nothing of the longer old comment survives
  // behind it.
  EXPECT_EQ(r.From(52), "/055/007/DSInc DF            ");
  PutDfReport(r, 1, '9', '3', '?', kOperatorDfSource);
  EXPECT_EQ(r.Mid(52, 18), "/001/93?/DFreport ");
  PutOmniDfReport(r);
  EXPECT_EQ(r.Mid(52, 9), "/       /");
  EXPECT_EQ(FixNotice(55, 0, 7), "DF Bearing/Hits-Quality = 055/007");
}

// These lines arrive mixed with the TNC's own, so the form is strict: blanks, "%", exactly three
// digits and a short quality. "%12" and a line with more text are refused. A missing quality reads
// as 0 and 99 is held to 10.
TEST(DfBearingTest, DfjrOnTheTncPort) {
  struct Case {
    const char* line;
    bool taken;
    int bearing;
    int quality;
  };
  const Case cases[] = {
      {"%123 5", true, 123, 5}, {" %045  7", true, 45, 7},  {"%360", true, 360, 0},
      {"%12", false, 0, 0},     {"%abc 5", false, 0, 0},    {"%123 5 too long", false, 0, 0},
      {"x 123", false, 0, 0},   {"%123 99", true, 123, 10},
  };
  for (const Case& c : cases) {
    const auto d = ParseDfjrLine(c.line);
    EXPECT_EQ(d.has_value(), c.taken) << c.line;
    if (!d) continue;
    EXPECT_EQ(d->bearing, c.bearing) << c.line;
    EXPECT_EQ(d->quality, c.quality) << c.line;
  }
}

}  // namespace
}  // namespace station
