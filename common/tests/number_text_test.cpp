#include "common/number_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace common {
namespace {

struct FormatCase {
  double value;
  const char* number;
  const char* item;
};

TEST(NumberText, FormatsInTheClassicForm) {
  const FormatCase cases[] = {
      {0, " 0", "0"},
      {1200, " 1200", "1200"},
      {-5, "-5", "-5"},
      {0.5, " .5", ".5"},
      {-0.25, "-.25", "-.25"},
      {33.5, " 33.5", "33.5"},
      {1.0 / 3.0, " .3333333", ".3333333"},
      {200.0 / 350.0, " .5714286", ".5714286"},
      {1234567, " 1234567", "1234567"},
      {12345678, " 1.234568E+07", "1.234568E+07"},
      {0.001, " .001", ".001"},
      {1e-8, " 1E-08", "1E-08"},
      {8192, " 8192", "8192"},
      {-97.123456, "-97.12346", "-97.12346"},
      // Whole numbers up to seven digits plainly, from eight on in the exponent form.
      {9999999, " 9999999", "9999999"},
      {10000000, " 1E+07", "1E+07"},
      {-32768, "-32768", "-32768"},
      {16777217, " 1.677722E+07", "1.677722E+07"},
      {1e30, " 1E+30", "1E+30"},
      {2.5, " 2.5", "2.5"},
      {0.000123456789, " 1.234568E-04", "1.234568E-04"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.value), c.number) << c.value;
    EXPECT_EQ(FormatListItem(c.value), c.item) << c.value;
  }
  EXPECT_EQ(FormatPrinted(3), " 3 ");
}

TEST(NumberText, ReadsAnyOrdinaryDecimalForm) {
  EXPECT_DOUBLE_EQ(ParseNumber(" 1200"), 1200);
  EXPECT_DOUBLE_EQ(ParseNumber("1200, Maximum time"), 1200);
  EXPECT_DOUBLE_EQ(ParseNumber("-.25"), -0.25);
  EXPECT_DOUBLE_EQ(ParseNumber("0.5"), 0.5);
  EXPECT_DOUBLE_EQ(ParseNumber("+3e2x"), 300);
  EXPECT_DOUBLE_EQ(ParseNumber("12ABC"), 12);
  EXPECT_DOUBLE_EQ(ParseNumber("ABC"), 0);
  EXPECT_DOUBLE_EQ(ParseNumber(""), 0);
  EXPECT_DOUBLE_EQ(ParseNumber("-"), 0);
  EXPECT_DOUBLE_EQ(ParseNumber("5E"), 5);
  EXPECT_DOUBLE_EQ(ParseNumber("1E999"), 0);  // out of range reads as no number
  EXPECT_EQ(ParseWholeNumber(" 42 "), 42);
  EXPECT_FALSE(ParseWholeNumber("42x").has_value());
  EXPECT_FALSE(ParseWholeNumber("").has_value());
}

// Plain decimals take a quicker road than strtod; they must come out as the very same double
// (a position compare at its threshold depends on the last bit).
TEST(NumberText, PlainDecimalsReadExactlyAsStrtod) {
  for (const char* text : {"4807.38", "-12345.67", "0.005", "0.04", "123456789012345",
                           "1234567890123456", "0.123456789012345", ".0000000000000001", "-0", "5.",
                           "+7.25", "99999.99", "0.1", "0.3", "2.675", "1.005"}) {
    const double expected = std::strtod(text, nullptr);
    const double read = ParseNumber(text);
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text;
  }
}

// Where the quick reader of plain decimals stops and where it hands over to the general one:
// blanks before, text after, an exponent (also with D), too many digits, a second point. Each
// must read as the number strtod reads from the number's own characters, to the last bit.
TEST(NumberText, QuickAndGeneralReadersAgreeAtTheirBorder) {
  struct Case {
    const char* text;
    const char* number;  // the characters that form the number; nullptr for none
    bool whole;          // the text is one number and nothing else
  };
  const Case cases[] = {
      {" \t4903.50N", "4903.50", false},
      {"07201.75 ", "07201.75", true},
      {"\t-12.5\t", "-12.5", true},
      {"1.2.3", "1.2", false},
      {"12D3", "12E3", true},
      {"12d-3x", "12E-3", false},
      {"7e", "7", false},
      {"7E+", "7", false},
      {"1234567890123456", "1234567890123456", true},
      {"12345678.90123456 ", "12345678.90123456", true},
      {"123456789012345.", "123456789012345.", true},
      {"-.5", "-.5", true},
      {"+", nullptr, false},
      {"-.", nullptr, false},
      {" . ", nullptr, false},
      {"N4903", nullptr, false},
  };
  for (const Case& c : cases) {
    const double expected = c.number == nullptr ? 0.0 : std::strtod(c.number, nullptr);
    const double read = ParseNumber(c.text);
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << c.text;
    const std::optional<double> whole = ParseWholeNumber(c.text);
    EXPECT_EQ(whole.has_value(), c.whole) << c.text;
    if (whole.has_value()) {
      EXPECT_EQ(std::memcmp(&*whole, &expected, sizeof expected), 0) << c.text;
    }
  }
}

TEST(NumberText, RoundTripsThroughText) {
  for (double v : {0.1, -123.456, 45.5, 1e-5, 7777777.0, 3.0e20}) {
    EXPECT_FLOAT_EQ(static_cast<float>(ParseNumber(FormatNumber(v))), static_cast<float>(v));
  }
}

}  // namespace
}  // namespace common
