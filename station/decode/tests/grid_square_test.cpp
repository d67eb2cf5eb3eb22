#include "station/decode/grid_square.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace station {
namespace {

const std::string kDots(36, '.');

TEST(GridSquare, FourCharacterLocator) {
  std::vector<std::string> sent;
  const auto r = ParseGdSq("[FM18]", 0, "ABCD", [&](std::string_view t) { sent.emplace_back(t); });
  EXPECT_DOUBLE_EQ(r.longitude, 76.28125);
  EXPECT_DOUBLE_EQ(r.latitude, 38.21875);
  EXPECT_EQ(r.position, "3813.  N/07616.  W");
  EXPECT_EQ(r.symbol_and_comment, "q" + kDots);
  EXPECT_EQ(r.precision, 128);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "FM18");
}

TEST(GridSquare, SixCharacterLocatorAndComment) {
  const auto r = ParseGdSq("xx[fm18lv]hello", 2, "ABCD");
  EXPECT_NEAR(r.longitude, 77.0425, 1e-9);
  EXPECT_NEAR(r.latitude, 38.89375, 1e-9);
  EXPECT_EQ(r.position, "3853.6 N/07702.5 W");
  EXPECT_EQ(r.symbol_and_comment, "?hello" + kDots);
  EXPECT_EQ(r.precision, 8);
}

TEST(GridSquare, MeteorScatterField) {
  EXPECT_EQ(ParseGdSq("[FM18LV]^A3", 0, "ABCD").symbol_and_comment,
            "?100/900 watts Meteor Scatter!" + kDots);
  // Out-of-range heading and power read as 000.
  EXPECT_EQ(ParseGdSq("[FM18LV]^z0", 0, "ABCD").symbol_and_comment,
            "?000/000 watts Meteor Scatter!" + kDots);
  // Powers are shown in full, at least three digits.
  EXPECT_EQ(ParseGdSq("[FM18LV]^99", 0, "ABCD").symbol_and_comment,
            "?090/8100 watts Meteor Scatter!" + kDots);
  EXPECT_EQ(ParseGdSq("[FM18LV]^[1", 0, "ABCD").symbol_and_comment,
            "?360/100 watts Meteor Scatter!" + kDots);
  // The "^" must be the third character from the end.
  EXPECT_EQ(ParseGdSq("[FM18LV]^A3x", 0, "ABCD").symbol_and_comment, "?^A3x" + kDots);
}

TEST(GridSquare, InvalidLocators) {
  for (const char* text : {"[FMXX]", "[FM1]",
                           "[\xff\xfe"
                           "18]"}) {
    const auto r = ParseGdSq(text, 0, "ABCD");
    EXPECT_TRUE(r.position.empty()) << text;
    EXPECT_EQ(r.symbol_and_comment, "c") << text;
  }
  // A field letter far outside A-R puts the point off the globe.
  EXPECT_TRUE(ParseGdSq("[zz18]", 0, "ABCD").position.empty());
  // A text shorter than the locator leaves the rest of the template ("[JJ55ll]") in place,
  // also when the start lies beyond the text; a short spread callsign reads as blanks.
  EXPECT_EQ(ParseGdSq("", 0, "ABCD").position, ParseGdSq("[JJ55", 0, "ABCD").position);
  EXPECT_EQ(ParseGdSq("", 0, "ABCD").position.size(), 18u);
  EXPECT_EQ(ParseGdSq("[FM18]", 40, "").position.size(), 18u);
}

// The template fills out what is not typed, in upper case like the rest: "[FM18" is FM18LL,
// the middle of square FM18.
TEST(GridSquare, PartlyTypedLocatorFilledFromTemplate) {
  EXPECT_EQ(ParseGdSq("[FM18", 0, "ABCD").position, ParseGdSq("[FM18LL]", 0, "ABCD").position);
  EXPECT_EQ(ParseGdSq("[fm", 0, "ABCD").position, ParseGdSq("[FM55LL]", 0, "ABCD").position);
  const auto r = ParseGdSq("[FM18", 0, "ABCD");
  EXPECT_GT(r.longitude, 76);
  EXPECT_LT(r.longitude, 78);
  EXPECT_GT(r.latitude, 38);
  EXPECT_LT(r.latitude, 39);
}

TEST(GridSquare, PositionTextRoundsMinutes) {
  EXPECT_EQ(FormatPositionText(38.999999, 77.5), "3900.00N/07730.00W");
  EXPECT_EQ(FormatPositionText(-33.5, -151.25), "3330.00S/15115.00E");
}

}  // namespace
}  // namespace station
