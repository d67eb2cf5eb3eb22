/*
 * Checks the PHG text in both directions. Typed answers become single digits, PhgText joins them
 * behind a three letter prefix, and PutPhgText places the text at column 45 of a record.
 * RangeOfPhg and the helpers beside it turn such a text back into a range, a direction and a plot
 * offset.
 */
#include "station/df/phg_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace station {
namespace {

TEST(PhgTextTest, DigitsOfTheAnswers) {
  struct Case {
    const char* name;
    int (*digit)(double);
    double value;
    int expected;
  };
  const Case cases[] = {
      {"10 W", PowerDigit, 10, 3},
      {"50 W", PowerDigit, 50, 7},
      {"0 W", PowerDigit, 0, 0},
      {"negative power", PowerDigit, -5, 1},
      {"a kilowatt", PowerDigit, 1000, 9},
      {"20 ft", HeightDigit, 20, 1},
      {"10 ft", HeightDigit, 10, 0},
      {"40 ft", HeightDigit, 40, 2},
      {"5 ft: -1 written as 1", HeightDigit, 5, 1},
      {"a tiny height", HeightDigit, 0.0001, 9},
      {"0 ft", HeightDigit, 0, 0},
      {"a huge height", HeightDigit, 1e9, 9},
      {"3 dB", GainDigit, 3, 3},
      {"0.5 dB", GainDigit, 0.5, 0},
      {"negative gain", GainDigit, -4, 0},
      {"25 dB", GainDigit, 25, 9},
      {"omni", DirectionDigit, 0, 0},
      {"north-east", DirectionDigit, 45, 1},
      {"north", DirectionDigit, 360, 8},
      {"1000 degrees", DirectionDigit, 1000, 9},
      {"strength 5", StrengthDigit, 5, 5},
      {"negative strength", StrengthDigit, -2, 0},
      {"strength 12", StrengthDigit, 12, 9},
      {"no number", PowerDigit, std::nan(""), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.digit(c.value), c.expected) << c.name;
}

TEST(PhgTextTest, TheDefaultsGivePhg3130) {
  EXPECT_EQ(PhgText("PHG", PhgDigits{}), "PHG3130");
  EXPECT_EQ(PhgText("DFS", {5, 1, 3, 0}), "DFS5130");
  // The digits are held to 0 to 9 here as well, so the text stays seven characters long whatever
  // the caller passes.
  EXPECT_EQ(PhgText("PHG", {12, -1, 3, 0}), "PHG9030");
}

// Plain text moves eight columns to make room for "PHG3130/", but a PHG or course/speed already
// there is replaced, so repeated entries do not pile up. Under symbol "l" these columns describe
// the area, so the record is left alone.
TEST(PhgTextTest, WrittenIntoTheRecord) {
  struct Case {
    const char* name;
    char symbol;
    const char* from45;
    const char* expected45;
  };
  const Case cases[] = {
      {"a comment moves to column 53", '-', "Home station", "PHG3130/Home station"},
      {"an older PHG is replaced", '-', "PHG5360/Home", "PHG3130/Home"},
      {"a course/speed is overwritten", '>', "090/030/Mobile", "PHG3130/Mobile"},
      {"an area object keeps its record", 'l', "1020/3040", "1020/3040"},
  };
  for (const Case& c : cases) {
    common::Record80 r("N0CALL");
    r.PutChar(44, c.symbol);
    r.Put(45, c.from45);
    PutPhgText(r, "PHG", PhgDigits{});
    EXPECT_EQ(r.From(45).substr(0, std::string_view(c.expected45).size()), c.expected45) << c.name;
  }
}

TEST(PhgTextTest, Ranges) {
  // PHG3130: 9 W, 20 ft, 2 dB ... range = sqrt(2 x 20 x sqrt(9 x 10^0.3 / 20)).
  const PhgRange r = RangeOfPhg("PHG3130", PhgPower("PHG3130"));
  EXPECT_NEAR(r.range_miles, std::sqrt(40 * std::sqrt(9 * std::pow(10, 0.3) / 20)), 1e-9);
  EXPECT_EQ(r.direction_deg, 0);
  // Digit 0 stands for 0.8 W and not for its square, which would make the range zero.
  EXPECT_EQ(PhgPower("PHG0130"), 0.8);
  EXPECT_EQ(PhgPower("PHG5130"), 25);
  const PhgRange east = RangeOfPhg("PHG5132", 25);
  EXPECT_EQ(east.direction_deg, 90);
  const PhgOffset o = PhgCentreOffset(east, 0.5);
  EXPECT_NEAR(o.north_deg, 0, 1e-3);
  // The centre moves a third of the range toward the beam: about 7.95 miles gives 2.65, and
  // divided by 30 roughly 0.088 degrees.
  EXPECT_NEAR(o.west_deg, -east.range_miles / 3 / 30, 1e-3);  // east is negative west
  EXPECT_EQ(PhgCentreOffset(r, 0.5).west_deg, 0);
  EXPECT_NEAR(PhgRadiusPixels(51, 100), 100, 1e-9);
  EXPECT_EQ(RangeOfPhg("PHG9999", 81).direction_deg, 360);  // held to a turn
}

}  // namespace
}  // namespace station
