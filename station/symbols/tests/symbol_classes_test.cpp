/*
 * Pins down which class a symbol belongs to, by its place in one string, and which symbols the
 * filter modes let through.
 */
#include "station/symbols/symbol_classes.h"

#include <gtest/gtest.h>

namespace station {
namespace {

TEST(SymbolClassesTest, ClassStringHoldsMobilesThenWeather) {
  EXPECT_EQ(kSymbolClasses.size(), 46u);
  // Places count from 1, and 0 means the symbol is not in the string.
  EXPECT_EQ(SymbolClassPosition('\''), 1);
  EXPECT_EQ(SymbolClassPosition('^'), 29);  // the last mobile
  EXPECT_EQ(SymbolClassPosition('$'), 30);  // the first weather symbol
  EXPECT_EQ(SymbolClassPosition('"'), 46);
  EXPECT_EQ(SymbolClassPosition('#'), 0);
}

TEST(SymbolClassesTest, FilterModes) {
  struct Case {
    char symbol;
    const char* mode;
    double value;
    bool passes;
  };
  // The value matters here only with DoL, where 7 passes and 8 does not. A mode that is itself a
  // symbol passes only on a match, and an empty or unknown mode turns the symbol away.
  const Case cases[] = {
      {'_', "DoW", 0, true},  {'>', "DoW", 0, false}, {'>', "DoM", 0, true},  {'^', "DoM", 0, true},
      {'$', "DoM", 0, false}, {'#', "DoB", 0, false}, {'W', "DoB", 0, true},  {'#', "DoT", 0, true},
      {'#', "spcl", 0, true}, {'#', "#", 0, true},    {'#', "-", 0, false},   {'#', "DoL", 7, true},
      {'#', "DoL", 8, false}, {'>', "", 0, false},    {'>', "XYZ", 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SymbolPassesFilter(c.symbol, c.mode, c.value), c.passes)
        << c.symbol << " " << c.mode << " " << c.value;
  }
}

}  // namespace
}  // namespace station
