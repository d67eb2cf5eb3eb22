/*
 * Checks how latitude and longitude answers change a position text in place: an empty answer
 * leaves its half alone, and a refused pair returns false.
 */
#include "station/cursor/position_entry.h"

#include <gtest/gtest.h>

namespace station {
namespace {

TEST(PositionEntry, AnswersOverwriteFromTheLeft) {
  struct Case {
    const char* lat;
    const char* lon;
    const char* want;
    bool ok;
  };
  for (const Case& c : {
           Case{"", "", "3853.71N/07702.18W", true},
           Case{"39", "", "3900.00N/07702.18W", true},  // minutes reset, hemisphere kept
           Case{"3912.50N", "07630.00W", "3912.50N/07630.00W", true},
           Case{"", "77", "3853.71N/77000.00W", false},           // the leading zero is missing
           Case{"", "07630.00W ", "3853.71N/07630.00W ", false},  // too long
       }) {
    // Each case needs a fresh text because the call edits it, and the edit shows even where the
    // answer is refused.
    std::string text = "3853.71N/07702.18W";
    EXPECT_EQ(ApplyPositionAnswers(text, c.lat, c.lon), c.ok) << c.lat << "|" << c.lon;
    EXPECT_EQ(text, c.want) << c.lat << "|" << c.lon;
  }
}

}  // namespace
}  // namespace station
